// A user's stop (kill, Ctrl-C, a closed terminal) noted while content goes
// where a stop would leave it cut at no point anyone could tell.
#include <signal.h>

#include <array>
#include <csignal>
#include <mutex>

#include "ReplacementParts.h"

namespace host::replacement {

namespace {

// The signals a user sends to stop a run. Anywhere else a stop leaves no
// file half-written.
constexpr std::array<int, 3> kStopSignals = {SIGTERM, SIGINT, SIGHUP};
volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void noteStop(int signal) { gStopSignal = signal; }

struct Shared {
  std::mutex lock;
  int users = 0;
  std::array<struct sigaction, kStopSignals.size()> before{};
};

Shared& shared() {
  static Shared s;
  return s;
}

}  // namespace

const char* signalName(int signal) {
  return signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP";
}

StopsNoted::StopsNoted() {
  std::lock_guard<std::mutex> g(shared().lock);
  if (shared().users++ != 0) return;
  gStopSignal = 0;
  struct sigaction note {};
  note.sa_handler = noteStop;
  sigemptyset(&note.sa_mask);
  note.sa_flags = 0;  // no restart: a blocked call returns and the writer sees the stop
  for (size_t i = 0; i < kStopSignals.size(); ++i) {
    ::sigaction(kStopSignals[i], nullptr, &shared().before[i]);
    if (shared().before[i].sa_handler != SIG_IGN) ::sigaction(kStopSignals[i], &note, nullptr);
  }
}

StopsNoted::~StopsNoted() { restore(); }

int StopsNoted::stopped() const { return gStopSignal; }

void StopsNoted::passOn() {
  if (restore()) {
    const int signal = gStopSignal;
    gStopSignal = 0;
    if (signal != 0) ::raise(signal);
  }
}

bool StopsNoted::restore() {
  if (restored_) return false;
  restored_ = true;
  std::lock_guard<std::mutex> g(shared().lock);
  if (--shared().users != 0) return false;
  for (size_t i = 0; i < kStopSignals.size(); ++i)
    ::sigaction(kStopSignals[i], &shared().before[i], nullptr);
  return true;
}

}  // namespace host::replacement
