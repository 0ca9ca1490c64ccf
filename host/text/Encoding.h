// The platform encoding: every char string crossing the host boundary is
// Shift-JIS in which 0x5C is the yen sign (glibc's "SHIFT_JIS", not CP932).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host::text {

// Characters that have no Shift-JIS form become one '?' each (a surrogate pair
// included); malformed Shift-JIS bytes and ill-formed UTF-8 or UTF-16 become
// U+FFFD. Bad input never throws.
std::u16string sjisToUtf16(std::string_view sjis);
std::string utf16ToSjis(std::u16string_view utf16);
// The same for units as the suites receive them.
std::string utf16ToSjis(const uint16_t* units, size_t n);
std::string sjisToUtf8(std::string_view sjis);
std::string utf8ToSjis(std::string_view utf8);
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace host::text
