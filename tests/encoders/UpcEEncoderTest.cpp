#include "UpcEEncoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EanTestSupport.h"

namespace {

using ean_test::Element;
using ean_test::Elements;
using ean_test::Micrometres;

constexpr int kBar = kDrawBlockBar;
constexpr int kSpace = kDrawBlockSpace;

// The UPC-A number (without check digit) that six UPC-E digits stand for, by
// the expansion rules of the UPC-E symbology, keyed on the last digit:
//   0-2: X1 X2 X6 0 0 | 0 0 X3 X4 X5      3: X1 X2 X3 0 0 | 0 0 0 X4 X5
//   4:   X1 X2 X3 X4 0 | 0 0 0 0 X5       5-9: X1 X2 X3 X4 X5 | 0 0 0 0 X6
std::string Expand(const std::string& x) {
  const char last = x[5];
  if (last <= '2') return "0" + x.substr(0, 2) + last + "0000" + x.substr(2, 3);
  if (last == '3') return "0" + x.substr(0, 3) + "00000" + x.substr(3, 2);
  if (last == '4') return "0" + x.substr(0, 4) + "00000" + x.substr(4, 1);
  return "0" + x.substr(0, 5) + "0000" + last;
}

TEST(UpcEEncoder, ZeroSuppressionForms) {
  struct Case {
    const char* number;
    const char* digits;  // nullptr: no UPC-E form
  };
  const Case cases[] = {
      {"04210000526", "425261"},  // manufacturer 42100, product 00526
      {"01234500005", "123455"},  // product 0000x with x 5..9
      {"01234000003", "123434"},  // manufacturer ending in 0, product 0000x
      {"01230000045", "123453"},  // manufacturer ending in 00, product 000xx
      {"01200000345", "123450"},  // manufacturer ending in 000, product 00xxx
      {"01220000345", "123452"},  // ... ending in 200
      {"01230000005", "123005"},  // product 00005 takes the first form, not the third
      {"01000000000", "100004"},  // manufacturer 10000, product 00000
      {"12345000005", nullptr},   // number system 1
      {"11230000005", nullptr},  {"01234567890", nullptr},  // no form fits
      {"01234500004", nullptr},  // product 00004 under a manufacturer not ending in 0
      {"01230000345", nullptr},  // manufacturer ending in 300 with product 00xxx
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    char digits[8];
    std::memset(digits, 'z', sizeof digits);
    const ASErr err = ZeroSuppressUPCA(c.number, digits);
    if (c.digits == nullptr) {
      EXPECT_EQ(err, kBadUPCEErr);
      continue;
    }
    ASSERT_EQ(err, kNoErr);
    EXPECT_STREQ(digits, c.digits);
    // Whatever form was taken, it must stand for the same UPC-A number.
    EXPECT_EQ(Expand(digits), c.number);
  }
}

TEST(UpcEEncoder, CheckDigitChoosesTheParity) {
  // Digit 0 is 0.99, 0.66, 0.33, 0.33 mm: odd parity (set A) starts with the
  // 0.99 space, even parity (set B, mirrored) with the 0.33 one.
  for (char check = '0'; check <= '9'; ++check) {
    std::string parity;
    for (long pos = 1; pos <= 6; ++pos) {
      TDrawBlock list[8] = {};
      int count = 0;
      float total = 0.0f;
      ASSERT_EQ(ChangeUPCEcode(nullptr, pos, '0', list, &count, kEncodeDigit, &total, check), 0);
      ASSERT_EQ(count, 4);
      EXPECT_EQ(Micrometres(total), 2310);
      const std::vector<Element> odd = {
          {kSpace, 990, 0}, {kBar, 660, 0}, {kSpace, 330, 0}, {kBar, 330, 0}};
      const std::vector<Element> even = {
          {kSpace, 330, 0}, {kBar, 330, 0}, {kSpace, 660, 0}, {kBar, 990, 0}};
      const std::vector<Element> got = Elements(list, 0, count);
      parity += got == odd ? 'O' : got == even ? 'E' : '?';
    }
    EXPECT_EQ(parity, ean_test::kUpcEParity[check - '0']) << "check digit " << check;
  }
}

TEST(UpcEEncoder, GuardsAreLong) {
  struct Case {
    int mode;
    std::vector<Element> expected;
  };
  const Case cases[] = {
      {kEncodeStart, {{kBar, 330, 1}, {kSpace, 330, 1}, {kBar, 330, 1}}},
      {kEncodeEnd,
       {{kSpace, 330, 1},
        {kBar, 330, 1},
        {kSpace, 330, 1},
        {kBar, 330, 1},
        {kSpace, 330, 1},
        {kBar, 330, 1}}},
  };
  for (const Case& c : cases) {
    TDrawBlock list[8] = {};
    int count = 0;
    float total = 0.0f;
    ASSERT_EQ(ChangeUPCEcode(nullptr, 0, 'x', list, &count, c.mode, &total, 'x'), 0);
    EXPECT_EQ(Elements(list, 0, count), c.expected);
  }
}

TEST(UpcEEncoder, RefusesDigitsOutOfPlace) {
  struct Case {
    long pos;
    char ch;
    char check;
    int expected;
  };
  const Case cases[] = {
      {0, '1', '0', -1},                     // positions are 1 to 6
      {7, '1', '0', -1}, {1, '1', 'x', -1},  // no parity without a check digit
      {1, 'x', '0', -2},                     // check 0: GGGAAA, position 1 even
      {4, 'x', '0', -1},                     // position 4 odd
      {6, ':', '3', -2},                     // check 3: GGAAAG
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pos " << c.pos << " check " << c.check);
    TDrawBlock list[8] = {};
    int count = 0;
    float total = 0.0f;
    EXPECT_EQ(ChangeUPCEcode(nullptr, c.pos, c.ch, list, &count, kEncodeDigit, &total, c.check),
              c.expected);
    EXPECT_EQ(count, 0);
  }
}

TEST(UpcEEncoder, SymbolFromTheUpcANumber) {
  struct Case {
    const char* text;
    char check;  // the UPC-A check digit, weight 3 on the first digit
    const char* digits;
  };
  const Case cases[] = {
      {"04210000526", '4', "425261"},  // 4+6+1+15+2+18 = 46; published UPC-E 04252614
      {"01234500005", '8', "123455"},  // 1+6+3+12+5+15 = 42
      {"01234000003", '9', "123434"},  // 1+6+3+12+9 = 31
      {"01230000045", '1', "123453"},  // 1+6+3+4+15 = 29
      {"01200000345", '5', "123450"},  // 1+6+9+4+15 = 35
      {"01230000005", '5', "123005"},  // 1+6+3+15 = 25
      {"04210000526\r", '4', "425261"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TDrawBlock list[kJanListSize] = {};
    int count = 0;
    float total = 0.0f;
    char digits[8] = {};
    char check = 0;
    ASSERT_EQ(EncodeUPCE(c.text, list, &count, &total, digits, &check), kNoErr);
    EXPECT_EQ(check, c.check);
    EXPECT_STREQ(digits, c.digits);
    EXPECT_EQ(count, 33);
    EXPECT_EQ(Micrometres(total), 16830);  // 51 modules, 47.707 points at 100 %
    EXPECT_EQ(ean_test::Modules(list, count), ean_test::UpcEModules(c.digits, c.check));

    // Only the guards are long: the 3 start and 6 end elements, 5 of the 17 bars.
    int bars = 0;
    int longBars = 0;
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(list[i].longBar, i < 3 || i >= 27 ? 1 : 0) << i;
      if (list[i].kind == kBar) {
        ++bars;
        longBars += list[i].longBar;
      }
    }
    EXPECT_EQ(bars, 17);
    EXPECT_EQ(longBars, 5);
  }
}

TEST(UpcEEncoder, SymbolRefusalsInOrder) {
  struct Case {
    const char* text;
    ASErr expected;
  };
  const Case cases[] = {
      {"0421000052\r", kBadLengthErr},  // the eleventh character is a line break
      {"1421000052\r", kBadLengthErr},  // ... before the number system is looked at
      {"0421000052", kBadLengthErr},   {"0421000x526", kBadCharErr},
      {"1234a000005", kBadCharErr},  // a non-digit comes before the number system
      {"12345000005", kBadUPCEErr},    {"01234567890", kBadUPCEErr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TDrawBlock list[kJanListSize] = {};
    int count = 0;
    float total = 0.0f;
    char digits[8] = {};
    char check = 'z';
    EXPECT_EQ(EncodeUPCE(c.text, list, &count, &total, digits, &check), c.expected);
    EXPECT_EQ(check, 'z');
  }
}

TEST(UpcEEncoder, ReadableStringShowsTheNumberSystemAndCheckDigitApart) {
  char readable[16];
  std::memset(readable, 'z', sizeof readable);
  MakeUPCEReadable("425261", '4', readable);
  const char expected[] = "0 425261 4\r";
  ASSERT_EQ(sizeof expected, static_cast<size_t>(kUPCEReadableLength + 1));
  EXPECT_EQ(std::memcmp(readable, expected, sizeof expected), 0);
}

}  // namespace
