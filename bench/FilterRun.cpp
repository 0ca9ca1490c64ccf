/*
 * Times one filter run over many texts inside a host whose preferences go to a fresh temporary
 * folder. Each iteration pauses timing to create a document and add and select the texts. It times
 * only the run of the first registered filter. It then closes the document and clears the
 * transcript, again untimed. After the loop, the folder is removed and items per second and peak
 * memory are reported.
 */
#include "FilterRun.h"

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>

#include "DocumentCommands.h"
#include "Documents.h"
#include "Filters.h"
#include "Host.h"

namespace fs = std::filesystem;

void FilterRun(benchmark::State& state, const char* plugin, std::string (*text)(int)) {
  const int count = static_cast<int>(state.range(0));
  // Preferences the run writes go to a folder of the benchmark's own.
  char folder[] = "/tmp/quennet-bench-XXXXXX";
  if (!::mkdtemp(folder)) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  {
    // The host lives in this inner scope so that it is destroyed before remove_all deletes its
    // preferences folder.
    host::Host host(host::HostOptions{14, {}, fs::path(folder) / "prefs"});
    host.loadPlugin(fs::path(QUENNET_PLUGIN_DIR) / (std::string(plugin) + ".so"));
    host.startPlugins();
    auto filters = host.filters().all();
    if (filters.empty()) {
      state.SkipWithError("the module registered no filter");
    } else {
      for (auto _ : state) {
        state.PauseTiming();
        auto& doc = host.documents().create();
        for (int i = 0; i < count; ++i)
          quennet::addText(doc, std::to_string(40 + (i % 5) * 110) + "," +
                                    std::to_string(800 - (i / 5 % 10) * 80) + ":" + text(i));
        quennet::selectArt(host, "all");
        state.ResumeTiming();

        // The parameter dialog is confirmed as it stands; one run converts all.
        ASErr code = host.filters().run(filters.front());

        state.PauseTiming();
        if (code != kNoErr) state.SkipWithError("the filter run failed");
        host.documents().close(&doc);
        host.clearTranscript();
        state.ResumeTiming();
        // Iteration stops at the first failed run, and no further documents are made.
        if (code != kNoErr) break;
      }
    }
  }
  fs::remove_all(folder);
  state.SetItemsProcessed(state.iterations() * count);
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss is in KiB on Linux, hence the times 1024 for bytes. kIs1024 makes the counter print
  // in binary units.
  state.counters["peak_rss"] =
      benchmark::Counter(static_cast<double>(usage.ru_maxrss) * 1024, benchmark::Counter::kDefaults,
                         benchmark::Counter::kIs1024);
}
