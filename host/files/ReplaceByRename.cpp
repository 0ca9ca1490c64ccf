// Replacing a file by renaming a complete one of our own over it.
#include <cerrno>
#include <string>

#include <unistd.h>

#include "AtomicFile.h"
#include "ReplacementParts.h"

namespace host {

using namespace replacement;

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

}  // namespace host
