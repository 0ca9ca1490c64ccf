// Writing a file so that readers never see half of it: the content goes to a
// private temporary file in the same folder, which replaces the target only
// once it is complete and flushed.
//
// The room's files, one way of writing each; Replacement picks the way for
// the target, so a caller never chooses:
// - ReplaceByRename.cpp: an existing regular file, when its folder lets this
//   user replace it. The complete file, with the old one's attributes, is
//   renamed over it. The usual way.
// - CreateByLink.cpp: a name not taken yet. The nameless temporary file is
//   linked to it in one step (also the way to a name to rename from).
// - UpdateInPlace.cpp: a file this user may write in a folder that will not
//   let them replace it (sticky /tmp, a read-only folder). The complete
//   content is copied into the file itself; only here can a reader see it
//   half-written.
// - HeldDescriptor.cpp: /dev/stdout, /dev/fd/N and the like, written
//   through the program's own descriptor.
// - DeferredFlush.cpp: many new files written by one run (automatic
//   generation saving every line) under a DeferredFlush: they wait for one
//   flush of the file system instead of one each.
// - ResolveLinks.cpp: the file a symbolic link leads to, shared by all.
// - StopSignals.cpp: a stop noted while content goes where a stop would cut
//   it unseen (an update in place, a target written in place).
// - AtomicFile.cpp: the choice among them, the temporary file and the stream
//   a writer is given.
// - RunInputs.cpp: the files the run reads, which no output may replace.
//
// Like the rest of the host (Host.h), the room is used from one thread at a
// time: what it keeps for the process (the run's inputs, the folders waiting
// for the flush, the count of writers noting stops) takes no lock. Only a
// signal handler runs beside a writer, on whichever thread the kernel picks;
// it shares with it a lock-free atomic and a pipe (StopSignals.cpp).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "../loader/Guard.h"
#include "RunInputs.h"

namespace host {

namespace replacement {
class StopsNoted;
}

// Why a file could not be written. `error` is the errno of the failure
// (EISDIR for a folder, EOPNOTSUPP for a socket), so that callers speaking
// another family of codes can map it.
struct WriteError : HostError {
  int error;
  WriteError(const std::string& what, int err) : HostError(kHostIOErr, what), error(err) {}
};

// The title of what the host shows when a file a plug-in asked for cannot be
// written (the plug-in passes on only a code): the file and the reason follow.
inline constexpr const char* kCannotWriteTheFile = "Cannot write the file";

// The new content of one file, on its way. A regular file (or a name not yet
// taken) is written into a temporary file that has no name until commit(), so
// a run killed half-way leaves nothing behind and parallel runs never meet;
// commit() gives it the attributes of the file it replaces (permissions, and
// owner and group as far as this user may set them) and puts it in place in
// one step. A device or a FIFO is written in place (it cannot be replaced);
// a folder or a socket is refused. A symbolic link is written through to the
// file it names and stays a link. Destroyed without commit(), the temporary
// file goes.
//
// A name for one of the program's own descriptors (/dev/stdout, /dev/stderr,
// /dev/fd/N, /proc/self/fd/N) is written through that descriptor, as the
// shell opened it (appending, if so), after what the program has printed.
//
// The shell's `>` decides who may write what: a file this user may not write
// is refused, and one they may write in a folder that does not let them
// replace it (a sticky folder such as /tmp, or one they may not write) is
// updated in place at commit() from the complete content, keeping the file
// itself; only then can a reader see it half-written, or a machine stopping
// during the copy leave it so.
//
// A file the run reads is no target (see RunInputs.h), except a document for
// a document.
class Replacement {
 public:
  // Throws WriteError when the target cannot be written.
  explicit Replacement(const std::filesystem::path& target, FileKind kind = FileKind::Other);
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  int fd() const { return fd_.get(); }
  // Written straight into the target (a device, a FIFO or a descriptor of
  // the program's): no seeking, and what was written stays even without
  // commit().
  bool inPlace() const { return inPlace_; }
  // The file as the user named it, links followed.
  const std::filesystem::path& target() const { return target_; }
  // Writes into a target written in place, counting what went out in
  // `sent`; returns 0, or the errno of the write that failed (EINTR for a
  // stop, see below). Never throws: the C library's stream calls it.
  //
  // Such a target takes its bytes as they come, so a stop (TERM, INT, HUP)
  // would leave its reader with a cut file and no word of it: while the
  // Replacement lives a stop is noted instead, send() goes no further, and
  // commit() throws WriteError naming the target and the bytes that went
  // out; the process then ends by the signal once the run has said so
  // (endByStop). Waiting for a reader (a FIFO's to open it, a pipe's to
  // take more) ends at once with a stop. A stop after the last byte ends
  // the process at commit(), as it would have.
  int send(const char* data, size_t size, size_t& sent);
  // Throws that WriteError when a stop cut the content.
  void failIfStopped() const;
  // Flushes the content and puts it in place; throws WriteError.
  void commit();

