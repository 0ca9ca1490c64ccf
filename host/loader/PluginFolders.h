#pragma once
// The folders plug-ins were loaded from. What stands beside the plug-ins
// (the OCR font the build makes) belongs to the host as much as they do, so
// the rooms that need it look here rather than being told by the loader.
#include <filesystem>
#include <vector>

namespace host {

void notePluginFolder(const std::filesystem::path& folder);
// In the order they were loaded from.
std::vector<std::filesystem::path> pluginFolders();

}  // namespace host
