// Files whose flush waits for one flush of the whole run (DeferredFlush),
// and the folders that flush goes through.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "AtomicFile.h"
#include "ReplacementParts.h"

namespace host {

namespace {

struct Deferred {
  int scopes = 0;
  // The folders holding files not yet flushed, each open since its first
  // such file: a flush through it reports any failure to write back since.
  std::map<std::string, int> folders;
  std::string failure;  // not yet told
};

Deferred& deferred() {
  static Deferred d;
  return d;
}

}  // namespace

namespace replacement {

bool deferring() { return deferred().scopes != 0; }

int deferredWrite(const std::filesystem::path& folder) {
  Deferred& d = deferred();
  std::string name = folder.empty() ? std::string(".") : folder.string();
  if (d.folders.count(name)) return 0;
  int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  d.folders.emplace(std::move(name), fd);
  return 0;
}

}  // namespace replacement

DeferredFlush::DeferredFlush() { ++deferred().scopes; }

DeferredFlush::~DeferredFlush() { --deferred().scopes; }

void flushDeferredWritesForLater() {
  Deferred& d = deferred();
  for (const auto& [folder, fd] : d.folders) {
    // One flush of the whole file system: the files' contents, their names
    // in the folder and the folder itself.
    if (::syncfs(fd) != 0 && d.failure.empty())
      d.failure =
          "cannot flush the files written in " + folder + " to disk: " + std::strerror(errno);
    ::close(fd);
  }
  d.folders.clear();
}

std::string flushDeferredWrites() {
  flushDeferredWritesForLater();
  return std::exchange(deferred().failure, std::string());
}

}  // namespace host
