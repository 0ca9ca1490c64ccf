#include "ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace host {
namespace {

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (!S_ISREG(mode)) return "not a file";
  return {};
}

std::string sizeText(size_t bytes) {
  if (bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
  return std::to_string(bytes) + " bytes";
}

std::string tooLarge(const std::string& name, size_t limit) {
  return name + " is larger than " + sizeText(limit) + ", more than is read";
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(Descriptor&& o) noexcept : fd(std::exchange(o.fd, -1)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string kindOfNonFile(const std::filesystem::path& p) {
  struct stat st;
  if (::stat(p.c_str(), &st) != 0) return {};
  return kindOf(st.st_mode);
}

namespace {

// The descriptor of what `p` names, refused unless a regular file (or a
// character device, when taken) no larger than `limit`.
Descriptor openChecked(const std::filesystem::path& p, size_t limit, bool charDevices,
                       struct stat& st) {
  const std::string name = p.string();
  // Without O_NONBLOCK opening a pipe would wait for a writer.
  Descriptor d{::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (d.fd < 0) {
    const int e = errno;
    // A socket cannot be opened at all ("No such device or address"): say
    // what it is instead.
    if (std::string kind = kindOfNonFile(p); !kind.empty())
      throw ReadError(0, name + " is " + kind + ", not a regular file");
    throw ReadError(e, "cannot open " + name + ": " + std::strerror(e));
  }
  if (::fstat(d.fd, &st) != 0) {
    const int e = errno;
    throw ReadError(e, "cannot read " + name + ": " + std::strerror(e));
  }
  if (std::string kind = kindOf(st.st_mode); !kind.empty() && !(charDevices && S_ISCHR(st.st_mode)))
    throw ReadError(0, name + " is " + kind + ", not a regular file");
  if (st.st_size > 0 && static_cast<unsigned long long>(st.st_size) > limit)
    throw ReadError(EFBIG, tooLarge(name, limit));
  return d;
}

}  // namespace

OpenFile openRegularFile(const std::filesystem::path& p, size_t limit) {
  struct stat st;
  Descriptor d = openChecked(p, limit, false, st);
  std::FILE* f = ::fdopen(d.fd, "rb");
  if (!f) {
    const int e = errno;
    throw ReadError(e, "cannot read " + p.string() + ": " + std::strerror(e));
  }
  d.fd = -1;  // the stream closes it
  return OpenFile(f);
}

std::string readRegularFile(const std::filesystem::path& p, size_t limit, bool charDevices) {
  const std::string name = p.string();
  struct stat st;
  Descriptor d = openChecked(p, limit, charDevices, st);
  // A device stays non-blocking: a terminal with nothing typed is an error,
  // not a wait.
  std::string bytes;
  // A file may grow while it is read, or say it is empty and hold more
  // (/proc): the limit holds whatever its size said.
  bytes.resize(std::min(limit, static_cast<size_t>(st.st_size)) + 1);
  size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() > limit) throw ReadError(EFBIG, tooLarge(name, limit));
      bytes.resize(std::min(limit + 1, std::max<size_t>(bytes.size() * 2, 4096)));
    }
    ssize_t n = ::read(d.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      throw ReadError(e, "cannot read " + name + ": " + std::strerror(e));
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  if (done > limit) throw ReadError(EFBIG, tooLarge(name, limit));
  bytes.resize(done);
  return bytes;
}

}  // namespace host
