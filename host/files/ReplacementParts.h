// What the ways of writing a file in AtomicFile.h share inside host/files;
// nothing outside the room includes it.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace host::replacement {

// A name no other run picks: random, and taken only when free (O_EXCL or a
// link that fails on an existing name). It carries the target's name so that
// one left by a machine that stopped says whose it was; `shorter` cuts that
// part so that the whole is no longer than the target's own name, for a
// name already as long as the file system takes. (AtomicFile.cpp)
std::string randomName(const std::filesystem::path& target, bool shorter);

// The descriptor a name stands for when it is one of the program's own
// (/dev/stdout, /dev/fd/3, /proc/self/fd/3), or -1. (HeldDescriptor.cpp)
int heldDescriptor(const std::filesystem::path& p);

// The file a write to `requested` means. A symbolic link is followed to the
// file it names (which may not exist yet), so the link itself stays. A link
// the kernel follows to something that has no path (/dev/stdout on a pipe,
// the links of /proc) is kept as it is: it can only be written in place.
// `held` is the descriptor a link leads to when it is one of the program's.
// (ResolveLinks.cpp)
struct Resolved {
  std::filesystem::path path;
  struct stat st {};
  bool exists = false;
  bool tooManyLinks = false;
  int held = -1;
};
Resolved resolveLinks(const std::filesystem::path& requested);

// Whether a DeferredFlush lives. (DeferredFlush.cpp)
bool deferring();
// Notes a file written in `folder` for the later flush. Returns 0, or the
// errno that keeps the folder from being flushed later.
int deferredWrite(const std::filesystem::path& folder);

// While one lives, a stop (TERM, INT, HUP) is noted instead of ending the
// process, so that content on its way (a file updated in place, bytes going
// into a pipe) ends at a known place and the run can say so. A signal the
// process ignores (nohup's SIGHUP) stays ignored. Several may live at once
// (an update in place while a pipe is written): the first installs the
// handlers, the last puts back what was there before, and a stop it noted
// that was not passed on is noted as one that cut content. (StopSignals.cpp)
class StopsNoted {
 public:
  StopsNoted();
  ~StopsNoted();
  StopsNoted(const StopsNoted&) = delete;
  StopsNoted& operator=(const StopsNoted&) = delete;

  // The signal noted, or 0.
  int stopped() const;
  // Waits until `fd` takes more (or fails: the write says why) or a stop
  // comes, however shortly before the wait; returns the errno of a wait
  // that failed, or 0.
  int waitToWrite(int fd) const;
  // Waits at most this long, or until a stop comes.
  void waitForStop(int milliseconds) const;
  // The content is complete: a stop that came too late to cut it ends the
  // process now, as it would have.
  void passOn();

 private:
  // True when this was the last one and the handlers are back.
  bool restore();
  bool restored_ = false;
};
// Notes that a stop cut content: the run says so, then ends by the signal
// (endByStop in AtomicFile.h).
void noteCut(int signal);
// "SIGTERM", "SIGINT" or "SIGHUP".
const char* signalName(int signal);

}  // namespace host::replacement
