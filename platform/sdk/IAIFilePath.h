// ai::FilePath: a POSIX path, kept in Unicode. Separators are '/'; repeated
// separators and a trailing one are dropped, nothing else is interpreted.
#pragma once

#include <vector>

#include "AIFilePath.h"
#include "ASTypes.h"
#include "IAIUnicodeString.h"

namespace ai {

class FilePath {
 public:
  FilePath() = default;
  // Throws ai::Error when platform text in it cannot be converted.
  explicit FilePath(const UnicodeString& path);
  // The path the host gives the file spec; throws ai::Error with the
  // File Manager's code for an unknown folder or a name that cannot be one.
  explicit FilePath(const SPPlatformFileSpecification& spec);

  UnicodeString GetFullPath() const;
  // The containing folder: "/a/b" for "/a/b/c", "/" for "/a" and for "/", "."
  // for a name without a folder.
  FilePath GetParent() const;
  // The last part ("c" for "/a/b/c"); empty for "/".
  UnicodeString GetFileName() const;
  bool IsEmpty() const { return path_.empty(); }
  // A reference to the object; throws ai::Error (kFSNotFoundErr ...) when it
  // does not exist.
  bool GetAsFSRef(FSRef& ref) const;
  // Its file spec; throws ai::Error when the name does not fit one.
  void GetAsSPPlatformFileSpec(SPPlatformFileSpecification& spec) const;

 private:
  std::vector<ASUnicode> path_;
};

// The AI User suite's choose-folder dialog: 0 and the folder in `folder`,
// kCanceledErr when the user cancelled (folder unchanged), or another code.
ASErr GetDirectoryDialog(const char* title, FilePath& folder);

}  // namespace ai
