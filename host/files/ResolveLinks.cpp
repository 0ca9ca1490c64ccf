// Following symbolic links to the file a write means.
#include <sys/stat.h>

#include <system_error>

#include "ReplacementParts.h"

namespace host::replacement {

namespace fs = std::filesystem;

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

}  // namespace host::replacement
