// Giving the nameless temporary file a name in one step: the target's, for a
// new file, or a random one to rename from.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "AtomicFile.h"

namespace host {

int Replacement::linkAs(const std::string& name) const {
  // Naming the descriptor itself spares a walk through /proc, where the
  // process may (root may); whether it may is learnt once.
  static bool byDescriptor = true;
  if (byDescriptor) {
    if (::linkat(fd_.get(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (errno != ENOENT && errno != EPERM && errno != EINVAL) return errno;
    byDescriptor = false;
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  return errno;
}

}  // namespace host
