#include "ZipEncoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace {

// The bar combinations of the Japan Post customer barcode as published (1
// long, 2 upper semi-long, 3 lower semi-long, 4 timing), written out here
// apart from the encoder's table.
const std::map<char, std::string> kPublished = {
    {'0', "144"}, {'1', "114"}, {'2', "132"}, {'3', "312"}, {'4', "123"},
    {'5', "141"}, {'6', "321"}, {'7', "213"}, {'8', "231"}, {'9', "411"},
    {'-', "414"}, {'A', "324"}, {'B', "342"}, {'C', "234"}, {'D', "432"},
    {'E', "243"}, {'F', "423"}, {'G', "441"}, {'H', "111"},
};

// The bar types of a list as digits; fails the test where bars and spaces do
// not alternate or a space is not one pitch.
std::string BarTypes(const TDrawBlock* list, int count) {
  std::string bars;
  for (int i = 0; i < count; ++i) {
    if (i % 2 == 0) {
      EXPECT_EQ(list[i].kind, kDrawBlockBar) << i;
      bars += static_cast<char>('0' + static_cast<int>(list[i].value));
    } else {
      EXPECT_EQ(list[i].kind, kDrawBlockSpace) << i;
      EXPECT_EQ(list[i].value, 1.0f) << i;
    }
  }
  return bars;
}

long Micrometres(float mm) { return std::lround(static_cast<double>(mm) * 1000.0); }

struct Encoded {
  ASErr error;
  std::string symbols;  // the 20 information characters and the check character
  std::string bars;     // the bar types, start and stop codes included
  int count;
  long um;
};

Encoded Encode(const std::string& text) {
  TDrawBlock list[kZipListSize] = {};
  int count = -1;
  float total = -1;
  char symbols[256];
  std::memset(symbols, 'x', sizeof symbols);
  Encoded e;
  e.error = EncodeZip(text.c_str(), list, &count, &total, symbols);
  e.symbols = e.error ? "" : std::string(symbols);
  e.bars = e.error ? "" : BarTypes(list, count);
  e.count = count;
  e.um = Micrometres(total);
  return e;
}

TEST(ZipEncoder, EachSymbolCharacterIsItsPublishedBarsWithSpacesBetween) {
  for (const auto& [ch, bars] : kPublished) {
    TDrawBlock list[8] = {};
    int count = 2;
    float total = 1.2f;
    ASSERT_EQ(ChangeZIP(nullptr, ch, list, &count, &total), 0) << ch;
    EXPECT_EQ(count, 8) << ch;
    EXPECT_EQ(Micrometres(total), 4800) << ch;
    EXPECT_EQ(BarTypes(list + 2, 6), bars) << ch;
    EXPECT_EQ(list[7].kind, kDrawBlockSpace) << ch;
  }
}

TEST(ZipEncoder, ChangeZipRefusesEverythingElseAndAppendsNothing) {
  for (char ch : {'a', 'h', 'I', 'Z', '[', '_', ' ', '\r', '\0', '/', ':', '\x82', '\xA5'}) {
    TDrawBlock list[8] = {};
    int count = 0;
    float total = 0;
    EXPECT_EQ(ChangeZIP(nullptr, ch, list, &count, &total), -1) << int(ch);
    EXPECT_EQ(count, 0) << int(ch);
    EXPECT_EQ(total, 0.0f) << int(ch);
  }
}

TEST(ZipEncoder, CheckCharacterMakesTheSumAMultipleOf19) {
  struct Case {
    const char* symbols;
    char check;
  };
  const Case cases[] = {
      {"DDDDDDDDDDDDDDDDDDDD", '5'},  // 20 x 14 = 280 = 14 x 19 + 14
      {"1234567DDDDDDDDDDDDD", 'H'},  // 28 + 13 x 14 = 210, 19 - 1 = 18
      {"1234567A0A1A2DDDDDDD", '9'},  {"00000000000000000000", '0'},
      {"90000000000000000000", '-'},   // 19 - 9 = 10
      {"HHHHHHHHHHHHHHHHHHHH", '1'},   // 20 x 18 = 360 = 18 x 19 + 18
      {"1234567DDDDDDDDDDDDDH", 'H'},  // only the first 20 count
      {"123456789012345678a0", ' '},  {"12345678901234567 90", ' '},
  };
  for (const Case& c : cases) EXPECT_EQ(GetModulusZip(c.symbols), c.check) << c.symbols;
}

