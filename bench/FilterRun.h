// One filter run over many selected point texts, through the real module in
// the real host: barcodes per second, and the process's peak memory
// (getrusage's ru_maxrss, which only grows over the process's life: run each
// entry and size on its own to read its peak).
#pragma once

#include <benchmark/benchmark.h>

#include <string>

// Runs plugin's filter, its dialog confirmed as it stands, over
// state.range(0) texts made by text(i), all selected, in one run.
void FilterRun(benchmark::State& state, const char* plugin, std::string (*text)(int));
