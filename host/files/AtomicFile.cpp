#include "AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace host {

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
  int error = 0;  // of the write that failed, said in place of the writer's own words
  static constexpr off_t kSlice = off_t{8} << 20;
};

ssize_t writeToDestination(void* cookie, const char* data, size_t size) {
  auto* d = static_cast<Destination*>(cookie);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(d->fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      d->error = errno;
      break;
    }
    if (n == 0) {
      d->error = ENOSPC;
      break;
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
  // Never -1: glibc's fwrite counts a negative result as bytes still to
  // write and reads past the caller's buffer. A short count already marks
  // the stream as failed.
  return static_cast<ssize_t>(done);
}

// A name no other run picks: random, and taken only when free (O_EXCL or a
// link that fails on an existing name). It carries the target's name so that
// one left by a machine that stopped says whose it was; `shorter` cuts that
// part so that the whole is no longer than the target's own name, for a
// name already as long as the file system takes.
std::string randomName(const fs::path& target, bool shorter) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[12];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    // No entropy to be had: the clock and the process still tell runs apart.
    uint64_t seed = static_cast<uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull ^
                    static_cast<uint64_t>(::time(nullptr)) ^ reinterpret_cast<uintptr_t>(&seed);
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(seed >>= 5);
  }
  std::string base = target.filename().string();
  constexpr size_t kAdded = 1 + 1 + sizeof bytes + 4;  // ".", ".", letters, ".tmp"
  if (shorter) {
    size_t keep = base.size() > kAdded ? base.size() - kAdded : 0;
    // Whole characters only.
    while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
    base.resize(keep);
  }
  std::string name = "." + base + ".";
  for (unsigned char b : bytes) name += kLetters[b % (sizeof kLetters - 1)];
  name += ".tmp";
  fs::path dir = target.parent_path();
  return ((dir.empty() ? fs::path(".") : dir) / name).string();
}

// The descriptor a name stands for when it is one of the program's own
// (/dev/stdout, /dev/fd/3, /proc/self/fd/3), or -1.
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
    const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/";
    if (s.compare(0, own.size(), own) != 0) return -1;
    rest = std::string_view(s).substr(own.size());
  }
  int n = -1;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
  if (ec != std::errc() || end != rest.data() + rest.size() || rest.empty() || rest[0] == '+')
    return -1;
  return n;
}

// The file a write to `requested` means. A symbolic link is followed to the
// file it names (which may not exist yet), so the link itself stays. A link
// the kernel follows to something that has no path (/dev/stdout on a pipe,
// the links of /proc) is kept as it is: it can only be written in place.
// `held` is the descriptor a link leads to when it is one of the program's.
struct Resolved {
  fs::path path;
  struct stat st {};
  bool exists = false;
  bool tooManyLinks = false;
  int held = -1;
};

Resolved resolveLinks(const fs::path& requested) {
  Resolved r;
  r.path = requested;
  for (int loops = 0;; ++loops) {
    if (::lstat(r.path.c_str(), &r.st) != 0) return r;
    r.exists = true;
    if (!S_ISLNK(r.st.st_mode)) return r;
    if (loops == 40) {
      r.tooManyLinks = true;
      return r;
    }
    std::error_code ec;
    fs::path next = fs::read_symlink(r.path, ec);
    if (ec) return r;
    if ((r.held = heldDescriptor(next)) >= 0) return r;
    next = next.is_absolute() ? next : r.path.parent_path() / next;
    struct stat there {};
    if (::lstat(next.c_str(), &there) != 0) {
      // A link to nothing yet names the file to create; one the kernel
      // still follows leads somewhere without a path.
      if (::stat(r.path.c_str(), &r.st) == 0) return r;
      r.path = next;
      r.exists = false;
      return r;
    }
    r.path = next;
  }
}

