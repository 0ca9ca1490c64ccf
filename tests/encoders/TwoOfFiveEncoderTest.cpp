// The Industrial 2 of 5 and COOP 2 of 5 encoders against the published
// patterns of the two symbologies, written here in their own notation and
// read independently of the encoders' tables: every element's kind, its width
// and the running total, the refusals, and a whole symbol's element count.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "WideNarrowEncoder.h"

namespace {

// Narrow 1, wide 3: a width read back names its element unambiguously.
constexpr TBarWidths kWidths = {1.0f, 3.0f};

struct Appended {
  int result = 0;
  std::string elements;  // "B:w S:n ..." in drawing order
  float total = 0;
};

using Encoder = int (*)(const TBarWidths*, long, char, TDrawBlock*, int*, int, float*);

Appended Append(Encoder encode, char c, int mode) {
  TDrawBlock list[16] = {};
  int count = 0;
  Appended a;
  a.result = encode(&kWidths, 0, c, list, &count, mode, &a.total);
  float sum = 0;
  for (int i = 0; i < count; ++i) {
    if (!a.elements.empty()) a.elements += ' ';
    a.elements += list[i].kind == kDrawBlockBar ? "B:" : "S:";
    a.elements += list[i].value == kWidths.wide ? 'w' : 'n';
    sum += list[i].value;
  }
  EXPECT_EQ(a.total, sum) << "the total grows with every element";
  return a;
}

// Industrial 2 of 5 carries the data in its five bars, two of them wide; the
// spaces are all narrow. Published table, bars only, in the order 1 2 4 7
// and parity (weights of the five bars).
constexpr const char* kIndustrialBars[10] = {
    "NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW", "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN",
};

// COOP 2 of 5 carries it in bar, space, bar, space, bar; two of five wide.
constexpr const char* kCoopElements[10] = {
    "WWNNN", "NNNWW", "NNWNW", "NNWWN", "NWNNW", "NWNWN", "NWWNN", "WNNNW", "WNNWN", "WNWNN",
};

// Bars only: each bar followed by a narrow space.
std::string IndustrialDigit(const char* bars) {
  std::string s;
  for (int i = 0; bars[i]; ++i) {
    if (i) s += ' ';
    s += std::string("B:") + (bars[i] == 'W' ? 'w' : 'n') + " S:n";
  }
  return s;
}

// Alternating bar and space from a bar.
std::string Alternating(const char* widths) {
  std::string s;
  for (int i = 0; widths[i]; ++i) {
    if (i) s += ' ';
    s += std::string(i % 2 == 0 ? "B:" : "S:") + (widths[i] == 'W' ? 'w' : 'n');
  }
  return s;
}

TEST(Industrial2of5Encoder, DigitsFollowThePublishedTable) {
  for (char d = '0'; d <= '9'; ++d) {
    const Appended a = Append(ChangeINDUST2OF5, d, kWideData);
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(a.elements, IndustrialDigit(kIndustrialBars[d - '0'])) << d;
  }
}

TEST(Industrial2of5Encoder, StartAndStop) {
  // Start: bars wide, wide, narrow, each followed by a narrow space. Stop:
  // bars wide, narrow, wide, the symbol ending on the last bar.
  EXPECT_EQ(Append(ChangeINDUST2OF5, 'x', kWideStart).elements, "B:w S:n B:w S:n B:n S:n");
  EXPECT_EQ(Append(ChangeINDUST2OF5, 'x', kWideStop).elements, "B:w S:n B:n S:n B:w");
}

TEST(Coop2of5Encoder, DigitsFollowThePublishedTable) {
  for (char d = '0'; d <= '9'; ++d) {
    const Appended a = Append(ChangeCOOP2OF5, d, kWideData);
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(a.elements, Alternating(kCoopElements[d - '0']) + " S:n")
        << d << ": the pattern, then the narrow gap";
  }
}

TEST(Coop2of5Encoder, StartAndStop) {
  EXPECT_EQ(Append(ChangeCOOP2OF5, 'x', kWideStart).elements, "B:w S:n B:w S:n");
  EXPECT_EQ(Append(ChangeCOOP2OF5, 'x', kWideStop).elements, "B:n S:w B:w");
}

TEST(TwoOfFiveEncoders, EveryDigitPatternHasExactlyTwoWideElements) {
  for (const char* const* table : {kIndustrialBars, kCoopElements}) {
    for (int d = 0; d < 10; ++d) {
      EXPECT_EQ(std::count(table[d], table[d] + 5, 'W'), 2) << d;
      for (int e = 0; e < d; ++e) EXPECT_STRNE(table[d], table[e]) << "digits " << e << ", " << d;
    }
  }
}

TEST(TwoOfFiveEncoders, AnythingButADigitIsRefusedAndAppendsNothing) {
  for (Encoder encode : {Encoder{ChangeINDUST2OF5}, Encoder{ChangeCOOP2OF5}}) {
    for (char c : {'A', ' ', '/', ':', '\r', '\0', '\x83'}) {
      const Appended a = Append(encode, c, kWideData);
      EXPECT_EQ(a.result, -1) << int(c);
      EXPECT_EQ(a.elements, "") << int(c);
      EXPECT_EQ(a.total, 0) << int(c);
    }
  }
}

// "12345678" in COOP 2 of 5 with narrow 1.016 mm and wide 2.54 mm: 20 wide
// and 35 narrow elements, 86.36 mm of bars.
TEST(Coop2of5Encoder, AWholeSymbolHasItsPublishedWidth) {
  const TBarWidths widths = {1.016f, 2.54f};
  TDrawBlock list[128] = {};
  int count = 0;
  float total = 0;
  ASSERT_EQ(ChangeCOOP2OF5(&widths, 0, 0, list, &count, kWideStart, &total), 0);
  const std::string text = "12345678";
  for (size_t i = 0; i < text.size(); ++i)
    ASSERT_EQ(
        ChangeCOOP2OF5(&widths, static_cast<long>(i), text[i], list, &count, kWideData, &total), 0);
  ASSERT_EQ(ChangeCOOP2OF5(&widths, 0, 0, list, &count, kWideStop, &total), 0);
  int wide = 0;
  for (int i = 0; i < count; ++i) wide += list[i].value == widths.wide;
  EXPECT_EQ(wide, 20);
  EXPECT_EQ(count - wide, 35);
  EXPECT_NEAR(total, 86.36f, 1e-3f);
}

}  // namespace