// Texts and the 21 symbol characters they make.
TEST(ZipEncoder, AddressTextsBecomeTwentyCharactersAndTheCheck) {
  struct Case {
    const char* text;
    const char* symbols;
  };
  const Case cases[] = {
      {"", "DDDDDDDDDDDDDDDDDDDD5"},
      {"\r", "DDDDDDDDDDDDDDDDDDDD5"},
      {"1234567", "1234567DDDDDDDDDDDDDH"},
      {"123-4567", "1234567DDDDDDDDDDDDDH"},
      {"1234567\r", "1234567DDDDDDDDDDDDDH"},
      {"1234567ABC", "1234567A0A1A2DDDDDDD9"},
      {"1234567abc", "1234567A0A1A2DDDDDDD9"},
      {"JKTUZjktuz", "A9B0B9C0C5A9B0B9C0C53"},
      // A pair straddling the 20th character keeps its control code.
      {"1234567890123456789A", "1234567890123456789AC"},
      {"1234567890123456789Z", "1234567890123456789CA"},
      // What follows the 20th character is not read, bad bytes included.
      {"12345678901234567890123", "123456789012345678905"},
      {"12345678901234567890[\x82\xA0", "123456789012345678905"},
      {"123456789012345678-ABC", "123456789012345678-AB"},
      // The hyphen of a postcode at index 3 goes, whatever precedes it;
      // every other hyphen is a character.
      {"-123", "-123DDDDDDDDDDDDDDDD7"},
      {"12-3", "12-3DDDDDDDDDDDDDDDD7"},
      {"1234-5", "1234-5DDDDDDDDDDDDDD7"},
      {"abc-1", "A0A1A21DDDDDDDDDDDDD9"},
      {"----", "---DDDDDDDDDDDDDDDDDG"},
      {"123--4", "123-4DDDDDDDDDDDDDDDG"},
  };
  for (const Case& c : cases) {
    const Encoded e = Encode(c.text);
    ASSERT_EQ(e.error, kNoErr) << c.text;
    EXPECT_EQ(e.symbols, c.symbols) << c.text;
    EXPECT_EQ(e.count, kZipSymbolElements) << c.text;
    EXPECT_EQ(e.um, 79800) << c.text;
  }
}

// The whole symbol as bar types (start, 20 characters, check, stop), as two
// independent open-source encoders make it.
TEST(ZipEncoder, WholeSymbolsMatchOtherEncoders) {
  struct Case {
    const char* text;
    const char* bars;
  };
  const Case cases[] = {
      {"10600321-2-3", "1311414432114414431213211441413241431243243243243243243243243213231"},
      {"6540123789-A-K-Z", "1332114112314411413231221323141141432414441434214441423414143231231"},
      {"1060032", "1311414432114414431213243243243243243243243243243243243243243224331"},
      {"15400233-16-4-205", "1311414112314414413231231241411432141412341413214414143243243232131"},
  };
  for (const Case& c : cases) {
    const Encoded e = Encode(c.text);
    ASSERT_EQ(e.error, kNoErr) << c.text;
    EXPECT_EQ(e.bars, c.bars) << c.text;
    EXPECT_EQ(e.bars.size(), 67u) << c.text;
  }
}

TEST(ZipEncoder, BytesThatAreNeitherLettersNorSymbolCharactersAreRefused) {
  const char* const cases[] = {
      "[",
      "_",
      "123 4567",
      "1234567\r\r",
      "12\r34",
      "@1",
      "`1",
      "{",
      "1\t2",
      "123/4567",
      "1234567.",
      "\x82\x4F",  // a full-width digit: every byte of a two-byte character
      "123\x81\x5D"
      "4567",  // a full-width hyphen
  };
  for (const char* text : cases) EXPECT_EQ(Encode(text).error, kBadCharErr) << text;
}

}  // namespace
