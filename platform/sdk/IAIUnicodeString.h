// ai::UnicodeString: text in the host's Unicode form, built from and read back
// into the platform encoding.
#pragma once

#include <string>

#include "ASTypes.h"

namespace ai {

class UnicodeString {
 public:
  UnicodeString() = default;
  // From platform-encoded (Shift-JIS) bytes.
  explicit UnicodeString(const char* platformText) : platform_(platformText ? platformText : "") {}
  explicit UnicodeString(const std::string& platformText) : platform_(platformText) {}

  // The text in the platform encoding.
  const std::string& as_Platform() const { return platform_; }
  bool empty() const { return platform_.empty(); }

 private:
  std::string platform_;
};

}  // namespace ai