struct Deferred {
  std::mutex lock;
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

bool deferring() {
  Deferred& d = deferred();
  std::lock_guard<std::mutex> g(d.lock);
  return d.scopes != 0;
}

// Returns 0, or the errno that keeps the folder from being flushed later.
int deferredWrite(const fs::path& folder) {
  Deferred& d = deferred();
  std::string name = folder.empty() ? std::string(".") : folder.string();
  std::lock_guard<std::mutex> g(d.lock);
  if (d.folders.count(name)) return 0;
  int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  d.folders.emplace(std::move(name), fd);
  return 0;
}

// The signals a user sends to stop a run (kill, Ctrl-C, a closed terminal).
// Anywhere else a stop leaves no file half-written; during an update in
// place it would leave the file cut at no point anyone could tell.
constexpr std::array<int, 3> kStopSignals = {SIGTERM, SIGINT, SIGHUP};
volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void noteStop(int signal) { gStopSignal = signal; }

const char* signalName(int signal) {
  return signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP";
}

// While one lives, a stop is noted instead of ending the process, so that
// the copy can end at a known place and say so. A signal the process ignores
// (nohup's SIGHUP) stays ignored.
class StopsNoted {
 public:
  StopsNoted() {
    gStopSignal = 0;
    struct sigaction note {};
    note.sa_handler = noteStop;
    sigemptyset(&note.sa_mask);
    note.sa_flags = 0;  // no restart: a blocked call returns and the copy sees the stop
    for (size_t i = 0; i < kStopSignals.size(); ++i) {
      ::sigaction(kStopSignals[i], nullptr, &before_[i]);
      if (before_[i].sa_handler != SIG_IGN) ::sigaction(kStopSignals[i], &note, nullptr);
    }
  }
  ~StopsNoted() { restore(); }
  StopsNoted(const StopsNoted&) = delete;
  StopsNoted& operator=(const StopsNoted&) = delete;

  int stopped() const { return gStopSignal; }
  // The copy is complete: a stop that came too late to cut it ends the
  // process now, as it would have.
  void passOn() {
    restore();
    const int signal = gStopSignal;
    gStopSignal = 0;
    if (signal != 0) ::raise(signal);
  }

 private:
  void restore() {
    if (restored_) return;
    restored_ = true;
    for (size_t i = 0; i < kStopSignals.size(); ++i)
      ::sigaction(kStopSignals[i], &before_[i], nullptr);
  }

