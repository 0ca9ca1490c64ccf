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

// While one lives, a file written where none was before is renamed into
// place without waiting for the disk: nothing older is at stake, and one
// flush of the file system for all of them (flushDeferredWrites) costs far
// less than one per file. A file that replaces another is still flushed
// before it does. Whatever writes many files this way flushes them before
// it tells anyone they are saved.
class DeferredFlush {
 public:
  DeferredFlush();
  ~DeferredFlush();
  DeferredFlush(const DeferredFlush&) = delete;
  DeferredFlush& operator=(const DeferredFlush&) = delete;
};

// Flushes the file systems holding files written under DeferredFlush since
// the last call. Returns what went wrong, or an empty string; a failure is
// said again by every later call until the process ends, since the files it
// concerns can no longer be told apart.
std::string flushDeferredWrites();

}  // namespace host::doc
