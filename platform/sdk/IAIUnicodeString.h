// ai::UnicodeString: text in the host's Unicode form (UTF-16), built from and
// read back into the platform encoding (Shift-JIS). Conversions go through the
// AI Unicode String suite and throw ai::Error with its code when they fail;
// a string keeps the form it was made from, so platform text that is only
// passed on is never converted.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ASTypes.h"

enum AICharacterEncoding {
  kAIPlatformCharacterEncoding = 0,  // Shift-JIS, 0x5C the yen sign
};

namespace ai {

class UnicodeString {
 public:
  typedef size_t size_type;

  UnicodeString() = default;
  // From platform-encoded (Shift-JIS) bytes.
  explicit UnicodeString(const char* platformText)
      : platform_(std::string(platformText ? platformText : "")) {}
  explicit UnicodeString(const std::string& platformText) : platform_(platformText) {}
  // From `count` UTF-16 units (as a text range's GetContents gives them).
  UnicodeString(const ASUnicode* units, size_type count);

  // The text in the platform encoding; a line break stays a CR.
  const std::string& as_Platform() const;
  std::string getInStdString(AICharacterEncoding encoding) const;

  UnicodeString& append(const UnicodeString& str);
  // Points buffer at the UTF-16 units (valid until the string changes or
  // goes) and returns their number.
  size_type utf_16(const ASUnicode*& buffer) const;
  // The number of UTF-16 units.
  size_type length() const;
  bool empty() const;

 private:
  const std::vector<ASUnicode>& units() const;

  // At least one is present; the other is made on demand.
  mutable std::optional<std::vector<ASUnicode>> units_;
  mutable std::optional<std::string> platform_ = std::string();
};

}  // namespace ai
