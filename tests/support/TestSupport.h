// Helpers shared by the tests that load the real plug-in modules.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "AIActionManager.h"
#include "Host.h"

namespace testsupport {

// The folder the build puts the nineteen modules and their resources in.
std::filesystem::path pluginDir();

// A fresh temporary folder, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Copies one module (and its resources, unless `resourcesXml` replaces them)
// into folder, so a test can load it with resources of its own.
std::filesystem::path stagePlugin(const std::filesystem::path& folder, const std::string& name,
                                  const std::string* resourcesXml = nullptr);

// The action parameter key "aaNN" of a filter's key list.
constexpr ActionParamKeyID actionKey(int n) {
  return static_cast<ActionParamKeyID>(AS_HOST_CODE('a', 'a', '0' + n / 10, '0' + n % 10));
}

// Sends "AI Get Parameters" for filter as the Filter menu does, with a dialog
// script, and keeps the block the plug-in made in the filter; the plug-in's code.
ASErr getFilterParameters(host::Host& h, _AIFilter* filter, const std::string& script);

// Transcript entries of one kind ("dialog", "alert", "about") and title.
std::vector<host::TranscriptEntry> entries(const host::Host& h, const std::string& kind,
                                           const std::string& title = {});

// The lines of the last dialog of that title, empty when none was shown.
std::vector<std::string> lastDialogLines(const host::Host& h, const std::string& title);

}  // namespace testsupport
