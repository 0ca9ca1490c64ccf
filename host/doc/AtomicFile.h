// Writing a file so that readers never see half of it: the content goes to a
// temporary file in the same folder, which replaces the target only once it is
// complete and flushed.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>

namespace host::doc {

// A symbolic link is written through to its target; a file that is replaced
// keeps its permissions (and its owner where the user may set it).
// `body` writes the content to the stream and throws on failure. Throws
// HostError(kHostIOErr) when the file cannot be written; the target is then
// untouched and the temporary file removed.
void writeFileAtomically(const std::filesystem::path& target,
                         const std::function<void(std::FILE*)>& body);
void writeFileAtomically(const std::filesystem::path& target, std::string_view content);

}  // namespace host::doc
