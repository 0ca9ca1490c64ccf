// ai::FilePath: a POSIX path, kept in Unicode. Separators are '/'; repeated
// separators and a trailing one are dropped, nothing else is interpreted.
#pragma once

#include <vector>

#include "ASTypes.h"
#include "IAIUnicodeString.h"

namespace ai {

class FilePath {
 public:
  FilePath() = default;
  // Throws ai::Error when platform text in it cannot be converted.
  explicit FilePath(const UnicodeString& path);

  UnicodeString GetFullPath() const;
  // The containing folder: "/a/b" for "/a/b/c", "/" for "/a" and for "/", "."
  // for a name without a folder.
  FilePath GetParent() const;
  // The last part ("c" for "/a/b/c"); empty for "/".
  UnicodeString GetFileName() const;
  bool IsEmpty() const { return path_.empty(); }

 private:
  std::vector<ASUnicode> path_;
};

}  // namespace ai
