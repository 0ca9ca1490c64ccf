// Choosing how a file is written (see AtomicFile.h), the temporary file's
// name and the stream the writer is given.
#include "AtomicFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include "ReplacementParts.h"

namespace host {

namespace fs = std::filesystem;
using namespace replacement;

namespace {

// What the content goes through on its way to the temporary file. A large
// file would otherwise sit in memory until the flush before the rename, and
// that flush would then wait for all of it; handing it to the disk in slices
// as it comes lets the disk work while the rest is made.
struct Destination {
  Replacement& file;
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
  if (d->inPlace) {
    d->error = d->file.send(data, size, done);
    d->written += static_cast<off_t>(done);
    return static_cast<ssize_t>(done);
  }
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

}  // namespace

namespace replacement {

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

}  // namespace replacement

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

Replacement::Replacement(const fs::path& requested, FileKind kind) : requested_(requested) {
  if (requested.empty() || !requested.has_filename()) fail("no file name", EINVAL);
  refuseWritingOverInput(requested, kind);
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
      // waits for its reader, as the shell's redirection does, and a stop
      // ends the wait.
      noteStops();
      int fd;
      if (S_ISFIFO(st.st_mode)) {
        fd = openFifo();
      } else {
        while ((fd = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC)) < 0 &&
               errno == EINTR) {
        }
      }
      fd_.reset(fd);
      if (fd < 0) fail("cannot open it for writing", errno);
      writeInPlace();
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

void Replacement::noteStops() {
  if (!stops_) stops_ = std::make_unique<StopsNoted>();
}

// Opened without waiting, again and again until its reader comes: a blocking
// open would wait on through a stop.
int Replacement::openFifo() {
  for (int wait = 1;; wait = std::min(wait * 2, 100)) {
    if (const int signal = stops_->stopped()) {
      stoppedBy_ = signal;
      failIfStopped();
    }
    const int fd = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0 || (errno != ENXIO && errno != EINTR)) return fd;
    stops_->waitForStop(wait);
  }
}

void Replacement::writeInPlace() {
  inPlace_ = true;
  noteStops();
  const int flags = ::fcntl(fd_.get(), F_GETFL);
  nonBlocking_ = flags >= 0 && (flags & O_NONBLOCK) != 0;
  struct stat st {};
  if (::fstat(fd_.get(), &st) != 0) return;
  socket_ = S_ISSOCK(st.st_mode);
  mayBlock_ = S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISCHR(st.st_mode);
}

int Replacement::send(const char* data, size_t size, size_t& sent) {
  sent = 0;
  while (sent < size) {
    if (stops_->stopped()) {
      stoppedBy_ = stops_->stopped();
      return EINTR;
    }
    size_t most = size - sent;
    if (mayBlock_ && !nonBlocking_ && !socket_) {
      // A pipe with room takes PIPE_BUF bytes at once, never waiting for
      // its reader: a stop that comes after the wait is seen before the
      // next write, not after a reader that may never read again.
      if (const int err = stops_->waitToWrite(fd_.get())) return err;
      if (stops_->stopped()) continue;
      most = std::min(most, size_t{PIPE_BUF});
    }
    const ssize_t n = socket_ ? ::send(fd_.get(), data + sent, most, MSG_DONTWAIT)
                              : ::write(fd_.get(), data + sent, most);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (const int err = stops_->waitToWrite(fd_.get())) return err;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    sent += static_cast<size_t>(n);
    sent_ += static_cast<uint64_t>(n);
  }
  return 0;
}

void Replacement::failIfStopped() const {
  if (stoppedBy_ == 0) return;
  noteCut(stoppedBy_);
  const std::string stop = "cannot write " + requested_.string() + ": the run was stopped (" +
                           signalName(stoppedBy_) + ")";
  if (sent_ == 0) throw WriteError(stop + " before anything went out to it", EINTR);
  throw WriteError(stop + " while it was being written; " + target_.string() +
                       " is incomplete: " + std::to_string(sent_) + " bytes went out",
                   EINTR);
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
    failIfStopped();
    committed_ = true;
    if (stops_) stops_->passOn();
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

void writeFileAtomically(const fs::path& requested, const std::function<void(std::FILE*)>& body,
                         FileKind kind) {
  Replacement file(requested, kind);
  Destination destination{file, file.fd(), file.inPlace()};  // outlives the stream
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
    file.failIfStopped();
    if (destination.error) throw failed(destination.error);
    throw;
  }
  bool flushed = std::fflush(stream) == 0 && !std::ferror(stream);
  std::FILE* s = stream;
  stream = nullptr;
  bool closed = std::fclose(s) == 0;
  file.failIfStopped();
  if (!flushed || !closed) throw failed(destination.error ? destination.error : EIO);
  file.commit();
}

void writeFileAtomically(const fs::path& target, std::string_view content, FileKind kind) {
  // A short write leaves the stream failed, and the stream knows why: errno
  // need not (a write that takes nothing sets none).
  writeFileAtomically(
      target, [&](std::FILE* f) { std::fwrite(content.data(), 1, content.size(), f); }, kind);
}

}  // namespace host
