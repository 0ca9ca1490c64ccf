/*
 * Keeps one process-wide list of plug-in folders, each listed once in the order first noted,
 * behind a mutex; pluginFolders returns a copy, so callers never read the list while it changes.
 */
#include "PluginFolders.h"

#include <algorithm>
#include <mutex>

namespace host {
namespace {

std::mutex gMutex;
std::vector<std::filesystem::path>& folders() {
  static std::vector<std::filesystem::path> all;
  return all;
}

}  // namespace

void notePluginFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(gMutex);
  auto& all = folders();
  if (std::find(all.begin(), all.end(), folder) == all.end()) all.push_back(folder);
}

std::vector<std::filesystem::path> pluginFolders() {
  std::lock_guard lock(gMutex);
  return folders();
}

}  // namespace host
