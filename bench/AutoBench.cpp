// Automatic generation over information files of many JAN lines, through the
// real modules in the real host: time per line and the process's peak memory.
//
//   bench_auto --benchmark_filter=AutoPile/10000/
//   bench_auto --benchmark_filter=AutoSave/2/1000/      (2: EPS, 3: PDF)
//
// Peak memory (getrusage's ru_maxrss) only grows over the process's life, so
// run each size on its own to read the peak of that size. The per-line
// figure to set beside the JAN filter's is bench_jan_filter's over the same
// number of texts, and zint --batch's (scripts/bench-auto.sh runs all three).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Commands.h"
#include "DialogManager.h"
#include "Documents.h"
#include "Filters.h"
#include "Host.h"

namespace {

namespace fs = std::filesystem;

// Twelve digits that differ from line to line.
std::string digits(int i) { return std::to_string(490000000000LL + i); }

// The lines information output writes for plain JAN barcodes.
void writeInfo(const fs::path& file, int count) {
  std::ofstream out(file, std::ios::binary);
  for (int i = 0; i < count; ++i)
    out << "JAN\t0.0000\t0.0000\t0.0000\t100.0000\t22.8600\tOFF\t0.0000\tON\tON\tON\t\t\t\t\x89"
           "E\tOFF\tOFF\t"
        << digits(i) << "\t\r";
}

void peakMemory(benchmark::State& state) {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss"] =
      benchmark::Counter(static_cast<double>(usage.ru_maxrss) * 1024, benchmark::Counter::kDefaults,
                         benchmark::Counter::kIs1024);
}

// What the failed run's error dialog said.
std::string errorOf(const host::Host& host) {
  std::string said = "the run failed";
  for (const auto& e : host.transcript())
    if (e.title == "Error Dialog")
      for (const auto& line : e.lines) said += ": " + line;
  return said;
}

// One run of the tool per iteration over `count` lines; `format` 0 piles the
// barcodes up in one document, 2 and 3 save each line as EPS or PDF.
void runAuto(benchmark::State& state, int format, int count) {
  char folder[] = "/tmp/quennet-bench-XXXXXX";
  if (!::mkdtemp(folder)) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  const fs::path dir(folder);
  writeInfo(dir / "info.tsv", count);
  {
    host::Host host(host::HostOptions{14, {}, dir / "prefs"});
    host.loadPlugin(fs::path(QUENNET_PLUGIN_DIR) / "Quennet_BarAuto_CS3.so");
    host.loadPlugin(fs::path(QUENNET_PLUGIN_DIR) / "Quennet_JAN_CS3.so");
    host.startPlugins();
    _AIFilter* tool = nullptr;
    for (_AIFilter* f : host.filters().all())
      if (f->owner && f->owner->name == "Quennet_BarAuto_CS3") tool = f;
    if (!tool) {
      state.SkipWithError("the tool registered no filter");
    } else {
      for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir / "out");
        fs::create_directory(dir / "out");
        host::doc::Document& doc = host.documents().create();
        // A barcode of these lines takes 126.5 points of the pile, so from
        // an A4 page's centre the pile runs past the lowest coordinate a
        // document holds (-10,000,000 points) near line 79,000 and the run
        // stops there. Bigger piles start higher up instead (coordinates
        // are coarser up there, the work per line is the same).
        if (!format && count > 75000) {
          const host::doc::View& first = doc.views().front();
          doc.findView(first.handle())->center.v = 4000000.0f;
        }
        host.dialogs().addScript(
            quennet::autoDialogScript(dir / "info.tsv", format ? dir / "out" : fs::path(),
                                      format == 2 ? "eps" : "pdf", "data", false));
        state.ResumeTiming();

        ASErr code = host.filters().run(tool);

        if (code != kNoErr) {
          state.SkipWithError(errorOf(host).c_str());
          break;
        }
        state.PauseTiming();
        while (host.documents().current()) host.documents().close();
        host.clearTranscript();
        state.ResumeTiming();
      }
    }
  }
  fs::remove_all(dir);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["per_line"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  peakMemory(state);
}

void AutoPile(benchmark::State& state) { runAuto(state, 0, static_cast<int>(state.range(0))); }
void AutoSave(benchmark::State& state) {
  runAuto(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

BENCHMARK(AutoPile)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(AutoSave)
    ->Args({2, 100})
    ->Args({2, 1000})
    ->Args({3, 100})
    ->Args({3, 1000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
