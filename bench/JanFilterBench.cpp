// One filter run over many selected point texts, through the real module in
// the real host: barcodes per second, and the process's peak memory. The JAN
// filter, the Code 128 and Code 93 filters on texts of 20 characters, and the
// Code 39 and ITF filters on texts whose symbols draw about as many bars as a
// JAN symbol's 30 (6 Code 39 characters: 40; 14 ITF digits: 39):
//
//   bench_jan_filter --benchmark_filter=JanFilterRun/10000/
//   bench_jan_filter --benchmark_filter=Code128FilterRun/10000/
//   bench_jan_filter --benchmark_filter=Code93FilterRun/10000/
//   bench_jan_filter --benchmark_filter=Code39FilterRun/10000/
//   bench_jan_filter --benchmark_filter=ItfFilterRun/10000/
//   bench_jan_filter --benchmark_filter=Nw7FilterRun/10000/
//   bench_jan_filter --benchmark_filter=DucFilterRun/10000/
//   bench_jan_filter --benchmark_filter=Indust2of5FilterRun/10000/
//   bench_jan_filter --benchmark_filter=Coop2of5FilterRun/10000/
//
// And the native file of what the JAN filter made of 10,000 texts, written
// again and again, to /dev/null (/0: the writer alone) or to a file (/1):
//
//   bench_jan_filter --benchmark_filter=JanWriteNative/10000/0
//
// Peak memory (getrusage's ru_maxrss) only grows over the process's life, so
// run each size on its own to read the peak of that size.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "DocumentCommands.h"
#include "Documents.h"
#include "Filters.h"
#include "Host.h"
#include "NativeFormat.h"

namespace {

namespace fs = std::filesystem;

// Twelve digits that differ from text to text.
std::string digits(int i) { return std::to_string(490000000000LL + i); }

// Twenty characters of the Code 93 set (and of code set B) that differ from
// text to text.
std::string twenty(int i) { return "CODE-" + std::to_string(100000000000000LL + i); }

// Six Code 39 characters, fourteen ITF digits; the check character on neither.
std::string code39Text(int i) { return "Q" + std::to_string(10000 + i); }
std::string itfDigits(int i) { return std::to_string(49000000000000LL + i); }
// NW-7: seven characters, 28 bars; DUC: 13 digits and the check digit, 39 bars.
std::string nw7Text(int i) { return "a" + std::to_string(10000 + i) + "b"; }
std::string ducText(int i) { return std::to_string(4900000000000LL + i); }
// Industrial 2 of 5: five digits, 31 bars.
std::string indust2of5Digits(int i) { return std::to_string(10000 + i % 90000); }
// COOP 2 of 5: eight digits, 28 bars.
std::string coop2of5Digits(int i) { return std::to_string(10000000 + i); }

// A host with one plug-in loaded and started, whose preferences go to a
// folder of the benchmark's own, removed afterwards.
class BenchHost {
 public:
  explicit BenchHost(const char* plugin) {
    char folder[] = "/tmp/quennet-bench-XXXXXX";
    if (!::mkdtemp(folder)) return;
    folder_ = folder;
    host_.emplace(host::HostOptions{14, {}, folder_ / "prefs"});
    host_->loadPlugin(fs::path(QUENNET_PLUGIN_DIR) / (std::string(plugin) + ".so"));
    host_->startPlugins();
  }
  ~BenchHost() {
    host_.reset();
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  BenchHost(const BenchHost&) = delete;
  BenchHost& operator=(const BenchHost&) = delete;

  // Null when the temporary folder could not be made.
  host::Host* get() { return host_ ? &*host_ : nullptr; }
  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
  std::optional<host::Host> host_;
};

// `count` texts in rows of five, ten rows to a page's height, all selected.
void addSelectedTexts(host::Host& host, host::doc::Document& doc, int count,
                      std::string (*data)(int)) {
  for (int i = 0; i < count; ++i)
    quennet::addText(doc, std::to_string(40 + (i % 5) * 110) + "," +
                              std::to_string(800 - (i / 5 % 10) * 80) + ":" + data(i));
  quennet::selectArt(host, "all");
}

void FilterRun(benchmark::State& state, const char* plugin, std::string (*data)(int)) {
  const int count = static_cast<int>(state.range(0));
  BenchHost bench(plugin);
  host::Host* host = bench.get();
  if (!host) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  auto filters = host->filters().all();
  if (filters.empty()) {
    state.SkipWithError("the module registered no filter");
  } else {
    for (auto _ : state) {
      state.PauseTiming();
      auto& doc = host->documents().create();
      addSelectedTexts(*host, doc, count, data);
      state.ResumeTiming();

      // The parameter dialog is confirmed as it stands; one run converts all.
      ASErr code = host->filters().run(filters.front());

      state.PauseTiming();
      if (code != kNoErr) state.SkipWithError("the filter run failed");
      host->documents().close(&doc);
      host->clearTranscript();
      state.ResumeTiming();
      if (code != kNoErr) break;
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss"] =
      benchmark::Counter(static_cast<double>(usage.ru_maxrss) * 1024, benchmark::Counter::kDefaults,
                         benchmark::Counter::kIs1024);
}

void JanFilterRun(benchmark::State& state) { FilterRun(state, "Quennet_JAN_CS3", digits); }
void Code128FilterRun(benchmark::State& state) { FilterRun(state, "Quennet_CODE128_CS3", twenty); }
void Code93FilterRun(benchmark::State& state) { FilterRun(state, "Quennet_CODE93_CS3", twenty); }
void Code39FilterRun(benchmark::State& state) {
  FilterRun(state, "Quennet_CODE39_CS3", code39Text);
}
void ItfFilterRun(benchmark::State& state) { FilterRun(state, "Quennet_ITF_CS3", itfDigits); }
void Nw7FilterRun(benchmark::State& state) { FilterRun(state, "Quennet_NW7_CS3", nw7Text); }
void DucFilterRun(benchmark::State& state) { FilterRun(state, "Quennet_DUC_CS3", ducText); }
void Indust2of5FilterRun(benchmark::State& state) {
  FilterRun(state, "Quennet_INDUST2OF5_CS3", indust2of5Digits);
}
void Coop2of5FilterRun(benchmark::State& state) {
  FilterRun(state, "Quennet_COOP2OF5_CS3", coop2of5Digits);
}

void JanWriteNative(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BenchHost bench("Quennet_JAN_CS3");
  host::Host* host = bench.get();
  if (!host) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  auto filters = host->filters().all();
  auto& doc = host->documents().create();
  addSelectedTexts(*host, doc, count, digits);
  if (filters.empty() || host->filters().run(filters.front()) != kNoErr) {
    state.SkipWithError("the filter run failed");
  } else {
    // To a file, or to /dev/null for the writer's own work alone.
    std::string file = state.range(1) ? (bench.folder() / "out.svg").string() : "/dev/null";
    long bytes = 0;
    for (auto _ : state) {
      std::FILE* f = std::fopen(file.c_str(), "wb");
      host::doc::writeNative(doc, f);
      bytes = std::ftell(f);
      std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(JanWriteNative)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Several runs per size: the first run of a process also pays for growing
// the heap (fresh pages), which a single-run figure would mostly measure.
BENCHMARK(JanFilterRun)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Code128FilterRun)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Code93FilterRun)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Code39FilterRun)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(ItfFilterRun)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Nw7FilterRun)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(DucFilterRun)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Indust2of5FilterRun)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Coop2of5FilterRun)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