  std::array<struct sigaction, kStopSignals.size()> before_{};
  bool restored_ = false;
};

// What the program printed on the stream goes before the file written
// through it.
void flushPrinted() {
  std::fflush(stdout);
  std::fflush(stderr);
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

void flushDeferredWritesForLater() {
  Deferred& d = deferred();
  std::lock_guard<std::mutex> g(d.lock);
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
  Deferred& d = deferred();
  std::lock_guard<std::mutex> g(d.lock);
  return std::exchange(d.failure, std::string());
}

void Replacement::Descriptor::reset(int fd) {
  if (fd_ >= 0) {
    const int saved = errno;
    ::close(fd_);
    errno = saved;
  }
  fd_ = fd;
}

int Replacement::Descriptor::release() { return std::exchange(fd_, -1); }

void Replacement::fail(const std::string& what, int err) const {
  throw WriteError("cannot write " + requested_.string() + ": " + what +
                       (err ? std::string(": ") + std::strerror(err) : std::string()),
                   err);
}

bool Replacement::openHeld(int descriptor) {
  target_ = requested_;
  fd_.reset(::fcntl(descriptor, F_DUPFD_CLOEXEC, 0));
  const int fd = fd_.get();
  if (fd < 0) fail("the program has no descriptor " + std::to_string(descriptor) + " open", errno);
  inPlace_ = true;
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) fail("cannot use its descriptor", errno);
  if ((flags & O_ACCMODE) == O_RDONLY) fail("it is open for reading only", EBADF);
  struct stat st {};
  if (::fstat(fd, &st) != 0) fail("cannot use its descriptor", errno);
  if (S_ISDIR(st.st_mode)) fail("it is a folder", EISDIR);
  flushPrinted();
  return true;
}

Replacement::Replacement(const fs::path& requested) : requested_(requested) {
  if (requested.empty() || !requested.has_filename()) fail("no file name", EINVAL);
  if (int held = heldDescriptor(requested); held >= 0 && openHeld(held)) return;
  Resolved r = resolveLinks(requested);
  if (r.tooManyLinks) fail("too many levels of symbolic links", ELOOP);
  if (r.held >= 0 && openHeld(r.held)) return;
  target_ = std::move(r.path);
  const struct stat& st = r.st;
  if (r.exists) {
    if (S_ISDIR(st.st_mode)) fail("it is a folder", EISDIR);
    if (S_ISSOCK(st.st_mode)) fail("it is a socket, which takes no file", EOPNOTSUPP);
    if (!S_ISREG(st.st_mode)) {
      // A device or a FIFO stays what it is: the content goes into it. A FIFO
      // waits for its reader, as the shell's redirection does.
      int fd;
      while ((fd = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC)) < 0 &&
             errno == EINTR) {
      }
      fd_.reset(fd);
      if (fd < 0) fail("cannot open it for writing", errno);
      inPlace_ = true;
      return;
    }
    // What the shell's `>` refuses is refused, although the folder alone
    // would let the file be replaced by one of this user's.
    if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
      fail("this user may not write it", errno);
    existed_ = true;
    mode_ = st.st_mode & 07777;
    owner_ = st.st_uid;
    group_ = st.st_gid;
  }
  fs::path dir = target_.parent_path();
  if (dir.empty()) dir = ".";
  // A new file is made with the permissions any new file gets (the umask
  // and the folder's default ACL apply); one that replaces another gets the
  // replaced file's at commit().
  const mode_t mode = existed_ ? 0600 : 0666;
  // Without a name until it is complete: nothing to clean up after a crash,
  // nothing another run could take. Readable, for a folder that turns out
  // not to let it replace the file: it is then copied into the file.
  fd_.reset(::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
  if (fd_.get() >= 0) {
    anonymous_ = true;
    return;
  }
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
    // A file system without nameless files: a hidden random name of its own.
    bool shorter = false;
    for (int tries = 0; fd_.get() < 0 && tries < 100; ++tries) {
      named_ = randomName(target_, shorter);
      fd_.reset(::open(named_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode));
      if (fd_.get() < 0 && errno == ENAMETOOLONG && !shorter) {
        shorter = true;
        continue;
      }
      if (fd_.get() < 0 && errno != EEXIST) break;
    }
    if (fd_.get() >= 0) return;
    named_.clear();
  }
  int err = errno;
  if (existed_ && (err == EACCES || err == EPERM)) {
    // A file this user may write in a folder they may not: the content
    // waits in memory until it is complete, then goes into the file.
    fd_.reset(::memfd_create("quennet-replacement", MFD_CLOEXEC));
    if (fd_.get() < 0) fail("cannot keep its new content", errno);
    update_ = true;
    return;
  }
  if (!existed_) fail("cannot create it in its folder", err);
  fail("cannot create a temporary file in its folder", err);
}

Replacement::~Replacement() {
  if (!committed_ && !named_.empty()) ::unlink(named_.c_str());
}

// The replacement keeps what the user set on the file it replaces: its
// permissions, and its owner and group as far as this user may give them.
// Given after the content is written, since writing by a user without the
// right to keep them clears the set-user-ID and set-group-ID bits.
void Replacement::giveAttributes() {
  const int fd = fd_.get();
  if (::fchown(fd, owner_, group_) != 0) {
    // Only root may give a file away; a user may still keep its group. Where
    // neither is allowed the new file is the user's, as any file they write.
    if (errno != EPERM) fail("cannot give it the replaced file's owner", errno);
    if (::fchown(fd, static_cast<uid_t>(-1), group_) != 0 && errno != EPERM)
      fail("cannot give it the replaced file's group", errno);
  }
  if (::fchmod(fd, mode_) != 0) fail("cannot give it the replaced file's permissions", errno);
}

