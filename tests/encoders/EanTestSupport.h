// Helpers for the JAN family encoder tests: element lists as integers of
// micrometres and as module strings, and expected module strings built from
// the published EAN/UPC character tables, independent of the encoders' own
// width and parity tables.
#ifndef QUENNET_TESTS_EAN_TEST_SUPPORT_H
#define QUENNET_TESTS_EAN_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ASTypes.h"
#include "TDrawBlock.h"

namespace ean_test {

// A text the encoder must refuse, and the code it must refuse it with.
struct Refusal {
  const char* text;
  ASErr expected;
};

// Each text is refused with its code and no check digit is handed out.
template <class Encode>
void ExpectRefusals(Encode encode, const std::vector<Refusal>& cases) {
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.text);
    TDrawBlock list[128] = {};  // the JAN family jobs' list size
    int count = 0;
    float total = 0.0f;
    char check = 'z';
    EXPECT_EQ(encode(c.text, list, &count, &total, &check), c.expected);
    EXPECT_EQ(check, 'z');
  }
}

inline long Micrometres(float mm) { return std::lround(static_cast<double>(mm) * 1000.0); }

// One element as the tests compare it: kind, width in micrometres, long-bar flag.
struct Element {
  int kind;
  long um;
  int longBar;
  bool operator==(const Element&) const = default;
};

inline void PrintTo(const Element& e, std::ostream* os) {
  *os << (e.kind == kDrawBlockBar ? "bar " : "space ") << e.um << "um"
      << (e.longBar ? " long" : "");
}

inline std::vector<Element> Elements(const TDrawBlock* list, int from, int to) {
  std::vector<Element> out;
  for (int i = from; i < to; ++i)
    out.push_back({list[i].kind, Micrometres(list[i].value), list[i].longBar});
  return out;
}

// The symbol as a string of modules, '1' bar and '0' space, each element
// rounded to whole 0.33 mm modules (the 0.03 mm adjustments of 1, 2, 7 and 8
// round away). Bars and spaces must alternate: two neighbouring elements of
// one kind would be drawn as one wider element.
inline std::string Modules(const TDrawBlock* list, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (i > 0 && list[i].kind == list[i - 1].kind) {
      ADD_FAILURE() << "elements " << i - 1 << " and " << i << " are of the same kind";
    }
    const long modules = std::lround(list[i].value / 0.33);
    out.append(static_cast<size_t>(modules), list[i].kind == kDrawBlockBar ? '1' : '0');
  }
  return out;
}

// Character tables of EAN-13/UPC (ISO/IEC 15420), 7 modules a digit:
// L (set A, odd), G (set B, even), R (set C, right half).
inline constexpr std::array<const char*, 10> kL = {"0001101", "0011001", "0010011", "0111101",
                                                   "0100011", "0110001", "0101111", "0111011",
                                                   "0110111", "0001011"};
inline constexpr std::array<const char*, 10> kG = {"0100111", "0110011", "0011011", "0100001",
                                                   "0011101", "0111001", "0000101", "0010001",
                                                   "0001001", "0010111"};
inline constexpr std::array<const char*, 10> kR = {"1110010", "1100110", "1101100", "1000010",
                                                   "1011100", "1001110", "1010000", "1000100",
                                                   "1001000", "1110100"};
// EAN-13 left-half parity by the leading digit.
inline constexpr std::array<const char*, 10> kEan13Parity = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL",
                                                             "LGLLGG", "LGGLLG", "LGGGLL", "LGLGLG",
                                                             "LGLGGL", "LGGLGL"};
// UPC-E parity of the six digits by the check digit, number system 0 (O odd, E even).
inline constexpr std::array<const char*, 10> kUpcEParity = {"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE",
                                                            "EOEEOO", "EOOEEO", "EOOOEE", "EOEOEO",
                                                            "EOEOOE", "EOOEOE"};

// 95 modules: 101, six left digits, 01010, six right digits, 101.
inline std::string Ean13Modules(const std::string& d) {
  std::string out = "101";
  for (int i = 1; i <= 6; ++i) {
    const char parity = kEan13Parity[d[0] - '0'][i - 1];
    out += (parity == 'L' ? kL : kG)[d[i] - '0'];
  }
  out += "01010";
  for (int i = 7; i <= 12; ++i) out += kR[d[i] - '0'];
  return out + "101";
}

// 67 modules: 101, four L digits, 01010, four R digits, 101.
inline std::string Ean8Modules(const std::string& d) {
  std::string out = "101";
  for (int i = 0; i < 4; ++i) out += kL[d[i] - '0'];
  out += "01010";
  for (int i = 4; i < 8; ++i) out += kR[d[i] - '0'];
  return out + "101";
}

// 51 modules: 101, the six digits in the parity of the check digit, 010101.
inline std::string UpcEModules(const std::string& six, char check) {
  std::string out = "101";
  for (int i = 0; i < 6; ++i) {
    const char parity = kUpcEParity[check - '0'][i];
    out += (parity == 'O' ? kL : kG)[six[i] - '0'];
  }
  return out + "010101";
}

}  // namespace ean_test

#endif
