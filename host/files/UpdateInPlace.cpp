// Updating a file in place, for a file this user may write in a folder that
// will not let them replace it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "ReplacementParts.h"

namespace host {

using replacement::signalName;
using replacement::StopsNoted;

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
    replacement::noteCut(signal);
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
