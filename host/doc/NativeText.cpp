// Text helpers the native document's writer and readers share.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "../loader/Guard.h"
#include "NativeFormat.h"
#include "NativeInternal.h"
#include "Utf16.h"

namespace host::doc {
namespace native {

using host::text::Justification;

// Accepts only well-formed UTF-8 without C0 or C1 controls, DEL, surrogates or U+FFFE and U+FFFF;
// the writer puts any other text in hex under a NAME-hex attribute instead.
bool plainText(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = s[i];
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7F) return false;
      ++i;
      continue;
    }
    // n counts continuation bytes; leads 0x80 to 0xC1 (a stray continuation byte or an overlong
    // two-byte form) give -1.
    int n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
    // A sequence that would run past the end fails: "\xC3" alone has i + 1 == size.
    if (n < 0 || c > 0xF4 || i + n >= s.size()) return false;
    // Keeps only the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    uint32_t cp = c & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
      unsigned char d = s[i + k];
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Rejects overlong three- and four-byte forms, and F4 90 80 80, which decodes to 0x110000.
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    if (cp >= 0x80 && cp <= 0x9F) return false;
    if (cp == 0xFFFE || cp == 0xFFFF) return false;
    i += n + 1;
  }
  return true;
}

// Unpaired surrogates become U+FFFD, and the characters plainText rejects are dropped here, so the
// result is always displayable.
std::string displayText(std::u16string_view units) {
  std::string out;
  for (size_t i = 0; i < units.size();) {
    const auto [cp, used] = host::text::codePointAt(units, i, host::text::Unpaired::AsReplacement);
    i += used;
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F) || cp == 0xFFFE || cp == 0xFFFF)
      continue;
    host::text::appendUtf8(out, cp);
  }
  return out;
}

std::string num(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

const char* justName(Justification j) {
  switch (j) {
    case Justification::Right:
      return "end";
    case Justification::Center:
      return "middle";
    default:
      return "start";
  }
}

// Gray is an amount of ink, so 0.25 gives 0.75 * 255 = 191.25, rounded to 191, written #bfbfbf;
// other kinds stay #000000.
std::string colorDisplay(const AIColor& c) {
  double r = 0, g = 0, b = 0;
  auto clamp = [](double v) { return std::min(1.0, std::max(0.0, v)); };
  if (c.kind == kGrayColor) {
    r = g = b = 1 - clamp(c.c.g.gray);
  } else if (c.kind == kFourColor) {
    double k = clamp(c.c.f.black);
    r = (1 - clamp(c.c.f.cyan)) * (1 - k);
    g = (1 - clamp(c.c.f.magenta)) * (1 - k);
    b = (1 - clamp(c.c.f.yellow)) * (1 - k);
  }
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(std::lround(r * 255)),
                static_cast<int>(std::lround(g * 255)), static_cast<int>(std::lround(b * 255)));
  return buf;
}

// Values are written unclamped, so the style key keeps the model's exact numbers.
std::string colorModel(const AIColor& c) {
  switch (c.kind) {
    case kGrayColor:
      return "gray:" + num(c.c.g.gray);
    case kFourColor:
      return "cmyk:" + num(c.c.f.cyan) + "," + num(c.c.f.magenta) + "," + num(c.c.f.yellow) + "," +
             num(c.c.f.black);
    default:
      return "none";
  }
}

void bad(const std::string& what) { throw HostError(kHostIOErr, what); }

}  // namespace native

std::string familyOfFont(const std::string& postScriptName) {
  if (postScriptName == "Osaka") return "IPAGothic";
  if (postScriptName == "OCRB-Circle") return "OCR B";
  return postScriptName;
}

// Returns an empty string for an unknown family; the reader then keeps its default font and adds a
// note.
std::string fontOfFamily(const std::string& family) {
  if (family == "IPAGothic" || family == "Osaka") return "Osaka";
  if (family == "OCR B" || family == "OCRB-Circle") return "OCRB-Circle";
  return {};
}

}  // namespace host::doc
