// One Code 39 and one ITF filter run over many selected point texts, to set
// beside the JAN filter's (bench_jan_filter):
//
//   bench_wide_filters --benchmark_filter=Code39FilterRun/10000/
//   bench_wide_filters --benchmark_filter=ItfFilterRun/10000/
#include <string>

#include "FilterRun.h"

namespace {

// Texts that differ from one to the next, their symbols about as many bars
// as a JAN symbol's 30 (6 Code 39 characters: 40; 14 ITF digits: 39), so
// that the figures compare per barcode; the check character on neither.
std::string code39Text(int i) { return "Q" + std::to_string(10000 + i); }
std::string itfDigits(int i) { return std::to_string(49000000000000LL + i); }

void Code39FilterRun(benchmark::State& state) {
  FilterRun(state, "Quennet_CODE39_CS3", code39Text);
}
void ItfFilterRun(benchmark::State& state) { FilterRun(state, "Quennet_ITF_CS3", itfDigits); }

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

}  // namespace

BENCHMARK_MAIN();
