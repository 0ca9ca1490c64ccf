#include "JanEncoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "EanTestSupport.h"

namespace {

using ean_test::Element;
using ean_test::Elements;
using ean_test::Micrometres;

constexpr int kBar = kDrawBlockBar;
constexpr int kSpace = kDrawBlockSpace;

// The nominal widths w1..w4 of each digit in micrometres at 100 %: 0.33 mm
// modules of the set A pattern, digits 1 and 2 with bars 0.03 mm narrower and
// 7 and 8 with bars 0.03 mm wider (the spaces take up the difference).
constexpr std::array<std::array<long, 4>, 10> kNominalUm = {{
    {990, 660, 330, 330},   // 0
    {690, 630, 690, 300},   // 1
    {690, 300, 690, 630},   // 2
    {330, 1320, 330, 330},  // 3
    {330, 330, 990, 660},   // 4
    {330, 660, 990, 330},   // 5
    {330, 330, 330, 1320},  // 6
    {300, 1020, 300, 690},  // 7
    {300, 690, 300, 1020},  // 8
    {990, 330, 330, 660},   // 9
}};

std::vector<Element> SetA(int d) {
  const auto& w = kNominalUm[d];
  return {{kSpace, w[0], 0}, {kBar, w[1], 0}, {kSpace, w[2], 0}, {kBar, w[3], 0}};
}
std::vector<Element> SetB(int d) {
  const auto& w = kNominalUm[d];
  return {{kSpace, w[3], 0}, {kBar, w[2], 0}, {kSpace, w[1], 0}, {kBar, w[0], 0}};
}
std::vector<Element> SetC(int d) {
  const auto& w = kNominalUm[d];
  return {{kBar, w[0], 0}, {kSpace, w[1], 0}, {kBar, w[2], 0}, {kSpace, w[3], 0}};
}

// Encodes one digit into an empty list and returns what was appended.
std::vector<Element> Digit(int lead, long pos, char ch) {
  TDrawBlock list[8] = {};
  int count = 0;
  float total = 0.0f;
  EXPECT_EQ(ChangeJan(nullptr, lead, pos, ch, list, &count, kEncodeDigit, &total), 0);
  EXPECT_EQ(Micrometres(total), 2310);
  return Elements(list, 0, count);
}

TEST(JanEncoder, EveryDigitHasItsNominalWidthsInEachSet) {
  for (int d = 0; d < 10; ++d) {
    SCOPED_TRACE(d);
    const char ch = static_cast<char>('0' + d);
    EXPECT_EQ(Digit(0, 1, ch), SetA(d));  // leading 0: set A throughout
    EXPECT_EQ(Digit(1, 3, ch), SetB(d));  // leading 1: AABABB, B at 3
    EXPECT_EQ(Digit(0, 7, ch), SetC(d));  // right half
  }
}

TEST(JanEncoder, SetFollowsPositionAndLeadingDigit) {
  struct Case {
    int lead;
    long pos;
    std::vector<Element> expected;
  };
  // Digit 1 shows every set apart: A space 0.69 bar 0.63 space 0.69 bar 0.30,
  // B space 0.30 bar 0.69 space 0.63 bar 0.69, C bar 0.69 space 0.63 bar 0.69
  // space 0.30.
  const Case cases[] = {
      {0, 1, SetA(1)},  {0, 6, SetA(1)},   // 0: AAAAAA
      {1, 3, SetB(1)},  {1, 4, SetA(1)},   // 1: AABABB
      {9, 2, SetB(1)},  {9, 4, SetA(1)},   // 9: ABBABA
      {6, 6, SetA(1)},  {5, 6, SetB(1)},   // 6: ABBBAA, 5: ABBAAB
      {10, 1, SetB(1)}, {-1, 1, SetB(1)},  // no leading digit: B throughout
      {0, 0, SetB(1)},                     // before position 1 there is no parity
      {0, 7, SetC(1)},  {9, 12, SetC(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lead " << c.lead << " pos " << c.pos);
    EXPECT_EQ(Digit(c.lead, c.pos, '1'), c.expected);
  }
}

TEST(JanEncoder, NineAtPositionSevenAddsItsWidthToTheTotal) {
  TDrawBlock list[8] = {};
  int count = 0;
  float total = 10.0f;
  ASSERT_EQ(ChangeJan(nullptr, 4, 7, '9', list, &count, kEncodeDigit, &total), 0);
  const std::vector<Element> expected = {
      {kBar, 990, 0}, {kSpace, 330, 0}, {kBar, 330, 0}, {kSpace, 660, 0}};
  EXPECT_EQ(Elements(list, 0, count), expected);
  EXPECT_EQ(Micrometres(total), 12310);  // 10 + 2.31
}

TEST(JanEncoder, GuardsAppendAtTheCountAndIgnoreTheCharacter) {
  struct Case {
    int mode;
    char ch;
    std::vector<Element> expected;
  };
  const Case cases[] = {
      {kEncodeStart, '5', {{kBar, 330, 0}, {kSpace, 330, 0}, {kBar, 330, 0}}},
      {kEncodeEnd, 'x', {{kBar, 330, 0}, {kSpace, 330, 0}, {kBar, 330, 0}}},
      {kEncodeCentre,
       'x',
       {{kSpace, 330, 0}, {kBar, 330, 0}, {kSpace, 330, 0}, {kBar, 330, 0}, {kSpace, 330, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TDrawBlock list[16] = {};
    list[1] = {kBar, 1, 7.0f};  // already in the list: must stay
    int count = 2;
    float total = 1.5f;
    ASSERT_EQ(ChangeJan(nullptr, 0, 99, c.ch, list, &count, c.mode, &total), 0);
    EXPECT_EQ(count, 2 + static_cast<int>(c.expected.size()));
    EXPECT_EQ(Elements(list, 2, count), c.expected);
    EXPECT_EQ(Micrometres(list[1].value), 7000);
    EXPECT_EQ(Micrometres(total), 1500 + 330 * static_cast<long>(c.expected.size()));
  }
}

TEST(JanEncoder, RefusesNonDigitsWithTheCodeOfTheirSet) {
  struct Case {
    int lead;
    long pos;
    char ch;
    int expected;
  };
  const Case cases[] = {
      {0, 1, 'A', -1}, {0, 6, '/', -1},                       // set A; '/' is just below '0'
      {1, 3, ':', -2}, {10, 1, 'x', -2},                      // set B; ':' is just above '9'
      {0, 7, 'x', -3}, {5, 12, '\r', -3}, {5, 12, '\0', -3},  // set C
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lead " << c.lead << " pos " << c.pos);
    TDrawBlock list[8] = {};
    int count = 3;
    float total = 2.0f;
    EXPECT_EQ(ChangeJan(nullptr, c.lead, c.pos, c.ch, list, &count, kEncodeDigit, &total),
              c.expected);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(total, 2.0f);
    EXPECT_EQ(Micrometres(list[3].value), 0);
  }
}

TEST(JanEncoder, Modulus10) {
  struct Case {
    const char* text;
    int n;
    unsigned char mode;
    int expected;
  };
  const Case cases[] = {
      // EAN-13, weight 1 on the first digit: 1+6+3+12+5+18+7+24+9+0+1+6 = 92.
      {"123456789012", 12, 0, 8},
      // 4+27+0+3+2+9+4+15+6+21+8+27 = 126.
      {"490123456789", 12, 0, 4},
      // Published EAN-13 4006381333931: 4+0+0+18+3+24+1+9+3+9+9+9 = 89.
      {"400638133393", 12, 0, 1},
      // UPC-A 036000291452, weight 3 on the first: 0+3+18+0+0+0+6+9+3+4+15 = 58.
      {"03600029145", 11, 1, 2},
      // UPC-A 012345678905: 0+1+6+3+12+5+18+7+24+9+0 = 85.
      {"01234567890", 11, 1, 5},
      // EAN-8: 3+2+9+4+15+6+21 = 60, a multiple of 10: 10 (check digit 0).
      {"1234567", 7, 1, 10},
      // 12+9+0+1+6+3+12 = 43.
      {"4901234", 7, 1, 7},
      // Published EAN-8 96385074: 27+6+9+8+15+0+21 = 86.
      {"9638507", 7, 1, 4},
      // Only n characters are read: 1+6+3 = 10; the non-digit after them is not.
      {"123x", 3, 0, 10},
      // Any mode other than 1 weighs as mode 0.
      {"123456789012", 12, 7, 8},
      // Nothing to sum.
      {"", 0, 0, 10},
      {"x", 0, 1, 10},
      {"x", -1, 1, 10},
      // A non-digit among the n.
      {"12a4", 4, 0, -1},
      {"1234567\r", 8, 1, -1},
      {"/", 1, 0, -1},
      {":", 1, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    EXPECT_EQ(GetModulus10(text.data(), c.n, c.mode), c.expected);
  }
}

TEST(JanEncoder, CheckDigitCharacter) {
  const std::pair<int, char> cases[] = {{10, '0'}, {0, '0'},   {1, '1'},
                                        {9, '9'},  {-1, '\0'}, {11, '\0'}};
  for (const auto& [modulus, expected] : cases) EXPECT_EQ(CheckDigitChar(modulus), expected);
}

TEST(JanEncoder, WholeSymbolForEveryLeadingDigitMatchesTheStandardPatterns) {
  for (char lead = '0'; lead <= '9'; ++lead) {
    const std::string digits = std::string(1, lead) + "987654321098";
    SCOPED_TRACE(digits);
    TDrawBlock list[kJanListSize] = {};
    int count = -1;
    float total = -1.0f;
    ASSERT_EQ(EncodeJan13(digits.c_str(), list, &count, &total), kNoErr);
    EXPECT_EQ(count, 59);
    EXPECT_EQ(Micrometres(total), 31350);  // 95 modules of 0.33 mm
    EXPECT_EQ(ean_test::Modules(list, count), ean_test::Ean13Modules(digits));
  }
}

TEST(JanEncoder, JanTextGetsItsCheckDigit) {
  struct Case {
    const char* text;
    char check;
  };
  const Case cases[] = {
      {"123456789012", '8'},  {"490123456789", '4'}, {"400638133393", '1'},
      {"1234567890123", '8'},  // a thirteenth digit is neither drawn nor checked
      {"1234567890129", '8'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TDrawBlock list[kJanListSize] = {};
    int count = 0;
    float total = 0.0f;
    char check = 0;
    ASSERT_EQ(EncodeJan(c.text, list, &count, &total, &check), kNoErr);
    EXPECT_EQ(check, c.check);
    EXPECT_EQ(count, 59);
    EXPECT_EQ(Micrometres(total), 31350);
    const std::string symbol = std::string(c.text, 12) + c.check;
    EXPECT_EQ(ean_test::Modules(list, count), ean_test::Ean13Modules(symbol));
    for (int i = 0; i < count; ++i) EXPECT_EQ(list[i].longBar, 0) << i;
  }
}

TEST(JanEncoder, JanTextRefusals) {
  ean_test::ExpectRefusals(EncodeJan,
                           {
                               {"12345678901\r", kBadCharErr},  // eleven digits and a line break
                               {"A23456789012", kBadCharErr},   // the leading digit
                               {"1234567x9012", kBadCharErr},
                               {"12345678901", kBadLengthErr},
                               {"", kBadLengthErr},
                           });
}

TEST(JanEncoder, SymbolStopsAtTheFirstRefusalWithoutReadingFurther) {
  // Exactly as long as its text, so reading past the zero would be caught by
  // the address sanitizer.
  std::vector<char> text = {'4', '9', '0', '1', '\0'};
  TDrawBlock list[kJanListSize] = {};
  int count = 0;
  float total = 0.0f;
  EXPECT_EQ(EncodeJan13(text.data(), list, &count, &total), kBadCharErr);

  text = {'x', '\0'};
  EXPECT_EQ(EncodeJan13(text.data(), list, &count, &total), kBadCharErr);
  EXPECT_EQ(count, 0);  // the leading digit is tested before anything is appended
}

TEST(JanEncoder, ReadableStringMarksTheGuards) {
  char readable[32];
  std::memset(readable, 'z', sizeof readable);
  MakeJanReadable("123456789012", '8', readable);
  const char expected[] =
      "1\xA2"
      "234567\xA6"
      "89012"
      "8\r";
  ASSERT_EQ(sizeof expected, static_cast<size_t>(kJanReadableLength + 1));
  EXPECT_EQ(std::memcmp(readable, expected, sizeof expected), 0);
}

}  // namespace
