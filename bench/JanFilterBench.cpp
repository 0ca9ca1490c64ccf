// One JAN filter run over many selected point texts:
//
//   bench_jan_filter --benchmark_filter=JanFilterRun/10000/
#include <string>

#include "FilterRun.h"

namespace {

// Twelve digits that differ from text to text.
std::string digits(int i) { return std::to_string(490000000000LL + i); }

void JanFilterRun(benchmark::State& state) { FilterRun(state, "Quennet_JAN_CS3", digits); }

// Several runs per size: the first run of a process also pays for growing
// the heap (fresh pages), which a single-run figure would mostly measure.
BENCHMARK(JanFilterRun)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
