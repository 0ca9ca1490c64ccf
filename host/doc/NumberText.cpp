#include "NumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace host::doc {

namespace {

// The integer nearest x (half to even) for 0 <= x < 2^52, without a call to
// the maths library: adding 2^52 leaves no fraction bits.
double nearestInteger(double x) { return (x + 0x1p52) - 0x1p52; }

constexpr char kTwoDigits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// m / 10^d written with d fraction digits (none of them trailing zeros to
// take off). The digits are made from the right, two at a time, and then
// placed around the point.
template <class Int>
char* decimal(char* at, bool negative, Int m, int d) {
  char digits[24];
  char* end = digits + sizeof digits;
  char* p = end;
  while (m >= 100) {
    p -= 2;
    std::memcpy(p, kTwoDigits + (m % 100) * 2, 2);
    m /= 100;
  }
  if (m >= 10) {
    p -= 2;
    std::memcpy(p, kTwoDigits + m * 2, 2);
  } else {
    *--p = static_cast<char>('0' + m);
  }
  int n = static_cast<int>(end - p);
  if (negative) *at++ = '-';
  if (n > d) {
    std::memcpy(at, p, n - d);
    at += n - d;
    p += n - d;
    n = d;
  } else {
    *at++ = '0';
  }
  if (d == 0) return at;
  *at++ = '.';
  for (int i = n; i < d; ++i) *at++ = '0';
  std::memcpy(at, p, n);
  return at + n;
}

}  // namespace

char* shortestText(char* at, float v) {
  // Between 1e-3 and 1e5 to_chars writes fixed notation, so the shortest
  // text is the one with the fewest fraction digits, and of those the one
  // nearest v. Tried from no fraction digits up (a float has at most nine
  // significant digits: twelve fraction digits at most here), in integers:
  // v is n / 2^s, so v * 10^d is N / 2^s with N = n * 10^d, whose nearest
  // integer m reads back as v when it lies within half the spacing of
  // floats there, 2^-(s+1) * 10^d; in units of 2^-s, when twice the
  // distance is below 10^d. A power of two (narrower spacing below it) and
  // the boundary cases (a decimal halfway between floats, or halfway
  // between two decimals) are left to to_chars.
  float a = std::fabs(v);
  uint32_t bits = std::bit_cast<uint32_t>(a);
  if (a >= 1e-3f && a < 1e5f && (bits & 0x7FFFFF) != 0) {
    const int s = 150 - static_cast<int>(bits >> 23);  // 7 to 33 here
    const uint64_t one = uint64_t{1} << s;
    uint64_t n = (bits & 0x7FFFFF) | 0x800000;  // below 2^24: n * 10^12 fits
    uint64_t tenToD = 1;
    for (int d = 0; d <= 12; ++d, n *= 10, tenToD *= 10) {
      uint64_t r = n & (one - 1);
      uint64_t off = r < one - r ? r : one - r;
      if (2 * off < tenToD) {
        uint64_t m = (n >> s) + (r > one / 2);
        if (2 * r == one || m >= (uint64_t{1} << 32)) break;
        return decimal(at, v < 0, static_cast<uint32_t>(m), d);
      }
      if (2 * off == tenToD) break;
    }
  }
  return std::to_chars(at, at + kMaxShortestText, v).ptr;
}

char* fourDecimals(char* at, double v) {
  double a = std::fabs(v);
  if (a < 1e11) {
    // v * 10^4 rounded to an integer. The product p is rounded, but a half
    // lies between p and the exact product only when p is on it; then the
    // product's rounding error (exact by fma, never zero: a multiple of
    // 1/20000 is no binary fraction) says which side it was on.
    double p = a * 1e4;
    double r = nearestInteger(p);
    double off = p - r;
    if (off == 0.5 || off == -0.5) {
      double error = std::fma(a, 1e4, -p);
      r = off == 0.5 ? (error > 0 ? r + 1 : r) : (error < 0 ? r - 1 : r);
    }
    auto m = static_cast<uint64_t>(r);
    if (m == 0) {
      *at = '0';
      return at + 1;
    }
    if (std::signbit(v)) *at++ = '-';
    // The whole part written in place from its last digit, then the four
    // decimals whole and the end put after the last one that is not a zero:
    // no digit is moved twice (page writers spend most of their time here).
    uint64_t whole = m / 10000;
    const auto fraction = static_cast<unsigned>(m % 10000);
    int n = 1;
    for (uint64_t ten = 10; n < 15 && whole >= ten; ten *= 10) ++n;
    at += n;
    char* digit = at;
    while (whole >= 100) {
      digit -= 2;
      std::memcpy(digit, kTwoDigits + (whole % 100) * 2, 2);
      whole /= 100;
    }
    if (whole >= 10)
      std::memcpy(digit - 2, kTwoDigits + whole * 2, 2);
    else
      digit[-1] = static_cast<char>('0' + whole);
    if (fraction == 0) return at;
    *at++ = '.';
    std::memcpy(at, kTwoDigits + fraction / 100 * 2, 2);
    std::memcpy(at + 2, kTwoDigits + fraction % 100 * 2, 2);
    return at + (fraction % 1000 == 0 ? 1 : fraction % 100 == 0 ? 2 : fraction % 10 == 0 ? 3 : 4);
  }
  char* start = at;
  char* end = std::to_chars(start, start + kMaxNumberText, v, std::chars_format::fixed, 4).ptr;
  while (end > start && end[-1] == '0') --end;
  if (end > start && end[-1] == '.') --end;
  if (end - start == 2 && start[0] == '-' && start[1] == '0') {  // "-0" reads as 0
    *start = '0';
    end = start + 1;
  }
  return end;
}

}  // namespace host::doc