// Copies the complete content into the target itself, which keeps its
// inode, owner, permissions and links. A stop during the copy (see
// StopsNoted) cuts the file where its new content stops and fails, naming
// the file: a reader then meets the end of an incomplete file, not new
// content running on into what is left of the old.
void Replacement::updateInPlace() {
  Descriptor out;
  int fd;
  while ((fd = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC)) < 0 && errno == EINTR) {
  }
  out.reset(fd);
  if (fd < 0) fail("cannot open it for writing", errno);
  struct stat st {};
  if (::fstat(fd_.get(), &st) != 0) fail("cannot read its new content back", errno);
  std::vector<char> buffer(size_t{1} << 20);
  const std::string damaged = "the file was being updated in place and may now be incomplete";
  StopsNoted stops;
  off_t at = 0;
  while (at < st.st_size && !stops.stopped()) {
    ssize_t n = ::pread(fd_.get(), buffer.data(), buffer.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail("cannot read its new content back; " + damaged, n < 0 ? errno : EIO);
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::pwrite(fd, buffer.data() + done, static_cast<size_t>(n - done), at + done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) fail(damaged, w < 0 ? errno : ENOSPC);
      done += w;
    }
    at += n;
  }
  if (int signal = stops.stopped(); signal != 0 && at < st.st_size) {
    if (at == 0)
      throw WriteError("cannot write " + requested_.string() + ": the run was stopped (" +
                           signalName(signal) + ") before the file was changed",
                       EINTR);
    const std::string where =
        std::to_string(at) + " of its " + std::to_string(st.st_size) + " bytes of new content";
    const bool cut = ::ftruncate(fd, at) == 0 && ::fsync(fd) == 0;
    throw WriteError(
        "cannot write " + requested_.string() + ": the run was stopped (" + signalName(signal) +
            ") while the file was being updated in place; " + target_.string() +
            " is now incomplete, " +
            (cut ? "ending after " + where : "holding " + where + ", then old content"),
        EINTR);
  }
  if (::ftruncate(fd, st.st_size) != 0) fail(damaged, errno);
  if (::fsync(fd) != 0) fail(damaged, errno);
  if (::close(out.release()) != 0 && errno != EINTR) fail(damaged, errno);
  stops.passOn();
}

