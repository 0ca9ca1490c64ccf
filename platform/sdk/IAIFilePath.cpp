/*
 * Keeps a path as UTF-16 units, normalised once in the Unicode constructor, and offers the AI User
 * folder dialog. Conversion to and from file specs and FSRefs goes through files(), and every host
 * result is passed to sdkCheck. GetParent and GetFileName work only on the stored units, splitting
 * at the last '/'.
 */
#include "IAIFilePath.h"

#include <algorithm>

#include "SDKErrors.h"
#include "SuiteGlobals.h"

namespace ai {
namespace {
constexpr ASUnicode kSlash = u'/';
// This is the size of the dialog's buffer, in UTF-16 units.
constexpr ASInt32 kMaxPath = 4096;

// PathFromSpec is the only entry tested; RefFromPath and SpecFromPath are called without their own
// test.
const AIFilePathSuite& files() {
  if (!sAIFilePath || !sAIFilePath->PathFromSpec) throw Error(kHostSuiteMissingErr);
  return *sAIFilePath;
}
}  // namespace

FilePath::FilePath(const SPPlatformFileSpecification& spec) {
  ASInt32 n = 0;
  // The first call, with a null buffer of size 0, only asks for the length; the second call fills
  // a vector of that length. The result is then rebuilt through the Unicode constructor, so it
  // gets the same normalisation.
  sdkCheck(files().PathFromSpec(&spec, nullptr, 0, &n));
  std::vector<ASUnicode> units(static_cast<size_t>(n));
  sdkCheck(files().PathFromSpec(&spec, units.data(), n, &n));
  *this = FilePath(UnicodeString(units.data(), units.size()));
}

bool FilePath::GetAsFSRef(FSRef& ref) const {
  sdkCheck(files().RefFromPath(path_.data(), static_cast<ASInt32>(path_.size()), &ref));
  return true;
}

void FilePath::GetAsSPPlatformFileSpec(SPPlatformFileSpecification& spec) const {
  sdkCheck(files().SpecFromPath(path_.data(), static_cast<ASInt32>(path_.size()), &spec));
}

ASErr GetDirectoryDialog(const char* title, FilePath& folder) {
  if (!sAIUser || !sAIUser->GetDirectoryDialog) return kHostSuiteMissingErr;
  // Failures are turned into codes because this function reports through ASErr. An ai::Error gives
  // its own code, and anything else, such as a failed allocation, gives kOutOfMemoryErr.
  try {
    std::vector<ASUnicode> units(kMaxPath);
    ASInt32 n = 0;
    if (ASErr e = sAIUser->GetDirectoryDialog(title, units.data(), kMaxPath, &n)) return e;
    folder = FilePath(UnicodeString(units.data(), static_cast<size_t>(n)));
    return kNoErr;
  } catch (const Error& e) {
    return e.code;
  } catch (...) {
    return kOutOfMemoryErr;
  }
}

FilePath::FilePath(const UnicodeString& path) {
  const ASUnicode* units = nullptr;
  size_t n = path.utf_16(units);
  for (size_t i = 0; i < n; ++i)
    if (units[i] != kSlash || path_.empty() || path_.back() != kSlash) path_.push_back(units[i]);
  if (path_.size() > 1 && path_.back() == kSlash) path_.pop_back();
}

UnicodeString FilePath::GetFullPath() const { return UnicodeString(path_.data(), path_.size()); }

FilePath FilePath::GetParent() const {
  FilePath parent;
  auto slash = std::find(path_.rbegin(), path_.rend(), kSlash);
  if (path_.empty()) return parent;
  if (slash == path_.rend()) {
    parent.path_ = {u'.'};
  } else {
    // For "/a/b/c", at is 4 and the parent is "/a/b". For "/a", at is 0, and max(at, 1) keeps "/".
    size_t at = static_cast<size_t>(path_.rend() - slash) - 1;  // index of the last '/'
    parent.path_.assign(path_.begin(), path_.begin() + std::max<size_t>(at, 1));
  }
  return parent;
}

UnicodeString FilePath::GetFileName() const {
  auto slash = std::find(path_.rbegin(), path_.rend(), kSlash);
  // This starts one past the last slash, so "/" gives from 1 and an empty name, and "c" gives the
  // whole name.
  size_t from = slash == path_.rend() ? 0 : static_cast<size_t>(path_.rend() - slash);
  return UnicodeString(path_.data() + from, path_.size() - from);
}

}  // namespace ai