 private:
  // An open descriptor, closed when it goes: also when the constructor that
  // opened it throws.
  class Descriptor {
   public:
    Descriptor() = default;
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd = -1);
    // Hands the descriptor over, for a close whose failure matters.
    int release();

   private:
    int fd_ = -1;
  };

  [[noreturn]] void fail(const std::string& what, int err) const;
  bool openHeld(int descriptor);
  void giveAttributes();
  int linkAs(const std::string& name) const;
  void link();
  void syncFolder();
  void updateInPlace();
  void noteStops();
  int openFifo();
  void writeInPlace();

  std::filesystem::path requested_, target_;
  std::string named_;  // the fallback temporary file's name, when it has one
  Descriptor fd_;
  bool inPlace_ = false;
  bool anonymous_ = false;
  bool committed_ = false;
  // What the file being replaced had, when there was one.
  bool existed_ = false;
  unsigned mode_ = 0;
  unsigned owner_ = 0, group_ = 0;
  // The folder will not let the file be replaced: the content is copied into
  // it at commit().
  bool update_ = false;
  // Written in place: stops noted, bytes that went out, the stop that cut them.
  std::unique_ptr<replacement::StopsNoted> stops_;
  // How a write in place waits for its reader: a descriptor that may block
  // (a pipe, a socket, a device) is waited on first and given no more than a
  // pipe takes without blocking; one that does not block is waited on when
  // it takes nothing.
  bool mayBlock_ = false;
  bool nonBlocking_ = false;
  bool socket_ = false;
  uint64_t sent_ = 0;
  int stoppedBy_ = 0;
};

// `body` writes the content to the stream and throws on failure. Throws
// HostError(kHostIOErr) (a WriteError) when the file cannot be written; the
// target is then untouched and no temporary file is left.
void writeFileAtomically(const std::filesystem::path& target,
                         const std::function<void(std::FILE*)>& body,
                         FileKind kind = FileKind::Other);
void writeFileAtomically(const std::filesystem::path& target, std::string_view content,
                         FileKind kind = FileKind::Other);

// While one lives, a file written where none was before is renamed into
// place without waiting for the disk: nothing older is at stake, and one
// flush of the file system for all of them (flushDeferredWrites) costs far
// less than one per file. A file that replaces another is still flushed
// before it does. Whatever writes many files this way flushes them before
// it tells anyone they are saved.
class DeferredFlush {
 public:
  DeferredFlush();
  ~DeferredFlush();
  DeferredFlush(const DeferredFlush&) = delete;
  DeferredFlush& operator=(const DeferredFlush&) = delete;
};

// The stop (SIGTERM, SIGINT, SIGHUP) that cut content the run was writing
// (see Replacement::send and the update in place), or 0.
int stopThatCutAFile();
// Ends the process by the stop that cut content, as the stop would have
// ended it had the host not caught it, so that whoever started the run (a
// shell, which stops only when its child dies of SIGINT) sees the signal.
// Called once the run has said what the stop cut; returns when no stop did.
void endByStop();

// Flushes the file systems holding files written under DeferredFlush since
// the last call. Returns what went wrong, or an empty string; a failure is
// returned once, and a later call speaks only of the files written after.
std::string flushDeferredWrites();
// The same flush for a caller with no one to tell: a failure waits for the
// next flushDeferredWrites().
void flushDeferredWritesForLater();

}  // namespace host
