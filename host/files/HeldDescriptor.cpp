// Writing through one of the program's own descriptors: /dev/stdout,
// /dev/fd/N and the like, as the shell opened them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "AtomicFile.h"
#include "ReplacementParts.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// What the program printed on the stream goes before the file written
// through it.
void flushPrinted() {
  std::fflush(stdout);
  std::fflush(stderr);
}

}  // namespace

namespace replacement {

// Returns the descriptor number a path names, or -1. Standard stream names map to 0, 1 and 2;
// otherwise the number after /dev/fd/, /proc/self/fd/, /proc/thread-self/fd/ or this process's own
// /proc/<pid>/fd/ is used. For example, "/dev/fd/../fd/3" normalizes to "/dev/fd/3" and gives 3.
int heldDescriptor(const fs::path& p) {
  if (!p.is_absolute()) return -1;
  const std::string s = p.lexically_normal().string();
  if (s == "/dev/stdin") return 0;
  if (s == "/dev/stdout") return 1;
  if (s == "/dev/stderr") return 2;
  if (s.compare(0, 5, "/dev/") != 0 && s.compare(0, 6, "/proc/") != 0) return -1;
  std::string_view rest;
  for (std::string_view prefix : {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/"})
    if (s.compare(0, prefix.size(), prefix) == 0) rest = std::string_view(s).substr(prefix.size());
  if (rest.empty()) {
    if (s.compare(0, 6, "/proc/") != 0) return -1;
    // The folder of another process's descriptors is refused, since those numbers are not this
    // program's.
    const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/";
    if (s.compare(0, own.size(), own) != 0) return -1;
    rest = std::string_view(s).substr(own.size());
  }
  int n = -1;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
  // Only digits that fill the whole rest are taken: "3x", an empty rest and an out-of-range number
  // all give -1.
  if (ec != std::errc() || end != rest.data() + rest.size() || rest.empty() || rest[0] == '+')
    return -1;
  return n;
}

}  // namespace replacement

bool Replacement::openHeld(int descriptor) {
  target_ = requested_;
  // A close-on-exec duplicate lets fd_ close its own copy while the program's descriptor stays
  // open.
  fd_.reset(::fcntl(descriptor, F_DUPFD_CLOEXEC, 0));
  const int fd = fd_.get();
  if (fd < 0) fail("the program has no descriptor " + std::to_string(descriptor) + " open", errno);
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) fail("cannot use its descriptor", errno);
  // A read-only descriptor cannot take the file's bytes.
  if ((flags & O_ACCMODE) == O_RDONLY) fail("it is open for reading only", EBADF);
  struct stat st {};
  if (::fstat(fd, &st) != 0) fail("cannot use its descriptor", errno);
  if (S_ISDIR(st.st_mode)) fail("it is a folder", EISDIR);
  flushPrinted();
  writeInPlace();
  return true;
}

}  // namespace host
