// Updating a file in place, for a file this user may write in a folder that
// will not let them replace it.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <string>
#include <vector>

#include "AtomicFile.h"

namespace host {

namespace {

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
// (nohup's SIGHUP) stays ignored. Copies in several threads at once share
// one set of handlers: the first installs them, the last puts back what was
// there before.
class StopsNoted {
 public:
  StopsNoted() {
    std::lock_guard<std::mutex> g(shared().lock);
    if (shared().users++ != 0) return;
    gStopSignal = 0;
    struct sigaction note {};
    note.sa_handler = noteStop;
    sigemptyset(&note.sa_mask);
    note.sa_flags = 0;  // no restart: a blocked call returns and the copy sees the stop
    for (size_t i = 0; i < kStopSignals.size(); ++i) {
      ::sigaction(kStopSignals[i], nullptr, &shared().before[i]);
      if (shared().before[i].sa_handler != SIG_IGN) ::sigaction(kStopSignals[i], &note, nullptr);
    }
  }
  ~StopsNoted() { restore(); }
  StopsNoted(const StopsNoted&) = delete;
  StopsNoted& operator=(const StopsNoted&) = delete;

  int stopped() const { return gStopSignal; }
  // The copy is complete: a stop that came too late to cut it ends the
  // process now, as it would have.
  void passOn() {
    if (restore()) {
      const int signal = gStopSignal;
      gStopSignal = 0;
      if (signal != 0) ::raise(signal);
    }
  }

 private:
  struct Shared {
    std::mutex lock;
    int users = 0;
    std::array<struct sigaction, kStopSignals.size()> before{};
  };
  static Shared& shared() {
    static Shared s;
    return s;
  }
  // True when this was the last copy and the handlers are back.
  bool restore() {
    if (restored_) return false;
    restored_ = true;
    std::lock_guard<std::mutex> g(shared().lock);
    if (--shared().users != 0) return false;
    for (size_t i = 0; i < kStopSignals.size(); ++i)
      ::sigaction(kStopSignals[i], &shared().before[i], nullptr);
    return true;
  }

  bool restored_ = false;
};

}  // namespace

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

}  // namespace host
