#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <string>

namespace host::doc {

namespace fs = std::filesystem;

namespace {

// What the content goes through on its way to the temporary file. A large
// file would otherwise sit in memory until the flush before the rename, and
// that flush would then wait for all of it; handing it to the disk in slices
// as it comes lets the disk work while the rest is made.
struct Destination {
  int fd = -1;
  bool inPlace = false;
  off_t written = 0;
  off_t handedOver = 0;
  static constexpr off_t kSlice = off_t{8} << 20;
};

ssize_t writeToDestination(void* cookie, const char* data, size_t size) {
  auto* d = static_cast<Destination*>(cookie);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(d->fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return done ? static_cast<ssize_t>(done) : -1;
    }
    done += static_cast<size_t>(n);
  }
  d->written += static_cast<off_t>(done);
  if (!d->inPlace && d->written - d->handedOver >= Destination::kSlice) {
#ifdef SYNC_FILE_RANGE_WRITE
    // Only a start: whether it happens is checked by the flush at the end.
    ::sync_file_range(d->fd, d->handedOver, d->written - d->handedOver, SYNC_FILE_RANGE_WRITE);
#endif
    d->handedOver = d->written;
  }
  return static_cast<ssize_t>(done);
}

// A name no other run picks: random, and taken only when free (O_EXCL or a
// link that fails on an existing name).
std::string randomName(const fs::path& target) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[12];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    // No entropy to be had: the clock and the process still tell runs apart.
    uint64_t seed = static_cast<uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull ^
                    static_cast<uint64_t>(::time(nullptr)) ^ reinterpret_cast<uintptr_t>(&seed);
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(seed >>= 5);
  }
  std::string name = "." + target.filename().string() + ".";
  for (unsigned char b : bytes) name += kLetters[b % (sizeof kLetters - 1)];
  name += ".tmp";
  fs::path dir = target.parent_path();
  return ((dir.empty() ? fs::path(".") : dir) / name).string();
}

// The file a write to `target` means: a symbolic link is followed to the file
// it names (which may not exist yet), so the link itself stays. A link the
// kernel follows to something that has no path (/dev/stdout on a pipe, the
// links of /proc) is kept as it is: it can only be written in place.
fs::path resolveLinks(const fs::path& requested, int& loops) {
  fs::path p = requested;
  for (loops = 0;; ++loops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    if (loops == 40) return p;
    std::error_code ec;
    fs::path next = fs::read_symlink(p, ec);
    if (ec) return p;
    next = next.is_absolute() ? next : p.parent_path() / next;
    struct stat followed {
    }, there{};
    if (::stat(p.c_str(), &followed) == 0 && ::lstat(next.c_str(), &there) != 0) return p;
    p = next;
  }
}

// The replacement keeps what the user set on the file it replaces: its
// permissions, and its owner and group as far as this user may give them.
// A new file gets the permissions any new file gets.
void takeAttributes(int fd, const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) {
    // Only root may give a file away; a user may still keep its group. Where
    // neither is allowed the new file is the user's, as any file they write.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
    }
    ::fchmod(fd, st.st_mode & 07777);
    return;
  }
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
}

struct Deferred {
  std::mutex lock;
  int scopes = 0;
  std::set<std::string> folders;  // holding files not yet flushed
  std::string failure;
};

Deferred& deferred() {
  static Deferred d;
  return d;
}

// Whether this write may leave its flush to flushDeferredWrites.
bool deferFlush(const std::filesystem::path& target) {
  Deferred& d = deferred();
  std::lock_guard<std::mutex> g(d.lock);
  if (d.scopes == 0) return false;
  struct stat st {};
  return ::lstat(target.c_str(), &st) != 0 && errno == ENOENT;
}

void deferredWrite(const std::filesystem::path& folder) {
  Deferred& d = deferred();
  std::lock_guard<std::mutex> g(d.lock);
  d.folders.insert(folder.empty() ? std::string(".") : folder.string());
}

}  // namespace

DeferredFlush::DeferredFlush() {
  std::lock_guard<std::mutex> g(deferred().lock);
  ++deferred().scopes;
}

DeferredFlush::~DeferredFlush() {
  std::lock_guard<std::mutex> g(deferred().lock);
  --deferred().scopes;
}

std::string flushDeferredWrites() {
  Deferred& d = deferred();
  std::lock_guard<std::mutex> g(d.lock);
  for (const auto& folder : d.folders) {
    // One flush of the whole file system: the files' contents, their names
    // in the folder and the folder itself.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) {
      if (d.failure.empty())
        d.failure =
            "cannot flush the files written in " + folder + " to disk: " + std::strerror(errno);
    }
    if (fd >= 0) ::close(fd);
  }
  d.folders.clear();
  return d.failure;
}

