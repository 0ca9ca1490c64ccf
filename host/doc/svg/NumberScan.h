// Numbers as SVG and CSS write them (a sign, digits with or without a point,
// an exponent), read where they stand inside an attribute's value, with no
// locale and no copy.
#pragma once

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace host::svg::scan {

// Told first by the one comparison nearly every byte fails.
inline bool isSpace(char c) {
  return c <= ' ' && (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f');
}
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Whether a number may begin here.
inline bool startsNumber(char c) { return isDigit(c) || c == '.' || c == '-' || c == '+'; }

inline void skipSpace(std::string_view s, size_t& i) {
  while (i < s.size() && isSpace(s[i])) ++i;
}

// What a number spelled beyond the range of T stands for: its size told from
// its digits and exponent, so that a tiny one is zero (as SVG's grammar reads
// it) and a huge one is infinite.
template <typename T>
T outOfRange(const char* p, const char* end, bool negative) {
  // The value is about 10^(magnitude - 1) before the exponent.
  long magnitude = 0;
  bool seen = false, point = false;
  for (; p < end; ++p) {
    if (*p == '.') {
      if (point) break;
      point = true;
      continue;
    }
    if (!isDigit(*p)) break;
    if (!seen) {
      if (*p == '0') {
        if (point) --magnitude;
        continue;
      }
      seen = true;
    }
    if (!point) ++magnitude;
  }
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool minus = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    long e = 0;
    for (; p < end && isDigit(*p); ++p) e = std::min(e * 10 + (*p - '0'), 100000L);
    magnitude += minus ? -e : e;
  }
  T v = magnitude > 0 ? std::numeric_limits<T>::infinity() : T(0);
  return negative ? -v : v;
}

// The powers of ten that T holds exactly, and the largest whole number
// below which it holds every one.
template <typename T>
struct Exact;
template <>
struct Exact<float> {
  static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                      1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
  static constexpr uint64_t kWhole = uint64_t{1} << 24;
};
template <>
struct Exact<double> {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  static constexpr uint64_t kWhole = uint64_t{1} << 53;
};

// Reads the number that begins at s[i] into `v` and moves i past it; false
// (i unmoved) when no number begins there. A number beyond T's range reads
// as infinite (or as zero when too small), for the caller to refuse where
// the value matters.
template <typename T>
[[gnu::always_inline]] inline bool number(std::string_view s, size_t& i, T& v) {
  const char* p = s.data() + i;
  const char* end = s.data() + s.size();
  bool negative = p < end && *p == '-';
  if (p < end && (*p == '+' || *p == '-')) ++p;
  const char* from = negative ? p - 1 : p;  // from_chars takes no plus sign
  // The digits as one whole number, and how many stand after the point.
  uint64_t whole = 0;
  auto digitsFrom = [&](const char* q) {
    for (; q < end; ++q) {
      unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
      if (digit > 9) break;
      whole = whole * 10 + digit;
    }
    return q;
  };
  const char* q = digitsFrom(p);
  ptrdiff_t digits = q - p, after = 0;
  if (q < end && *q == '.') {
    const char* point = q + 1;
    q = digitsFrom(point);
    after = q - point;
    digits += after;
  }
  // This also keeps out what from_chars takes and SVG does not (inf, nan).
  if (digits == 0) return false;
  // Most numbers written are short decimals: a whole number and a power of
  // ten that T holds exactly give the correctly rounded quotient in one
  // division (where T's arithmetic is T's own width), as from_chars would.
  if (FLT_EVAL_METHOD == 0 && digits <= 19 && whole <= Exact<T>::kWhole &&
      after < static_cast<ptrdiff_t>(std::size(Exact<T>::kPowers)) &&
      !(q < end && (*q == 'e' || *q == 'E'))) {
    T x = static_cast<T>(whole) / Exact<T>::kPowers[after];
    v = negative ? -x : x;
    i = static_cast<size_t>(q - s.data());
    return true;
  }
  auto r = std::from_chars(from, end, v);
  if (r.ec == std::errc::result_out_of_range) {
    if constexpr (std::is_same_v<T, float>) {
      // A double rounded once more: subnormal floats come this way, and
      // only they (what rounds beyond the largest float is infinite).
      double d = 0;
      if (std::from_chars(from, end, d).ec == std::errc() &&
          std::fabs(d) <= std::numeric_limits<float>::max())
        v = static_cast<float>(d);
      else
        v = outOfRange<float>(p, end, negative);
    } else {
      v = outOfRange<T>(p, end, negative);
    }
  } else if (r.ec != std::errc()) {
    return false;
  }
  i = static_cast<size_t>(r.ptr - s.data());
  return true;
}

}  // namespace host::svg::scan
