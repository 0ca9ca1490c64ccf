// One NW-7, Industrial 2 of 5, COOP 2 of 5 and DUC filter run over many
// selected point texts, to set beside the JAN filter's (bench_jan_filter):
//
//   bench_plain_filters --benchmark_filter=Nw7FilterRun/10000/
//   bench_plain_filters --benchmark_filter=DucFilterRun/10000/
#include <string>

#include "FilterRun.h"

namespace {

// Texts that differ from one to the next, their symbols about as many bars as
// a JAN symbol's 30 (NW-7: seven characters, 28 bars; DUC: 14 digits, 39
// bars).
std::string nw7Text(int i) { return "a" + std::to_string(10000 + i) + "b"; }
std::string ducText(int i) { return std::to_string(4900000000000LL + i); }

void Nw7FilterRun(benchmark::State& state) { FilterRun(state, "Quennet_NW7_CS3", nw7Text); }
void DucFilterRun(benchmark::State& state) { FilterRun(state, "Quennet_DUC_CS3", ducText); }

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

}  // namespace

BENCHMARK_MAIN();
