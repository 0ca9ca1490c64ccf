// Code points out of UTF-16 units, and UTF-8 out of code points: the one
// decoder every reader of the host's UTF-16 text uses, so a surrogate pair is
// read the same way everywhere.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host::text {

// What a surrogate without its partner reads as. Messages and glyph look-ups
// want the unit itself (it has its own name and no glyph); text shown to a
// person wants the replacement character.
enum class Unpaired { AsItself, AsReplacement };

struct CodePoint {
  char32_t value;
  size_t units;  // 1, or 2 for a surrogate pair
};

// The code point that starts at units[i] (i < n). A high surrogate followed by
// a low one within the n units is one code point; any other surrogate is
// unpaired.
template <class Unit>
constexpr CodePoint codePointAt(const Unit* units, size_t n, size_t i, Unpaired unpaired) {
  const char32_t u = static_cast<char16_t>(units[i]);
  if (u >= 0xD800 && u < 0xDC00 && i + 1 < n) {
    const char32_t low = static_cast<char16_t>(units[i + 1]);
    if (low >= 0xDC00 && low < 0xE000) return {0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00), 2};
  }
  if (u >= 0xD800 && u < 0xE000 && unpaired == Unpaired::AsReplacement) return {0xFFFD, 1};
  return {u, 1};
}

constexpr CodePoint codePointAt(std::u16string_view units, size_t i, Unpaired unpaired) {
  return codePointAt(units.data(), units.size(), i, unpaired);
}

// c (at most U+10FFFF) in UTF-8 at the end of out.
inline void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace host::text
