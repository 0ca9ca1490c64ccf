// The platform encoding: every char string crossing the host boundary is
// Windows-31J (the Shift-JIS of Japanese Windows, with the NEC and IBM
// extensions), except that 0x5C is the yen sign both ways, as the Shift-JIS
// of the Mac reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace host::text {

// A character that has no form in the platform encoding, or bytes that are
// not valid in it. what() names the character ("U+20AC (€)") or the bytes and
// their offset; callers put in front of it what held the text.
class EncodingError : public std::runtime_error {
 public:
  EncodingError(const std::string& what, size_t at) : std::runtime_error(what), at_(at) {}
  // Where in the input: a UTF-16 unit index or a byte offset.
  size_t at() const { return at_; }

 private:
  size_t at_;
};

// Nothing is ever replaced: a character without a byte form (€, ü, emoji, an
// unpaired surrogate) and a malformed byte sequence (a lead byte without its
// trail byte, 0x80, 0xA0, 0xFD to 0xFF) throw EncodingError.
std::u16string sjisToUtf16(std::string_view sjis);
std::string utf16ToSjis(std::u16string_view utf16);
// The same for units as the suites receive them.
std::string utf16ToSjis(const uint16_t* units, size_t n);
std::string sjisToUtf8(std::string_view sjis);
std::string utf8ToSjis(std::string_view utf8);

// Whether the bytes are valid platform text: the offset of the first bad
// byte, or npos.
size_t invalidSjisAt(std::string_view sjis) noexcept;

// Platform bytes for a message: what reads as text, and each byte that does
// not as \xNN.
std::string readableSjis(std::string_view sjis);

// How a character is named in messages: "U+20AC (€)"; an unpaired surrogate
// or a control character only by its number.
std::string describeCharacter(char32_t c);

// Ill-formed UTF-8 or UTF-16 becomes U+FFFD here (U+FFFD itself has no
// platform form, so such text is refused on its way to the plug-ins).
std::u16string utf8ToUtf16(std::string_view utf8);
// The offset of the first ill-formed sequence of UTF-8 text, or npos; `what`
// then names it (an encoded surrogate as the character it stands for).
size_t invalidUtf8At(std::string_view utf8, std::string* what = nullptr);
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace host::text
