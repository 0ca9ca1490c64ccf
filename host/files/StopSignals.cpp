// A user's stop (kill, Ctrl-C, a closed terminal) noted while content goes
// where a stop would leave it cut at no point anyone could tell.
//
// The handler runs on whichever thread the kernel picks: it shares with the
// writer only a lock-free atomic and a pipe (the self-pipe), both safe to
// touch from a signal handler. A writer that is about to wait (for a pipe's
// reader to take more, for a FIFO's reader to come) waits on that pipe as
// well, so a stop that comes just before the wait ends it at once.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

#include "AtomicFile.h"
#include "ReplacementParts.h"

namespace host {

namespace replacement {

namespace {

// The signals a user sends to stop a run. Anywhere else a stop leaves no
// file half-written.
constexpr std::array<int, 3> kStopSignals = {SIGTERM, SIGINT, SIGHUP};

static_assert(std::atomic<int>::is_always_lock_free,
              "a signal handler may only use what needs no lock");
std::atomic<int> gStopSignal{0};
// The stop that cut content, which the process ends by once the run has
// said so (endByStop).
std::atomic<int> gCutBy{0};
// The self-pipe: the handler writes a byte into it, a wait polls it.
std::atomic<int> gWakeWrite{-1};
int gWakeRead = -1;

extern "C" void noteStop(int signal) {
  const int saved = errno;
  gStopSignal.store(signal);
  if (const int fd = gWakeWrite.load(); fd >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
  }
  errno = saved;
}

// Nested StopsNoted (an update in place while a pipe is written) share one
// set of handlers: the first installs them, the last puts back what was
// there before.
struct Installed {
  int users = 0;
  std::array<struct sigaction, kStopSignals.size()> before{};
} gInstalled;

void makeWakePipe() {
  if (gWakeRead < 0) {
    int ends[2];
    if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
    gWakeRead = ends[0];
    gWakeWrite.store(ends[1]);
  }
  char drain[64];
  while (::read(gWakeRead, drain, sizeof drain) > 0) {
  }
}

}  // namespace

const char* signalName(int signal) {
  return signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP";
}

void noteCut(int signal) { gCutBy.store(signal); }

StopsNoted::StopsNoted() {
  if (gInstalled.users++ != 0) return;
  gStopSignal.store(0);
  makeWakePipe();
  struct sigaction note {};
  note.sa_handler = noteStop;
  sigemptyset(&note.sa_mask);
  note.sa_flags = 0;  // no restart: a blocked call returns and the writer sees the stop
  for (size_t i = 0; i < kStopSignals.size(); ++i) {
    ::sigaction(kStopSignals[i], nullptr, &gInstalled.before[i]);
    if (gInstalled.before[i].sa_handler != SIG_IGN) ::sigaction(kStopSignals[i], &note, nullptr);
  }
}

StopsNoted::~StopsNoted() {
  // A stop no writer looked for (the content failed for another reason
  // first) still ends the process once the run has said how it failed.
  if (restore())
    if (const int signal = gStopSignal.exchange(0)) noteCut(signal);
}

int StopsNoted::stopped() const { return gStopSignal.load(); }

int StopsNoted::waitToWrite(int fd) const {
  // Without a self-pipe, a stop is looked for every few milliseconds.
  pollfd p[2] = {{fd, POLLOUT, 0}, {gWakeRead, POLLIN, 0}};
  while (!stopped()) {
    const int n = ::poll(p, 2, gWakeRead >= 0 ? -1 : 10);
    if (n < 0 && errno != EINTR) return errno;
    // Room, or the end of the reader (the write says which).
    if (n > 0 && p[0].revents) return 0;
  }
  return 0;
}

void StopsNoted::waitForStop(int milliseconds) const {
  pollfd p{gWakeRead, POLLIN, 0};
  if (!stopped()) ::poll(&p, 1, gWakeRead >= 0 ? milliseconds : std::min(milliseconds, 10));
}

void StopsNoted::passOn() {
  if (restore()) {
    const int signal = gStopSignal.exchange(0);
    if (signal != 0) ::raise(signal);
  }
}

bool StopsNoted::restore() {
  if (restored_) return false;
  restored_ = true;
  if (--gInstalled.users != 0) return false;
  for (size_t i = 0; i < kStopSignals.size(); ++i)
    ::sigaction(kStopSignals[i], &gInstalled.before[i], nullptr);
  return true;
}

}  // namespace replacement

int stopThatCutAFile() { return replacement::gCutBy.load(); }

void endByStop() {
  const int signal = replacement::gCutBy.load();
  if (signal == 0) return;
  // As the stop would have ended the process had the host not caught it:
  // a shell around the program then stops too (it goes on after a child
  // that merely failed).
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
}

}  // namespace host
