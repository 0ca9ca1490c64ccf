#include "Encoding.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "Utf16.h"

namespace host::text {
namespace {

// Bytes that are whole characters by themselves and read the same in both
// directions: ASCII but for 0x5C, the yen sign as on the Mac (NW-7 and the
// ISBN price line draw it), and the half-width katakana.
// Most platform text is only these, and they need no table.
bool singleByte(unsigned char b, char16_t& unit) {
  if (b < 0x80 && b != 0x5C) {
    unit = b;
    return true;
  }
  if (b >= 0xA1 && b <= 0xDF) {
    unit = static_cast<char16_t>(0xFF61 + (b - 0xA1));
    return true;
  }
  return false;
}

bool singleByte(char16_t unit, char& b) {
  if (unit < 0x80 && unit != 0x5C) {
    b = static_cast<char>(unit);
    return true;
  }
  if (unit >= 0xFF61 && unit <= 0xFF9F) {
    b = static_cast<char>(0xA1 + (unit - 0xFF61));
    return true;
  }
  return false;
}

bool leadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

constexpr uint16_t kNoForm = 0xFFFF;  // no code ends in the byte 0xFF

// Both directions as tables over the 16-bit range (decode: lead << 8 | trail
// to the character, 0 where none; encode: the character to one byte or
// lead << 8 | trail, kNoForm where none), made when the program is built from
// the C library's Japanese converters (host/tools/MakeSjisTables.cpp says
// how), so that no run spends its start converting every code.
struct Tables {
  std::array<char16_t, 0x10000> decode;
  std::array<uint16_t, 0x10000> encode;
};

#include "SjisTables.inc"

const Tables& tables() { return kSjisTables; }

std::string hexByte(unsigned char b) {
  char s[8];
  std::snprintf(s, sizeof s, "0x%02X", b);
  return s;
}

[[noreturn]] void throwBadBytes(std::string_view s, size_t i) {
  const unsigned char b = s[i];
  std::string what;
  if (!leadByte(b))
    what = "the byte " + hexByte(b) + " (byte " + std::to_string(i + 1) + ") is no character";
  else if (i + 1 == s.size())
    what = "the lead byte " + hexByte(b) + " (byte " + std::to_string(i + 1) +
           ") ends the text without its second byte";
  else
    what = "the bytes " + hexByte(b) + " " + hexByte(static_cast<unsigned char>(s[i + 1])) +
           " (byte " + std::to_string(i + 1) + ") are no character";
  throw EncodingError(what + " of the platform encoding (Windows-31J)", i);
}

template <class Unit>
[[noreturn]] void throwNoForm(const Unit* units, size_t n, size_t i) {
  const char32_t c = codePointAt(units, n, i, Unpaired::AsItself).value;
  throw EncodingError(describeCharacter(c) + " has no form in the platform encoding (Windows-31J)",
                      i);
}

template <class Unit>
std::string toSjis(const Unit* units, size_t n) {
  std::string out;
  out.reserve(n);
  size_t i = 0;
  for (char b; i < n && singleByte(static_cast<char16_t>(units[i]), b); ++i) out.push_back(b);
  if (i == n) return out;
  const Tables& t = tables();
  for (; i < n; ++i) {
    const uint16_t code = t.encode[static_cast<char16_t>(units[i])];
    if (code == kNoForm) throwNoForm(units, n, i);
    if (code >= 0x100) out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
  }
  return out;
}

// Reads s from i on, handing each unit to put; throws at the first bad byte.
template <class Put>
void fromSjis(std::string_view s, size_t i, Put put) {
  const Tables& t = tables();
  while (i < s.size()) {
    const unsigned char b = s[i];
    char16_t u;
    if (singleByte(b, u)) {
      put(u);
      ++i;
    } else if (b == 0x5C) {
      put(u'\u00A5');
      ++i;
    } else if (leadByte(b) && i + 1 < s.size() &&
               (u = t.decode[b << 8 | static_cast<unsigned char>(s[i + 1])]) != 0) {
      put(u);
      i += 2;
    } else {
      throwBadBytes(s, i);
    }
  }
}

}  // namespace

std::string describeCharacter(char32_t c) {
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c));
  if (c >= 0xD800 && c < 0xE000) return std::string(number) + " (an unpaired surrogate)";
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return std::string(number) + " (a control character)";
  std::u16string one;
  if (c >= 0x10000) {
    one += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    one += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  } else {
    one += static_cast<char16_t>(c);
  }
  return std::string(number) + " (" + utf16ToUtf8(one) + ")";
}

