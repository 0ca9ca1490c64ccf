/*
 * Tests the short JAN (EAN-8) encoder at two levels. ChangeJan_short appends one digit or guard to
 * a list, chosen by mode and position, and the checks read back the appended elements, the count
 * and the running total in micrometres through the ean_test helpers. EncodeJanShort builds a whole
 * symbol from seven digits and returns the check digit it computed, and the result is compared
 * with the EAN-8 module reference. MakeJanShortReadable is checked byte by byte.
 */
#include "JanShortEncoder.h"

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

// Positions 0 to 3 fall in the left half and use set A, which starts with a space. Positions 4 to
// 7 use set C, the same widths starting with a bar.
TEST(JanShortEncoder, LeftHalfIsSetAAndRightHalfSetC) {
  struct Case {
    long pos;
    std::vector<Element> expected;
  };
  // Digit 2: w1..w4 = 0.69, 0.30, 0.69, 0.63 mm.
  const std::vector<Element> setA = {
      {kSpace, 690, 0}, {kBar, 300, 0}, {kSpace, 690, 0}, {kBar, 630, 0}};
  const std::vector<Element> setC = {
      {kBar, 690, 0}, {kSpace, 300, 0}, {kBar, 690, 0}, {kSpace, 630, 0}};
  const Case cases[] = {{0, setA}, {3, setA}, {4, setC}, {7, setC}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    TDrawBlock list[8] = {};
    int count = 0;
    float total = 0.0f;
    ASSERT_EQ(ChangeJan_short(nullptr, c.pos, '2', list, &count, kEncodeDigit, &total), 0);
    EXPECT_EQ(Elements(list, 0, count), c.expected);
    // The four widths of digit 2 add up to 0.69 + 0.30 + 0.69 + 0.63 = 2.31 mm, which is 2310 µm.
    EXPECT_EQ(Micrometres(total), 2310);
  }
}

// The character is ignored in guard modes. Start and end append three 0.33 mm elements and centre
// appends five, so centre adds 5 × 330 = 1650 µm.
TEST(JanShortEncoder, GuardsAcceptAnyCharacter) {
  struct Case {
    int mode;
    int elements;
  };
  for (const Case& c : {Case{kEncodeStart, 3}, Case{kEncodeCentre, 5}, Case{kEncodeEnd, 3}}) {
    SCOPED_TRACE(c.mode);
    TDrawBlock list[8] = {};
    int count = 0;
    float total = 0.0f;
    ASSERT_EQ(ChangeJan_short(nullptr, 0, 'x', list, &count, c.mode, &total), 0);
    EXPECT_EQ(count, c.elements);
    EXPECT_EQ(Micrometres(total), 330L * c.elements);
  }
}

TEST(JanShortEncoder, RefusesNonDigitsWithTheCodeOfTheirHalf) {
  struct Case {
    long pos;
    char ch;
    int expected;
  };
  // A left-half refusal returns -1 and a right-half refusal returns -3. '/' and ':' are the bytes
  // just outside '0'..'9'.
  const Case cases[] = {{0, 'x', -1}, {3, '/', -1}, {4, ':', -3}, {7, '\r', -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    TDrawBlock list[8] = {};
    // Count and total start nonzero so the test can show that a refusal leaves both untouched.
    int count = 1;
    float total = 0.5f;
    EXPECT_EQ(ChangeJan_short(nullptr, c.pos, c.ch, list, &count, kEncodeDigit, &total),
              c.expected);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(total, 0.5f);
  }
}

TEST(JanShortEncoder, SymbolGetsItsCheckDigit) {
  struct Case {
    const char* text;
    char check;
  };
  const Case cases[] = {
      {"1234567", '0'},   // 3+2+9+4+15+6+21 = 60
      {"4901234", '7'},   // 12+9+0+1+6+3+12 = 43
      {"9638507", '4'},   // published EAN-8 96385074
      {"12345678", '0'},  // the eighth digit is neither drawn nor tested
      {"1234567x", '0'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TDrawBlock list[kJanListSize] = {};
    int count = 0;
    float total = 0.0f;
    char check = 0;
    ASSERT_EQ(EncodeJanShort(c.text, list, &count, &total, &check), kNoErr);
    EXPECT_EQ(check, c.check);
    // 43 elements are 3 + 4×4 + 5 + 4×4 + 3. 67 modules × 330 µm = 22110 µm.
    EXPECT_EQ(count, 43);
    EXPECT_EQ(Micrometres(total), 22110);  // 67 modules of 0.33 mm
    const std::string symbol = std::string(c.text, 7) + c.check;
    EXPECT_EQ(ean_test::Modules(list, count), ean_test::Ean8Modules(symbol));
  }
}

// A line break in the seventh place is a length error even when a digit follows it. A non-digit
// among the seven is a character error.
TEST(JanShortEncoder, SymbolRefusals) {
  ean_test::ExpectRefusals(EncodeJanShort,
                           {
                               {"123456\r", kBadLengthErr},  // six digits and a line break
                               {"123456\r8", kBadLengthErr},
                               {"123456", kBadLengthErr},
                               {"", kBadLengthErr},
                               {"x234567", kBadCharErr},
                               {"12a4567", kBadCharErr},
                               {"123456x", kBadCharErr},
                           });
}

// Filling with 'z' exposes any byte left unwritten. sizeof expected counts the terminating zero,
// so the terminator after the carriage return is compared too.
TEST(JanShortEncoder, ReadableStringHasOnlyTheCentreGuardByte) {
  char readable[16];
  std::memset(readable, 'z', sizeof readable);
  MakeJanShortReadable("1234567", '0', readable);
  const char expected[] =
      "1234\xA6"
      "567"
      "0\r";
  ASSERT_EQ(sizeof expected, static_cast<size_t>(kJanShortReadableLength + 1));
  EXPECT_EQ(std::memcmp(readable, expected, sizeof expected), 0);
}

}  // namespace
