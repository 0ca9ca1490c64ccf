/*
 * Tests the book-code encoder for a typed text of 13 digits with one hyphen, a flag group, a
 * four-digit group and a price. CheckISBNStr only judges the shape of that text. EncodeISBN turns
 * it into two EAN-13 symbols, the book number and the price code, plus a printable text block.
 * Each symbol is checked two ways: its element list becomes a module string with the ean_test
 * helpers, and that string is compared with one built from the published EAN-13 tables, so the
 * encoder's own tables are not reused.
 */
#include "IsbnEncoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EanTestSupport.h"

namespace {

using ean_test::Micrometres;

// CheckISBNStr takes a mutable char pointer, so a string literal is first copied into a writable
// buffer and its size passed as the length.
ASErr Check(const std::string& text) {
  std::string copy = text;
  return CheckISBNStr(copy.data(), static_cast<int>(copy.size()));
}

// The hyphen in the first group may sit at index 6 through 11, counted from zero. Lengths from 24
// to 28 pass, and one trailing CR is allowed.
TEST(IsbnEncoder, CheckAcceptsTheBookCodeForm) {
  const char* const accepted[] = {
      "978410-123456-192-0093-1500",  "978410-123456-192-0093-1500\r",
      "9784101-23456-192-0093-1500",   // hyphen at 7
      "97841012345-6-192-0093-1500",   // hyphen at 11, the last place it may take
      "978410-123456-191-0093-1",      // 24 characters
      "978410-123456-192-0093-12345",  // 28 characters
      "978410-123456-192-0093",        // no price: passes here, the encoding refuses it
      "978410-123456-192-0093-",
  };
  for (const char* text : accepted) EXPECT_EQ(Check(text), kNoErr) << text;
}

// Every shape fault maps to kBadLengthErr, even a letter, a wrong sign or a flag other than 191 or
// 192.
TEST(IsbnEncoder, CheckRefusesEverythingElse) {
  const char* const refused[] = {
      "",
      "\r",
      "978410-123456-192-009",          // 21 characters
      "978410-123456-192-0093-123456",  // six price digits
      "97841-0123456-192-0093-1500",    // hyphen at 5
      "978410-12345-6192-0093-1500",    // hyphen at 12
      "978410-12-3456-192-0093-1500",   // two hyphens
      "9784101234567-192-0093-1500",    // thirteen digits, no hyphen
      "978410-123456-193-0093-1500",    // flag 193
      "978410-123456-190-0093-1500",
      "978410-123456-292-0093-1500",
      "978410-123456-182-0093-1500",
      "978410-123456-192+0093-1500",
      "978410-123456+192-0093-1500",
      "978410-123456-192-0093+1500",
      "978410-123456-192-00a3-1500",
      "978410-123456-192-0093-15x0",
      "97a410-123456-192-0093-1500",
      "978410-12345a-192-0093-1500",
      "978410-123456-192-0093-15\r0",  // a line break inside
      "978410-123456-192-0093-1500\r\r",
  };
  for (const char* text : refused) EXPECT_EQ(Check(text), kBadLengthErr) << text;
}

// Only the given length is read: 27 bytes stop before "xyz", while 28 takes in the 'x' and is
// refused. A negative length is refused too.
TEST(IsbnEncoder, CheckReadsOnlyTheGivenLength) {
  std::string text = "978410-123456-192-0093-1500xyz";
  EXPECT_EQ(CheckISBNStr(text.data(), 27), kNoErr);
  EXPECT_EQ(CheckISBNStr(text.data(), 28), kBadLengthErr);
  EXPECT_EQ(CheckISBNStr(text.data(), -1), kBadLengthErr);
}

// isbnData and priceData are the 13 digits with their check digit, followed by CR.
struct Expected {
  const char* text;
  const char* isbnData;
  const char* priceData;
  const char* textBlock;
};

// Check digits by hand, weight 1 on the first digit:
// 978410123456: 9+21+8+12+1+0+1+6+3+12+5+18 = 96 -> 4
// 192009301500: 1+27+2+0+0+27+3+0+1+15+0+0 = 76 -> 4
// 191009300001: 1+27+1+0+0+27+3+0+0+0+0+3 = 62 -> 8
// 978410100006: 9+21+8+12+1+0+1+0+0+0+0+18 = 70 -> 0
// 192009300080: 1+27+2+0+0+27+3+0+0+0+8+0 = 68 -> 2
// 192009312345: 1+27+2+0+0+27+3+3+2+9+4+15 = 93 -> 7
// 192009300150: 1+27+2+0+0+27+3+0+0+3+5+0 = 68 -> 2 (the typed leading 0 stays)
// The text block is the ISBN line (21), CR, the price line filled with blanks
// to byte 33 of the block, CR.
const Expected kEncoded[] = {
    {"978410-123456-192-0093-1500", "9784101234564\r", "1920093015004\r",
     "ISBN978-4-10-123456-4\rC0093 \x5C"
     "1500E\r"},
    {"978410-123456-192-0093-1500\r", "9784101234564\r", "1920093015004\r",
     "ISBN978-4-10-123456-4\rC0093 \x5C"
     "1500E\r"},
    {"978410-123456-191-0093-1", "9784101234564\r", "1910093000018\r",
     "ISBN978-4-10-123456-4\rC0093 P1E  \r"},
    {"978410-100006-192-0093-80", "9784101000060\r", "1920093000802\r",
     "ISBN978-4-10-100006-0\rC0093 \x5C"
     "80E \r"},
    {"978410-123456-192-0093-12345", "9784101234564\r", "1920093123457\r",
     "ISBN978-4-10-123456-4\rC0093 \x5C"
     "12345E\r"},
    // The ISBN line keeps the hyphen where it was typed.
    {"97841012345-6-192-0093-0150", "9784101234564\r", "1920093001502\r",
     "ISBN978-4-1012345-6-4\rC0093 \x5C"
     "0150E\r"},
};

// Each EAN-13 symbol has 3 + 24 + 5 + 24 + 3 = 59 elements. Its 95 modules of 0.33 mm come to
// 31.35 mm, which is 31350 micrometres. Only the first 13 bytes of each data string, without the
// CR, feed the module builder.
TEST(IsbnEncoder, EncodesBothSymbolsAndTheirTexts) {
  auto symbols = std::make_unique<TISBNSymbols>();
  for (const Expected& e : kEncoded) {
    SCOPED_TRACE(e.text);
    ASSERT_EQ(EncodeISBN(e.text, symbols.get()), kNoErr);
    EXPECT_STREQ(symbols->isbnData, e.isbnData);
    EXPECT_STREQ(symbols->priceData, e.priceData);
    EXPECT_STREQ(symbols->textBlock, e.textBlock);

    EXPECT_EQ(symbols->isbnCount, 59);
    EXPECT_EQ(symbols->priceCount, 59);
    EXPECT_EQ(Micrometres(symbols->isbnTotal), 31350);
    EXPECT_EQ(Micrometres(symbols->priceTotal), 31350);
    EXPECT_EQ(ean_test::Modules(symbols->isbnList, symbols->isbnCount),
              ean_test::Ean13Modules(std::string(e.isbnData, 13)));
    EXPECT_EQ(ean_test::Modules(symbols->priceList, symbols->priceCount),
              ean_test::Ean13Modules(std::string(e.priceData, 13)));
  }
}

// The same block is reused. The price 80 is shorter than 12345, so any leftover bytes from the
// first encode would show up in priceData or after the padded price line.
TEST(IsbnEncoder, LaterTextKeepsNothingOfAnEarlierOne) {
  auto symbols = std::make_unique<TISBNSymbols>();
  ASSERT_EQ(EncodeISBN("978410-123456-192-0093-12345", symbols.get()), kNoErr);
  ASSERT_EQ(EncodeISBN("978410-100006-192-0093-80", symbols.get()), kNoErr);
  EXPECT_STREQ(symbols->priceData, "1920093000802\r");
  EXPECT_STREQ(symbols->textBlock,
               "ISBN978-4-10-100006-0\rC0093 \x5C"
               "80E \r");
}

// The texts with no price digits pass CheckISBNStr but fail in the encoding with kBadCharErr. The
// other texts fail the shape check and keep its kBadLengthErr.
TEST(IsbnEncoder, Refusals) {
  struct Case {
    const char* text;
    ASErr expected;
  };
  const Case cases[] = {
      {"978410-123456-192-0093", kBadCharErr},  // no price digits
      {"978410-123456-192-0093-", kBadCharErr},
      {"978410-123456-192-0093\r", kBadCharErr},
      {"9784101234567-192-0093-1500", kBadLengthErr},  // the 7 would be an unchecked check digit
      {"978410-123456-193-0093-1500", kBadLengthErr},
      {"978410-123456-192-0093-123456", kBadLengthErr},
      {"", kBadLengthErr},
  };
  // One block serves every case, because only the returned codes are compared.
  auto symbols = std::make_unique<TISBNSymbols>();
  for (const Case& c : cases) EXPECT_EQ(EncodeISBN(c.text, symbols.get()), c.expected) << c.text;
}

}  // namespace