std::u16string sjisToUtf16(std::string_view sjis) {
  std::u16string out;
  out.reserve(sjis.size());  // a character takes one unit and at least one byte
  size_t i = 0;
  for (char16_t u; i < sjis.size() && singleByte(static_cast<unsigned char>(sjis[i]), u); ++i)
    out.push_back(u);
  if (i < sjis.size()) fromSjis(sjis, i, [&](char16_t u) { out.push_back(u); });
  return out;
}

size_t invalidSjisAt(std::string_view sjis) noexcept {
  try {
    fromSjis(sjis, 0, [](char16_t) {});
    return std::string_view::npos;
  } catch (const EncodingError& e) {
    return e.at();
  } catch (...) {
    return 0;  // no tables: nothing can be read
  }
}

std::string readableSjis(std::string_view sjis) {
  std::string out;
  for (size_t i = 0; i < sjis.size();) {
    size_t bad = invalidSjisAt(sjis.substr(i));
    if (bad == std::string_view::npos) bad = sjis.size() - i;
    out += sjisToUtf8(sjis.substr(i, bad));
    i += bad;
    if (i < sjis.size()) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(sjis[i]));
      out += hex;
      ++i;
    }
  }
  return out;
}

std::string utf16ToSjis(std::u16string_view utf16) { return toSjis(utf16.data(), utf16.size()); }

std::string utf16ToSjis(const uint16_t* units, size_t n) { return toSjis(units, n); }

std::u16string utf8ToUtf16(std::string_view s) {
  // Each ill-formed sequence (bad lead byte, missing continuation, overlong
  // form, encoded surrogate, beyond U+10FFFF) becomes one U+FFFD and decoding
  // resumes at the next byte that could start a character.
  std::u16string out;
  out.reserve(s.size());  // never more units than bytes
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = s[i];
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    size_t len;
    char32_t cp, min;
    if ((c >> 5) == 0x6) {
      len = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c >> 4) == 0xE) {
      len = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c >> 3) == 0x1E) {
      len = 4, cp = c & 0x07, min = 0x10000;
    } else {
      out.push_back(u'\xFFFD');
      ++i;
      continue;
    }
    size_t k = 1;
    for (; k < len && i + k < s.size(); ++k) {
      unsigned char cc = s[i + k];
      if ((cc >> 6) != 0x2) break;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (k < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
      out.push_back(u'\xFFFD');
      i += std::max<size_t>(k, 1);
      continue;
    }
    i += len;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

size_t invalidUtf8At(std::string_view s, std::string* what) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len = 0;
    char32_t cp = 0, min = 0;
    if ((c >> 5) == 0x6)
      len = 2, cp = c & 0x1F, min = 0x80;
    else if ((c >> 4) == 0xE)
      len = 3, cp = c & 0x0F, min = 0x800;
    else if ((c >> 3) == 0x1E)
      len = 4, cp = c & 0x07, min = 0x10000;
    size_t k = 1;
    for (; len && k < len && i + k < s.size(); ++k) {
      const unsigned char cc = s[i + k];
      if ((cc >> 6) != 0x2) break;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (len && k == len && cp >= min && cp >= 0xD800 && cp < 0xE000) {
      if (what) *what = describeCharacter(cp);
      return i;
    }
    if (!len || k < len || cp < min || cp > 0x10FFFF) {
      if (what) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        *what = std::string("the byte ") + hex + ", which is no UTF-8";
      }
      return i;
    }
    i += len;
  }
  return std::string_view::npos;
}

std::string utf16ToUtf8(std::u16string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const CodePoint c = codePointAt(s, i, Unpaired::AsReplacement);
    appendUtf8(out, c.value);
    i += c.units;
  }
  return out;
}

std::string sjisToUtf8(std::string_view sjis) { return utf16ToUtf8(sjisToUtf16(sjis)); }
std::string utf8ToSjis(std::string_view utf8) { return utf16ToSjis(utf8ToUtf16(utf8)); }

}  // namespace host::text
