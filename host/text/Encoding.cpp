#include "Encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace host::text {
namespace {

// One converter per direction, made on first use. iconv keeps state between
// calls, so each conversion resets it first.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts in, handing the output to `put(const char*, size_t)` in whole
  // characters; on a byte sequence it cannot take, puts `bad` (already in
  // the target encoding) and skips as many input bytes as `skip` says for
  // the rest of the input at that point.
  template <class Skip, class Put>
  void run(std::string_view in, std::string_view bad, Skip skip, Put put) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buf[4096];
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    while (left > 0) {
      char* dst = buf;
      size_t room = sizeof buf;
      size_t r = iconv(cd_, &src, &left, &dst, &room);
      put(buf, dst - buf);
      if (r == static_cast<size_t>(-1)) {
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (truncated sequence): replace and move on.
        put(bad.data(), bad.size());
        size_t n = std::min(skip(std::string_view(src, left)), left);
        src += n;
        left -= n;
      }
    }
    char* dst = buf;
    size_t room = sizeof buf;
    iconv(cd_, nullptr, nullptr, &dst, &room);
    put(buf, dst - buf);
  }

 private:
  iconv_t cd_;
};

Converter& sjisToU16() {
  thread_local Converter c("UTF-16LE", "SHIFT_JIS");
  return c;
}
Converter& u16ToSjis() {
  thread_local Converter c("SHIFT_JIS", "UTF-16LE");
  return c;
}

// Bytes that are whole characters by themselves and read the same in both
// directions: ASCII but for the two places where JIS X 0201 differs from it
// (0x5C is the yen sign, 0x7E the overline), and the half-width katakana.
// Most platform text is only these, and they need no converter.
bool singleByte(unsigned char b, char16_t& unit) {
  if (b < 0x80 && b != 0x5C && b != 0x7E) {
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
  if (unit < 0x80 && unit != 0x5C && unit != 0x7E) {
    b = static_cast<char>(unit);
    return true;
  }
  if (unit >= 0xFF61 && unit <= 0xFF9F) {
    b = static_cast<char>(0xA1 + (unit - 0xFF61));
    return true;
  }
  return false;
}

template <class Unit>
std::string toSjis(const Unit* units, size_t n) {
  std::string out;
  out.reserve(n);
  size_t i = 0;
  for (char b; i < n && singleByte(static_cast<char16_t>(units[i]), b); ++i) out.push_back(b);
  if (i == n) return out;
  // The rest through the converter, from the first character it must judge.
  std::string le((n - i) * 2, '\0');
  for (size_t k = i; k < n; ++k) {
    le[2 * (k - i)] = static_cast<char>(units[k] & 0xFF);
    le[2 * (k - i) + 1] = static_cast<char>(units[k] >> 8);
  }
  // A character outside Shift-JIS becomes one '?', also when it takes a
  // surrogate pair; an unpaired surrogate becomes one '?' as well.
  u16ToSjis().run(
      le, "?",
      [](std::string_view rest) {
        auto unit = [&](size_t i) {
          return static_cast<unsigned>(static_cast<unsigned char>(rest[i]) |
                                       (static_cast<unsigned char>(rest[i + 1]) << 8));
        };
        if (rest.size() >= 4 && unit(0) >= 0xD800 && unit(0) < 0xDC00 && unit(2) >= 0xDC00 &&
            unit(2) < 0xE000)
          return size_t{4};
        return size_t{2};
      },
      [&](const char* p, size_t k) { out.append(p, k); });
  return out;
}

}  // namespace

std::u16string sjisToUtf16(std::string_view sjis) {
  std::u16string out;
  out.reserve(sjis.size());  // a character takes one unit and at least one byte
  size_t i = 0;
  for (char16_t u; i < sjis.size() && singleByte(static_cast<unsigned char>(sjis[i]), u); ++i)
    out.push_back(u);
  if (i == sjis.size()) return out;
  // The rest through the converter, from the first byte it must judge.
  static const std::string replacement("\xFD\xFF", 2);  // U+FFFD little-endian
  // Skipping one byte lets a valid character that follows a stray lead byte
  // through (0x82 0x41 reads as U+FFFD 'A').
  sjisToU16().run(
      sjis.substr(i), replacement, [](std::string_view) { return size_t{1}; },
      [&](const char* p, size_t n) {
        for (size_t k = 0; k + 1 < n; k += 2)
          out.push_back(static_cast<char16_t>(static_cast<unsigned char>(p[k]) |
                                              (static_cast<unsigned char>(p[k + 1]) << 8)));
      });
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

std::string utf16ToUtf8(std::u16string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::string sjisToUtf8(std::string_view sjis) { return utf16ToUtf8(sjisToUtf16(sjis)); }
std::string utf8ToSjis(std::string_view utf8) { return utf16ToSjis(utf8ToUtf16(utf8)); }

}  // namespace host::text
