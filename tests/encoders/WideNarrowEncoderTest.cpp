// The Code 39 and Interleaved 2 of 5 encoders: patterns against the
// symbologies' tables, widths in points as passed, refusals that append nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WideNarrowEncoder.h"

namespace {

// Widths chosen so that a pattern reads back unambiguously.
constexpr TBarWidths kWidths = {1.0f, 3.0f};

struct List {
  TDrawBlock elements[64] = {};
  int count = 0;
  float total = 0;
  // "B"/"S" per element, lower case for narrow: "bSbsBsBsb".
  std::string pattern(int from = 0) const {
    std::string s;
    for (int i = from; i < count; ++i) {
      const bool bar = elements[i].kind == kDrawBlockBar;
      const bool wide = elements[i].value == kWidths.wide;
      s += wide ? (bar ? 'B' : 'S') : (bar ? 'b' : 's');
    }
    return s;
  }
};

// Published examples: the ISO/IEC 16388 rows quoted in the symbology's
// description (0 and the start/stop character) and a spread of others, each
// followed by the narrow inter-character gap.
TEST(Code39Encoder, CharactersFollowTheStandardTable) {
  struct Case {
    char c;
    int value;
    const char* pattern;
  };
  const Case cases[] = {
      {'0', 0, "bsbSBsBsbs"},  {'1', 1, "BsbSbsbsBs"},  {'9', 9, "bsBSbsBsbs"},
      {'A', 10, "BsbsbSbsBs"}, {'M', 22, "BsBsbsbSbs"}, {'W', 32, "BSBsbsbsbs"},
      {'Z', 35, "bSBsBsbsbs"}, {'-', 36, "bSbsbsBsBs"}, {'.', 37, "BSbsbsBsbs"},
      {' ', 38, "bSBsbsBsbs"}, {'$', 39, "bSbSbSbsbs"}, {'/', 40, "bSbSbsbSbs"},
      {'+', 41, "bSbsbSbSbs"}, {'%', 42, "bsbSbSbSbs"},
  };
  for (const Case& c : cases) {
    List l;
    EXPECT_EQ(ChangeCode39(&kWidths, 0, c.c, l.elements, &l.count, &l.total, kWideData, 1), c.value)
        << c.c;
    EXPECT_EQ(l.pattern(), c.pattern) << c.c;
  }
  List l;
  for (int mode : {kWideStart, kWideStop}) {
    l.count = 0;
    EXPECT_EQ(ChangeCode39(&kWidths, 0, 'X', l.elements, &l.count, &l.total, mode, 1), 0);
    EXPECT_EQ(l.pattern(), "bSbsBsBsbs") << "'*' whatever the character";
  }
}

TEST(Code39Encoder, EveryCharacterIsSevenNarrowAndThreeWide) {
  const std::string set = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
  std::vector<std::string> seen;
  for (size_t v = 0; v < set.size(); ++v) {
    List l;
    EXPECT_EQ(CharToCode39(&kWidths, static_cast<int>(v), l.elements, &l.count, &l.total),
              static_cast<int>(v));
    ASSERT_EQ(l.count, 10);
    EXPECT_EQ(l.total, 7 * 1.0f + 3 * 3.0f) << set[v];
    EXPECT_EQ(Code39Value(set[v]), static_cast<int>(v));
    for (const std::string& other : seen) EXPECT_NE(l.pattern(), other) << set[v];
    seen.push_back(l.pattern());
  }
}

TEST(Code39Encoder, RefusedCharactersAppendNothing) {
  // Lower case, the start/stop character itself, line breaks, a Shift-JIS
  // lead byte: there is no full-ASCII extension.
  for (char c : {'a', 'z', '*', '\r', '\n', '#', '\0', static_cast<char>(0x83)}) {
    List l;
    EXPECT_EQ(ChangeCode39(&kWidths, 0, c, l.elements, &l.count, &l.total, kWideData, 1), -1)
        << static_cast<int>(c);
    EXPECT_EQ(l.count, 0);
    EXPECT_EQ(l.total, 0);
  }
  for (int value : {-1, 43, 1000}) {
    List l;
    EXPECT_EQ(CharToCode39(&kWidths, value, l.elements, &l.count, &l.total), -1) << value;
    EXPECT_EQ(l.count, 0);
  }
}

TEST(Code39Encoder, TheCheckPassOnlyReturnsValues) {
  // C O D E 3 9 weigh 12 24 13 14 3 9: 75, and 75 mod 43 = 32, 'W'.
  List l;
  int sum = 0;
  for (char c : std::string("CODE39")) {
    const int v = ChangeCode39(&kWidths, 0, c, l.elements, &l.count, &l.total, kWideData, 0);
    ASSERT_GE(v, 0);
    sum += v;
  }
  EXPECT_EQ(l.count, 0);
  EXPECT_EQ(sum % 43, Code39Value('W'));
}

TEST(ItfEncoder, StartStopAndPairsInterleave) {
  List l;
  EXPECT_EQ(ChangeITF(&kWidths, 0, 'x', 'y', l.elements, &l.count, kWideStart, 9, &l.total), 0);
  EXPECT_EQ(l.pattern(), "bsbs");
  // The pair 1 (w n n n w) in the bars, 0 (n n w w n) in the spaces.
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(ChangeITF(&kWidths, 0, '1', '0', l.elements, &l.count, kWideData, k, &l.total), 0);
  EXPECT_EQ(l.pattern(4), "BsbsbSbSBs");
  const int before = l.count;
  EXPECT_EQ(ChangeITF(&kWidths, 0, 0, 0, l.elements, &l.count, kWideStop, -1, &l.total), 0);
  EXPECT_EQ(l.pattern(before), "Bsb");
  // Start 4 narrow; each digit two wide and three narrow; stop wide and two narrow.
  EXPECT_EQ(l.total, 4 + 2 * (2 * 3 + 3) + (3 + 1 + 1));
}

// Each digit's five elements, from the digit table of ISO/IEC 16390, read
// back through the bars of the pair (digit, 0).
TEST(ItfEncoder, DigitsFollowTheStandardTable) {
  const char* const table[10] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                 "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
  for (int d = 0; d < 10; ++d) {
    List l;
    std::string bars;
    for (int k = 0; k < 5; ++k) {
      ASSERT_EQ(ChangeITF(&kWidths, 0, static_cast<char>('0' + d), '0', l.elements, &l.count,
                          kWideData, k, &l.total),
                0);
      bars += l.elements[2 * k].value == kWidths.wide ? 'w' : 'n';
    }
    EXPECT_EQ(bars, table[d]) << d;
    EXPECT_EQ(l.total, 2 * (2 * 3.0f + 3 * 1.0f)) << d;
  }
}

TEST(ItfEncoder, RefusalsAppendNothing) {
  struct Case {
    char first, second;
    int k, result;
  };
  const Case cases[] = {
      {'A', '1', 0, -1}, {'1', 'A', 0, -2},  {'A', 'A', 0, -1},
      {'1', '2', 5, -1}, {'1', '2', -1, -1}, {'1', '\r', 4, -2},
  };
  for (const Case& c : cases) {
    List l;
    EXPECT_EQ(
        ChangeITF(&kWidths, 0, c.first, c.second, l.elements, &l.count, kWideData, c.k, &l.total),
        c.result)
        << c.first << c.second << c.k;
    EXPECT_EQ(l.count, 0);
  }
}

}  // namespace