int Replacement::linkAs(const std::string& name) const {
  // Naming the descriptor itself spares a walk through /proc, where the
  // process may (root may); whether it may is learnt once.
  static std::atomic<bool> byDescriptor{true};
  if (byDescriptor.load(std::memory_order_relaxed)) {
    if (::linkat(fd_.get(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (errno != ENOENT && errno != EPERM && errno != EINVAL) return errno;
    byDescriptor.store(false, std::memory_order_relaxed);
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  return errno;
}

void Replacement::link() {
  if (!anonymous_) {
    if (::rename(named_.c_str(), target_.c_str()) == 0) return;
    int err = errno;
    ::unlink(named_.c_str());
    named_.clear();
    if (existed_ && (err == EPERM || err == EACCES)) {
      update_ = true;
      return updateInPlace();
    }
    fail("cannot replace the file", err);
  }
  bool shorter = false;
  for (int tries = 0; tries < 100; ++tries) {
    std::string name = randomName(target_, shorter);
    int err = linkAs(name);
    if (err == EEXIST) continue;
    if (err == ENAMETOOLONG && !shorter) {
      shorter = true;
      continue;
    }
    if (err != 0) fail("cannot create the file", err);
    if (::rename(name.c_str(), target_.c_str()) != 0) {
      err = errno;
      ::unlink(name.c_str());
      // A sticky folder lets only a file's owner replace it; its writers
      // may still change what it holds.
      if (existed_ && (err == EPERM || err == EACCES)) {
        update_ = true;
        return updateInPlace();
      }
      fail("cannot replace the file", err);
    }
    return;
  }
  fail("cannot find a free temporary name in its folder", EEXIST);
}

// A name given to a file is on the disk only once its folder is: without
// this a file reported written could vanish with a machine that stops. A
// folder this user may not open is flushed with its whole file system.
void Replacement::syncFolder() {
  fs::path dir = target_.parent_path();
  if (dir.empty()) dir = ".";
  Descriptor folder;
  folder.reset(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const int ok = folder.get() >= 0 ? ::fsync(folder.get()) : ::syncfs(fd_.get());
  // A file system that keeps no folders to flush (EINVAL) has nothing to lose.
  if (ok != 0 && errno != EINVAL) fail("cannot flush its folder to disk", errno);
}

void Replacement::commit() {
  if (committed_) return;
  if (inPlace_) {
    committed_ = true;
    return;
  }
  if (update_) {
    updateInPlace();
  } else {
    // Only a new file may wait for the run's one flush: nothing older is at
    // stake if the machine stops before it.
    bool later = !existed_ && deferring();
    if (existed_) giveAttributes();
    if (!later && ::fsync(fd_.get()) != 0) fail("cannot flush to disk", errno);
    // A new file takes its name in one step. If another run took the name
    // meanwhile, its file is replaced as one that was there from the start
    // would be (by a rename from a name of our own): the last complete write
    // wins, and neither is ever seen mixed with the other.
    int err = !existed_ && anonymous_ ? linkAs(target_.string()) : EEXIST;
    if (err != 0 && err != EEXIST) fail("cannot create the file", err);
    if (err == EEXIST) {
      if (later && ::fsync(fd_.get()) != 0) fail("cannot flush to disk", errno);
      later = false;
      link();
    }
    // A folder that cannot be held open for the later flush is flushed now.
    if (later && deferredWrite(target_.parent_path()) != 0) {
      if (::fsync(fd_.get()) != 0) fail("cannot flush to disk", errno);
      later = false;
    }
    if (!later && !update_) syncFolder();
  }
  committed_ = true;
  if (::close(fd_.release()) != 0 && errno != EINTR) fail("cannot close the file", errno);
}

void writeFileAtomically(const fs::path& requested, const std::function<void(std::FILE*)>& body) {
  Replacement file(requested);
  Destination destination{file.fd(), file.inPlace()};  // outlives the stream
  // A file of a barcode goes to the disk in one write.
  constexpr size_t kBuffer = size_t{64} << 10;
  std::unique_ptr<char[]> buffer(new char[kBuffer]);  // outlives the stream too
  std::FILE* stream = ::fopencookie(
      &destination, "wb", cookie_io_functions_t{nullptr, writeToDestination, nullptr, nullptr});
  if (!stream) throw WriteError("cannot write " + requested.string() + ": no memory", ENOMEM);
  struct Closer {
    std::FILE*& s;
    ~Closer() {
      if (s) std::fclose(s);
    }
  } closer{stream};
  std::setvbuf(stream, buffer.get(), _IOFBF, kBuffer);
  auto failed = [&](int err) {
    return WriteError("cannot write " + requested.string() + ": " + std::strerror(err), err);
  };
  try {
    body(stream);
  } catch (const WriteError&) {
    throw;
  } catch (const HostError&) {
    // The writer knows only that its stream failed; the stream knows why.
    if (destination.error) throw failed(destination.error);
    throw;
  }
  bool flushed = std::fflush(stream) == 0 && !std::ferror(stream);
  std::FILE* s = stream;
  stream = nullptr;
  bool closed = std::fclose(s) == 0;
  if (!flushed || !closed) throw failed(destination.error ? destination.error : EIO);
  file.commit();
}

void writeFileAtomically(const fs::path& target, std::string_view content) {
  // A short write leaves the stream failed, and the stream knows why: errno
  // need not (a write that takes nothing sets none).
  writeFileAtomically(target,
                      [&](std::FILE* f) { std::fwrite(content.data(), 1, content.size(), f); });
}

}  // namespace host