void Replacement::fail(const std::string& what, int err) const {
  throw WriteError("cannot write " + requested_.string() + ": " + what +
                       (err ? std::string(": ") + std::strerror(err) : std::string()),
                   err);
}

Replacement::Replacement(const fs::path& requested) : requested_(requested) {
  if (requested.empty() || !requested.has_filename()) fail("no file name", EINVAL);
  int loops = 0;
  target_ = resolveLinks(requested, loops);
  if (loops == 40) fail("too many levels of symbolic links", ELOOP);
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) fail("it is a folder", EISDIR);
    if (S_ISSOCK(st.st_mode)) fail("it is a socket, which takes no file", EOPNOTSUPP);
    if (!S_ISREG(st.st_mode)) {
      // A device or a FIFO stays what it is: the content goes into it. A FIFO
      // waits for its reader, as the shell's redirection does.
      int fd;
      while ((fd = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC)) < 0 &&
             errno == EINTR) {
      }
      if (fd < 0) fail("cannot open it for writing", errno);
      fd_ = fd;
      inPlace_ = true;
      return;
    }
  }
  fs::path dir = target_.parent_path();
  if (dir.empty()) dir = ".";
  // Without a name until it is complete: nothing to clean up after a crash,
  // nothing another run could take.
  fd_ = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd_ >= 0) {
    anonymous_ = true;
  } else if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
    // A file system without nameless files: a hidden random name of its own.
    for (int tries = 0; fd_ < 0 && tries < 100; ++tries) {
      named_ = randomName(target_);
      fd_ = ::open(named_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
      int err = errno;
      named_.clear();
      fail("cannot create a temporary file in its folder", err);
    }
  } else {
    fail("cannot create a temporary file in its folder", errno);
  }
  takeAttributes(fd_, target_);
}

Replacement::~Replacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !named_.empty()) ::unlink(named_.c_str());
}

void Replacement::link() {
  if (!anonymous_) {
    if (::rename(named_.c_str(), target_.c_str()) != 0) fail("cannot replace the file", errno);
    return;
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  auto linkTo = [&](const std::string& name) {
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    // Without /proc: naming the descriptor itself (which needs the right to).
    if (errno == ENOENT && ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
    return errno;
  };
  // A new file takes its name in one step, failing if another run took it
  // meanwhile; an existing one is replaced by a rename from a name of our own.
  struct stat st {};
  if (::lstat(target_.c_str(), &st) != 0) {
    int err = linkTo(target_.string());
    if (err == 0) return;
    if (err != EEXIST) fail("cannot create the file", err);
  }
  for (int tries = 0; tries < 100; ++tries) {
    std::string name = randomName(target_);
    int err = linkTo(name);
    if (err == EEXIST) continue;
    if (err != 0) fail("cannot create the file", err);
    if (::rename(name.c_str(), target_.c_str()) != 0) {
      err = errno;
      ::unlink(name.c_str());
      fail("cannot replace the file", err);
    }
    return;
  }
  fail("cannot find a free temporary name in its folder", EEXIST);
}

void Replacement::commit() {
  if (committed_) return;
  if (inPlace_) {
    committed_ = true;
    return;
  }
  // Only a new file may wait for the run's one flush: nothing older is at
  // stake if the machine stops before it.
  const bool deferring = deferFlush(target_);
  if (!deferring && ::fsync(fd_) != 0) fail("cannot flush to disk", errno);
  link();
  committed_ = true;
  if (deferring) deferredWrite(target_.parent_path());
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) fail("cannot close the file", errno);
}

void writeFileAtomically(const fs::path& requested, const std::function<void(std::FILE*)>& body) {
  Replacement file(requested);
  Destination destination{file.fd(), file.inPlace()};  // outlives the stream
  std::FILE* stream = ::fopencookie(
      &destination, "wb", cookie_io_functions_t{nullptr, writeToDestination, nullptr, nullptr});
  if (!stream) throw WriteError("cannot write " + requested.string() + ": no memory", ENOMEM);
  struct Closer {
    std::FILE*& s;
    ~Closer() {
      if (s) std::fclose(s);
    }
  } closer{stream};
  body(stream);
  bool flushed = std::fflush(stream) == 0 && !std::ferror(stream);
  int err = errno;
  std::FILE* s = stream;
  stream = nullptr;
  bool closed = std::fclose(s) == 0;
  if (!flushed || !closed)
    throw WriteError("cannot write " + requested.string() +
                         ": write failed: " + std::strerror(flushed ? errno : err),
                     flushed ? errno : err);
  file.commit();
}

void writeFileAtomically(const fs::path& target, std::string_view content) {
  writeFileAtomically(target, [&](std::FILE* f) {
    if (!content.empty() && std::fwrite(content.data(), 1, content.size(), f) != content.size())
      throw WriteError("cannot write " + target.string() + ": " + std::strerror(errno), errno);
  });
}

}  // namespace host::doc
