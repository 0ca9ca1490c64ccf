#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "../loader/Guard.h"

namespace host::doc {

namespace {

[[noreturn]] void fail(const std::filesystem::path& target, const std::string& what, int err) {
  throw HostError(kHostIOErr, "cannot write " + target.string() + ": " + what +
                                  (err ? std::string(": ") + std::strerror(err) : std::string()));
}

// What the content goes through on its way to the temporary file. A large
// file would otherwise sit in memory until the flush before the rename, and
// that flush would then wait for all of it; handing it to the disk in slices
// as it comes lets the disk work while the rest is made.
struct Destination {
  int fd = -1;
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
  if (d->written - d->handedOver >= Destination::kSlice) {
#ifdef SYNC_FILE_RANGE_WRITE
    // Only a start: whether it happens is checked by the flush at the end.
    ::sync_file_range(d->fd, d->handedOver, d->written - d->handedOver, SYNC_FILE_RANGE_WRITE);
#endif
    d->handedOver = d->written;
  }
  return static_cast<ssize_t>(done);
}

// Removes the temporary file unless released.
struct TempFile {
  std::string path;
  Destination destination;  // outlives the stream, which may still flush into it
  std::FILE* stream = nullptr;
  int fd = -1;  // the stream does not close it
  bool keep = false;
  ~TempFile() {
    if (stream) std::fclose(stream);
    if (fd >= 0) ::close(fd);
    if (!keep && !path.empty()) ::unlink(path.c_str());
  }
};

// The file a write to `target` means: a symbolic link is followed to the file
// it names (which may not exist yet), so the link itself stays.
std::filesystem::path resolveLinks(const std::filesystem::path& target) {
  std::filesystem::path p = target;
  for (int hops = 0;; ++hops) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(p, ec))) return p;
    if (hops == 40) fail(target, "too many levels of symbolic links", ELOOP);
    std::filesystem::path next = std::filesystem::read_symlink(p, ec);
    if (ec) fail(target, "cannot read the symbolic link", ec.value());
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
}

// The replacement keeps what the user set on the file it replaces: its
// permissions, and its owner and group as far as this user may give them.
// A new file gets the permissions any new file gets.
void takeAttributes(int fd, const std::filesystem::path& file) {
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

void writeFileAtomically(const std::filesystem::path& requested,
                         const std::function<void(std::FILE*)>& body) {
  if (requested.empty() || !requested.has_filename()) fail(requested, "no file name", 0);
  const std::filesystem::path target = resolveLinks(requested);
  std::filesystem::path dir = target.parent_path();
  std::string name = target.filename().string();
  name.insert(name.begin(), '.');  // hidden while it is being written
  name.append(".tmpXXXXXX");
  TempFile tmp;
  std::string buf = ((dir.empty() ? std::filesystem::path(".") : dir) / name).string();
  int fd = ::mkstemp(buf.data());
  if (fd < 0) fail(target, "cannot create a temporary file in its folder", errno);
  tmp.path = buf;
  takeAttributes(fd, target);
  tmp.destination.fd = fd;
  tmp.stream = ::fopencookie(&tmp.destination, "wb",
                             cookie_io_functions_t{nullptr, writeToDestination, nullptr, nullptr});
  if (!tmp.stream) {
    int err = errno;
    ::close(fd);
    fail(target, "cannot open the temporary file", err);
  }
  tmp.fd = fd;
  const bool deferring = deferFlush(target);
  body(tmp.stream);
  if (std::fflush(tmp.stream) != 0 || std::ferror(tmp.stream)) fail(target, "write failed", errno);
  if (!deferring && ::fsync(fd) != 0) fail(target, "cannot flush to disk", errno);
  std::FILE* s = tmp.stream;
  tmp.stream = nullptr;
  bool closed = std::fclose(s) == 0;
  int err = errno;
  tmp.fd = -1;
  if (::close(fd) != 0 || !closed)
    fail(target, "cannot close the temporary file", closed ? errno : err);
  if (::rename(tmp.path.c_str(), target.c_str()) != 0)
    fail(target, "cannot replace the file", errno);
  tmp.keep = true;
  if (deferring) deferredWrite(dir);
}

void writeFileAtomically(const std::filesystem::path& target, std::string_view content) {
  writeFileAtomically(target, [&](std::FILE* f) {
    if (!content.empty() && std::fwrite(content.data(), 1, content.size(), f) != content.size())
      throw HostError(kHostIOErr, "cannot write " + target.string() + ": " + std::strerror(errno));
  });
}

}  // namespace host::doc
