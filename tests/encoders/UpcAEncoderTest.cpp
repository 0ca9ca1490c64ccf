/*
 * Tests the UPC-A encoder. ChangeUPCcode performs single steps, where start, centre and end modes
 * append a guard together with one digit. EncodeUPCA builds a whole symbol from eleven digits and
 * returns the check digit it computed. Appended elements are compared with the set A and set C
 * patterns of digit 0 and with runs of guard elements, including the longBar flag. A whole symbol
 * is also compared with the EAN-13 modules of the number with a leading 0, and the readable string
 * is compared byte by byte.
 */
#include "UpcAEncoder.h"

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

// Digit 0 is 0.99, 0.66, 0.33, 0.33 mm.
std::vector<Element> SetA0(int flag) {
  // flag goes into every element's longBar. The digit drawn with the start or end guard is long,
  // and the digit after the centre guard is not.
  return {{kSpace, 990, flag}, {kBar, 660, flag}, {kSpace, 330, flag}, {kBar, 330, flag}};
}
std::vector<Element> SetC0(int flag) {
  return {{kBar, 990, flag}, {kSpace, 660, flag}, {kBar, 330, flag}, {kSpace, 330, flag}};
}
// Builds n elements of 0.33 mm, all long, alternating from first. 1 - first flips the kind only
// when the bar and space kinds are 0 and 1.
std::vector<Element> Guard(int first, int n) {
  std::vector<Element> out;
  for (int i = 0; i < n; ++i) out.push_back({i % 2 == 0 ? first : 1 - first, 330, 1});
  return out;
}
std::vector<Element> Join(std::vector<Element> a, const std::vector<Element>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Position 5 ends set A and position 6 starts set C. A negative position also gives set A.
TEST(UpcAEncoder, ModesAppendGuardsAndLongBarFlags) {
  struct Case {
    int mode;
    long pos;
    std::vector<Element> expected;
  };
  const Case cases[] = {
      {kEncodeStart, 0, Join(Guard(kBar, 3), SetA0(1))},
      {kEncodeCentre, 6, Join(Guard(kSpace, 5), SetC0(0))},
      {kEncodeEnd, 11, Join(SetC0(1), Guard(kBar, 3))},
      {kEncodeDigit, 5, SetA0(0)},  // 5 is the last position of the left half
      {kEncodeDigit, 6, SetC0(0)},
      {kEncodeDigit, -1, SetA0(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " pos " << c.pos);
    TDrawBlock list[16] = {};
    int count = 0;
    float total = 0.0f;
    ASSERT_EQ(ChangeUPCcode(nullptr, c.pos, '0', list, &count, c.mode, &total), 0);
    EXPECT_EQ(Elements(list, 0, count), c.expected);
  }
}

// A guard is appended before its digit is tested, so a refused start digit leaves 3 elements and a
// refused centre digit leaves 5 (1650 µm). End mode tests the digit before its guard, so nothing
// remains. The code is -1 in the left half and -3 in the right half.
TEST(UpcAEncoder, RefusedDigitKeepsAGuardAppendedBeforeIt) {
  struct Case {
    int mode;
    long pos;
    int expected;
    int elementsLeft;
  };
  const Case cases[] = {
      {kEncodeStart, 0, -1, 3},   // start guard stays
      {kEncodeCentre, 6, -3, 5},  // centre guard stays
      {kEncodeEnd, 11, -3, 0},    // the digit comes first: no end guard
      {kEncodeDigit, 5, -1, 0},  {kEncodeDigit, 6, -3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " pos " << c.pos);
    TDrawBlock list[16] = {};
    int count = 0;
    float total = 0.0f;
    EXPECT_EQ(ChangeUPCcode(nullptr, c.pos, 'x', list, &count, c.mode, &total), c.expected);
    EXPECT_EQ(count, c.elementsLeft);
    EXPECT_EQ(Micrometres(total), 330L * c.elementsLeft);
  }
}

TEST(UpcAEncoder, SymbolGetsItsCheckDigitAndLongBars) {
  struct Case {
    const char* text;
    char check;
  };
  const Case cases[] = {
      {"03600029145", '2'},   // published UPC-A 036000291452
      {"01234567890", '5'},   // published UPC-A 012345678905
      {"036000291452", '2'},  // a typed twelfth digit is ignored ...
      {"036000291459", '2'},  // ... right or wrong
      {"03600029145\r", '2'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TDrawBlock list[kJanListSize] = {};
    int count = 0;
    float total = 0.0f;
    char check = 0;
    ASSERT_EQ(EncodeUPCA(c.text, list, &count, &total, &check), kNoErr);
    EXPECT_EQ(check, c.check);
    // 59 elements are 3 + 6×4 + 5 + 6×4 + 3. 95 modules × 330 µm = 31350 µm.
    EXPECT_EQ(count, 59);
    EXPECT_EQ(Micrometres(total), 31350);  // 95 modules, 88.866 points at 100 %
    // UPC-A is the EAN-13 symbol of the number with a leading 0.
    const std::string symbol = "0" + std::string(c.text, 11) + c.check;
    EXPECT_EQ(ean_test::Modules(list, count), ean_test::Ean13Modules(symbol));

    // Long: start guard and d0 (0-6), centre guard (27-31), check digit and
    // end guard (52-58). That is 10 of the 30 bars.
    int bars = 0;
    int longBars = 0;
    for (int i = 0; i < count; ++i) {
      const bool expectLong = i <= 6 || (i >= 27 && i <= 31) || i >= 52;
      EXPECT_EQ(list[i].longBar, expectLong ? 1 : 0) << i;
      if (list[i].kind == kBar) {
        ++bars;
        longBars += list[i].longBar;
      }
    }
    // Each of the 12 digits has 2 bars and each of the three guards has 2, giving 30. The long
    // ones are 2 bars each from the start guard, d0, the centre guard, the check digit and the end
    // guard.
    EXPECT_EQ(bars, 30);
    EXPECT_EQ(longBars, 10);
  }
}

// Text of ten digits, with or without a trailing line break, is a length error. A non-digit
// anywhere among the eleven is a character error.
TEST(UpcAEncoder, SymbolRefusals) {
  ean_test::ExpectRefusals(EncodeUPCA,
                           {
                               {"0360002914\r", kBadLengthErr},  // ten digits and a line break
                               {"0360002914", kBadLengthErr},
                               {"", kBadLengthErr},
                               {"x3600029145", kBadCharErr},
                               {"03600x29145", kBadCharErr},  // d5, the last of the left half
                               {"036000x9145", kBadCharErr},  // d6, encoded with the centre guard
                               {"0360002914x", kBadCharErr},
                           });
}

TEST(UpcAEncoder, ReadableStringSetsTheOuterDigitsApart) {
  char readable[24];
  std::memset(readable, 'z', sizeof readable);
  MakeUPCAReadable("03600029145", '2', readable);
  // The first and last digits are set off by spaces and the halves are split by the centre byte.
  // This is 16 characters, and sizeof adds the terminating zero, which is checked too.
  const char expected[] =
      "0 36000\xA6"
      "29145 2\r";
  ASSERT_EQ(sizeof expected, static_cast<size_t>(kUPCAReadableLength + 1));
  EXPECT_EQ(std::memcmp(readable, expected, sizeof expected), 0);
}

}  // namespace
