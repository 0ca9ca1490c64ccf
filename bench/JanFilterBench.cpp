// One filter run over many selected point texts, through the real module in
// the real host. The JAN filter, and the Code 128 and Code 93 filters on texts
// of 20 characters:
//
//   bench_jan_filter --benchmark_filter=JanFilterRun/10000/
//   bench_jan_filter --benchmark_filter=Code128FilterRun/10000/
//   bench_jan_filter --benchmark_filter=Code93FilterRun/10000/
#include <string>

#include "FilterRun.h"

namespace {

// Twelve digits that differ from text to text.
std::string digits(int i) { return std::to_string(490000000000LL + i); }

// Twenty characters of the Code 93 set (and of code set B) that differ from
// text to text.
std::string twenty(int i) { return "CODE-" + std::to_string(100000000000000LL + i); }

void JanFilterRun(benchmark::State& state) { FilterRun(state, "Quennet_JAN_CS3", digits); }
void Code128FilterRun(benchmark::State& state) { FilterRun(state, "Quennet_CODE128_CS3", twenty); }
void Code93FilterRun(benchmark::State& state) { FilterRun(state, "Quennet_CODE93_CS3", twenty); }

// Several runs per size: the first run of a process also pays for growing
// the heap (fresh pages), which a single-run figure would mostly measure.
BENCHMARK(JanFilterRun)
    ->Arg(1000)
    ->Arg(10000)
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

}  // namespace

BENCHMARK_MAIN();
