// A host with one filter module started, its parameter dialog answered by a
// script: what the front-end tests of a filter start from.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DialogManager.h"
#include "Filters.h"
#include "Preferences.h"
#include "TestSupport.h"

namespace testsupport {

class DialogFixture {
 protected:
  TempDir dir;
  std::unique_ptr<host::Host> host;
  _AIFilter* filter = nullptr;
  std::string plugin;

  // A new host with the module loaded and these preferences stored under
  // section; filter is its one filter (null when it registered none).
  void startPlugin(const std::string& name, const std::string& section,
                   const std::vector<std::pair<std::string, host::Preferences::Value>>& prefs) {
    plugin = name;
    host.reset();  // one host at a time
    host = std::make_unique<host::Host>(host::HostOptions{14, {}, dir.path() / "prefs"});
    for (auto& [k, value] : prefs) host->preferences().put(section, k, value);
    host->loadPlugin(pluginDir() / (name + ".so"));
    host->startPlugins();
    auto filters = host->filters().all(host->findPlugin(name));
    filter = filters.size() == 1 ? filters[0] : nullptr;
  }
  ASErr getParameters(const std::string& script) {
    return getFilterParameters(*host, filter, script);
  }
  template <typename Block>
  Block& blockAs() {
    return *static_cast<Block*>(*filter->parameters);
  }
  std::vector<std::string> lastDialog() { return lastDialogLines(*host, plugin); }
  // The value the last dialog showed for the item labelled label ("(none)").
  std::string shown(const std::string& label) {
    for (const std::string& line : lastDialog())
      if (line.rfind(label + " ", 0) == 0) return line.substr(label.size() + 1);
    return "(none)";
  }
};

}  // namespace testsupport
