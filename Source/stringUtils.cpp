// Conversions between zero-terminated and length-prefixed strings, in place.
#include <cstring>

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
