#include "IAIFilePath.h"

#include <algorithm>

namespace ai {
namespace {
constexpr ASUnicode kSlash = u'/';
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
    size_t at = static_cast<size_t>(path_.rend() - slash) - 1;  // index of the last '/'
    parent.path_.assign(path_.begin(), path_.begin() + std::max<size_t>(at, 1));
  }
  return parent;
}

UnicodeString FilePath::GetFileName() const {
  auto slash = std::find(path_.rbegin(), path_.rend(), kSlash);
  size_t from = slash == path_.rend() ? 0 : static_cast<size_t>(path_.rend() - slash);
  return UnicodeString(path_.data() + from, path_.size() - from);
}

}  // namespace ai
