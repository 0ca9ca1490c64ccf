// Automatic generation over information files of many JAN lines, through the
// real modules in the real host: time per line and the process's peak memory.
//
//   bench_auto --benchmark_filter=AutoPile/10000/
//   bench_auto --benchmark_filter=AutoSave/2/1000/      (2: EPS, 3: PDF)
//   TMPDIR=/dev/shm bench_auto ...                      (files on a tmpfs)
//   bench_auto --benchmark_filter=AutoGrowth/100/       (100 runs of 1,000 lines)
//
// Peak memory (getrusage's ru_maxrss) only grows over the process's life, so
// run each size on its own to read the peak of that size. The per-line
// figure to set beside the JAN filter's is bench_jan_filter's over the same
// number of texts, and zint --batch's (scripts/bench-auto.sh runs all three).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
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

// A host with the tool and the JAN filter, a folder of its own holding an
// information file of `count` lines, and the tool's filter.
struct Bench {
  explicit Bench(int count) {
    // $TMPDIR picks the file system (a tmpfs, to leave the disk out).
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/quennet-bench-XXXXXX";
    if (!::mkdtemp(name.data())) return;
    folder = name;
    writeInfo(folder / "info.tsv", count);
    host = std::make_unique<host::Host>(host::HostOptions{14, {}, folder / "prefs"});
    host->loadPlugin(fs::path(QUENNET_PLUGIN_DIR) / "Quennet_BarAuto_CS3.so");
    host->loadPlugin(fs::path(QUENNET_PLUGIN_DIR) / "Quennet_JAN_CS3.so");
    host->startPlugins();
    for (_AIFilter* f : host->filters().all())
      if (f->owner && f->owner->name == "Quennet_BarAuto_CS3") tool = f;
  }
  ~Bench() {
    host.reset();
    if (!folder.empty()) fs::remove_all(folder);
  }
  // Says why the benchmark cannot run, if it cannot.
  bool ready(benchmark::State& state) const {
    if (folder.empty()) state.SkipWithError("cannot make a temporary folder");
    if (!folder.empty() && !tool) state.SkipWithError("the tool registered no filter");
    return tool != nullptr;
  }
  // The tool's run over the information file, its dialog answered; `format`
  // 0 piles the barcodes up in the current document, 2 and 3 save each line
  // as EPS or PDF into the folder's "out".
  ASErr run(int format) {
    // The dialog's answers assume the tool's defaults: each run starts
    // without the block the last one left.
    if (tool->parameters) {
      host->memory().disposeHandle(tool->parameters);
      tool->parameters = nullptr;
    }
    host->dialogs().addAnswers(
        quennet::autoDialogAnswers(folder / "info.tsv", format ? folder / "out" : fs::path(),
                                   format == 2 ? "eps" : "pdf", "data", false));
    return host->filters().run(tool);
  }
  // What the failed run's error dialog said.
  std::string error() const {
    std::string said = "the run failed";
    for (const auto& e : host->transcript())
      if (e.title == "Error Dialog")
        for (const auto& line : e.lines) said += ": " + line;
    return said;
  }

  fs::path folder;
  std::unique_ptr<host::Host> host;
  _AIFilter* tool = nullptr;
};

// A barcode of these lines takes 126.5 points of the pile, so from an A4
// page's centre a pile runs past the lowest coordinate a document holds
// (-10,000,000 points) near line 79,000, and the run stops there. Bigger
// piles start higher up (coordinates are coarser there; the work per line is
// the same).
void roomFor(host::doc::Document& doc, int lines) {
  if (lines <= 75000) return;
  doc.findView(doc.views().front().handle())->center.v = 4000000.0f;
}

// One run of the tool per iteration over `count` lines; `format` 0 piles the
// barcodes up in one document, 2 and 3 save each line as EPS or PDF.
void runAuto(benchmark::State& state, int format, int count) {
  Bench bench(count);
  if (bench.ready(state)) {
    for (auto _ : state) {
      state.PauseTiming();
      fs::remove_all(bench.folder / "out");
      fs::create_directory(bench.folder / "out");
      host::doc::Document& doc = bench.host->documents().create();
      if (!format) roomFor(doc, count);
      state.ResumeTiming();

      ASErr code = bench.run(format);

      if (code != kNoErr) {
        state.SkipWithError(bench.error().c_str());
        break;
      }
      state.PauseTiming();
      while (bench.host->documents().current()) bench.host->documents().close();
      bench.host->clearTranscript();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["per_line"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  peakMemory(state);
}

// Whether a line costs more the more lines the document already holds: runs
// of 1,000 lines one after the other into the same document, each timed.
// The counters give the time per line of the first run, of the last one (the
// document then holding 1,000 lines fewer than the total) and of the slowest.
void AutoGrowth(benchmark::State& state) {
  constexpr int kChunk = 1000;
  const int runs = static_cast<int>(state.range(0));
  Bench bench(kChunk);
  double first = 0, last = 0, slowest = 0;
  if (bench.ready(state)) {
    for (auto _ : state) {
      host::doc::Document& doc = bench.host->documents().create();
      roomFor(doc, runs * kChunk);
      for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        ASErr code = bench.run(0);
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        if (code != kNoErr) {
          state.SkipWithError(bench.error().c_str());
          break;
        }
        bench.host->clearTranscript();
        const double perLine = took.count() / kChunk;
        if (i == 0) first = perLine;
        last = perLine;
        slowest = std::max(slowest, perLine);
      }
      bench.host->documents().close(&doc);
    }
  }
  state.SetItemsProcessed(state.iterations() * runs * kChunk);
  state.counters["first_us_per_line"] = first;
  state.counters["last_us_per_line"] = last;
  state.counters["slowest_us_per_line"] = slowest;
  peakMemory(state);
}

void AutoPile(benchmark::State& state) { runAuto(state, 0, static_cast<int>(state.range(0))); }
void AutoSave(benchmark::State& state) {
  runAuto(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

// Several runs per size, as the filter benchmarks do: the first run of a
// process also pays for growing the heap (fresh pages).
BENCHMARK(AutoPile)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(AutoGrowth)
    ->Arg(10)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(AutoSave)
    ->Args({2, 100})
    ->Args({2, 1000})
    ->Args({3, 100})
    ->Args({3, 1000})
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
