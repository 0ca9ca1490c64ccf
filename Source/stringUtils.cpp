// Conversions between zero-terminated and length-prefixed strings, and byte
// replacement in Shift-JIS text, in place.
#include <cstring>

#include "BarTags.h"
#include "Plugin.h"

unsigned char* SUctopstr(char* s) {
  size_t n = std::strlen(s);
  if (n > 255) return nullptr;
  std::memmove(s + 1, s, n);
  s[0] = static_cast<char>(n);
  return reinterpret_cast<unsigned char*>(s);
}

char* SUptocstr(unsigned char* s) {
  size_t n = s[0];
  std::memmove(s, s + 1, n);
  s[n] = '\0';
  return reinterpret_cast<char*>(s);
}

unsigned char* SUpstrcpy(unsigned char* dst, const unsigned char* src) {
  std::memmove(dst, src, static_cast<size_t>(src[0]) + 1);
  return dst;
}

bool strrep(char* string, char from, char to) {
  const size_t n = std::strlen(string);
  bool replaced = false;
  for (size_t i = 0; i < n; ++i) {
    // Only a two-byte character has a second byte to step over; a half-width
    // kana is one byte, and the byte after it is a character of its own.
    if (IsShiftJISLeadByte(static_cast<unsigned char>(string[i]))) {
      ++i;
      continue;
    }
    if (string[i] == from) {
      string[i] = to;
      replaced = true;
    }
  }
  return replaced;
}
