/*
 * Holds a string in up to two cached forms, UTF-16 units in units_ and platform (Shift-JIS) bytes
 * in platform_. A missing form is made on first demand through the AI Unicode String suite and
 * kept. Each conversion asks the host for the size with a null buffer, then fills a buffer of that
 * size. append keeps the byte form when both strings have it, and otherwise joins units and drops
 * the bytes. empty(), units() and as_Platform() rely on at least one form being held.
 */
#include "IAIUnicodeString.h"

#include <limits>

#include "SDKErrors.h"
#include "SuiteGlobals.h"

namespace ai {
namespace {

// Sizes above ASInt32's maximum, such as 3000000000, throw instead of being truncated into the
// host's length argument.
ASInt32 count32(size_t n) {
  if (n > static_cast<size_t>(std::numeric_limits<ASInt32>::max()))
    throw Error(kHostBadParameterErr);
  return static_cast<ASInt32>(n);
}

const AIUnicodeStringSuite& suite() {
  if (!sAIUnicodeString || !sAIUnicodeString->PlatformToUTF16 || !sAIUnicodeString->UTF16ToPlatform)
    throw Error(kHostSuiteMissingErr);
  return *sAIUnicodeString;
}

std::vector<ASUnicode> toUnits(const std::string& platform) {
  const ASInt32 length = count32(platform.size());
  ASInt32 n = 0;
  sdkCheck(suite().PlatformToUTF16(platform.data(), length, nullptr, 0, &n));
  std::vector<ASUnicode> units(static_cast<size_t>(n));
  sdkCheck(suite().PlatformToUTF16(platform.data(), length, units.data(), n, &n));
  // The vector is shrunk to the count from the filling call, which may be smaller than the size
  // reported first.
  units.resize(static_cast<size_t>(n));
  return units;
}

std::string toPlatform(const std::vector<ASUnicode>& units) {
  const ASInt32 count = count32(units.size());
  ASInt32 n = 0;
  sdkCheck(suite().UTF16ToPlatform(units.data(), count, nullptr, 0, &n));
  std::string platform(static_cast<size_t>(n), '\0');
  sdkCheck(suite().UTF16ToPlatform(units.data(), count, platform.data(), n, &n));
  platform.resize(static_cast<size_t>(n));
  return platform;
}

}  // namespace

// A null pointer gives an empty string whatever count says. The platform form is left empty, to be
// converted later.
UnicodeString::UnicodeString(const ASUnicode* units, size_type count)
    : units_(std::vector<ASUnicode>(units, units + (units ? count : 0))), platform_() {}

const std::vector<ASUnicode>& UnicodeString::units() const {
  // The cache is filled inside a const method, so a first call can throw a conversion error even
  // though the string is not changed.
  if (!units_) units_ = toUnits(*platform_);
  return *units_;
}

const std::string& UnicodeString::as_Platform() const {
  if (!platform_) platform_ = toPlatform(*units_);
  return *platform_;
}

std::string UnicodeString::getInStdString(AICharacterEncoding encoding) const {
  if (encoding != kAIPlatformCharacterEncoding) throw Error(kHostBadParameterErr);
  return as_Platform();
}

UnicodeString& UnicodeString::append(const UnicodeString& str) {
  if (platform_ && str.platform_) {
    // Shift-JIS has no state: platform texts join byte for byte.
    if (units_ && str.units_) {
      // The units are copied first because inserting a vector's own range into itself is not
      // allowed when str is *this.
      std::vector<ASUnicode> more = *str.units_;  // str may be this string
      units_->insert(units_->end(), more.begin(), more.end());
    } else {
      // If either side lacks units, the units are dropped so that units() later converts them
      // again from the joined bytes.
      units_.reset();
    }
    *platform_ += *str.platform_;
    return *this;
  }
  // Both conversions happen before any member changes, so if one throws, this string stays as it
  // was.
  std::vector<ASUnicode> joined = units();
  const std::vector<ASUnicode> more = str.units();
  joined.insert(joined.end(), more.begin(), more.end());
  units_ = std::move(joined);
  platform_.reset();
  return *this;
}

UnicodeString::size_type UnicodeString::utf_16(const ASUnicode*& buffer) const {
  // The first units() call fills the cache, so both calls see the same vector. The buffer stays
  // valid only until this string is next changed.
  buffer = units().data();
  return units().size();
}

UnicodeString::size_type UnicodeString::length() const { return units().size(); }

// This reads whichever form is held without converting, preferring the bytes.
bool UnicodeString::empty() const { return platform_ ? platform_->empty() : units_->empty(); }

}  // namespace ai
