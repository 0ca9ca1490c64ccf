// Tag values and the memo cut.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "BarTags.h"

namespace {

struct Block {
  float real;
  unsigned char flag;
};

TEST(FormatTagValue, RealsFlagsAndMissingValues) {
  struct Case {
    float real;
    unsigned char flag;
    TTagFormat format;
    const char* expected;
  };
  const Case cases[] = {
      {100.0f, 0, kTagReal, "100.0000"}, {-2.5f, 0, kTagReal, "-2.5000"},
      {-1.5f, 0, kTagReal, "-1.5000"},   {0.0f, 0, kTagReal, "0.0000"},
      {22.86f, 0, kTagReal, "22.8600"},  {0.0f, 1, kTagFlag, "1"},
      {0.0f, 0, kTagFlag, "0"},          {123.0f, 1, kTagEmpty, ""},
  };
  for (const Case& c : cases) {
    // The column locates the field by its offset in the block, so flag cases read the byte and the
    // others read the float.
    Block block = {c.real, c.flag};
    TTagColumn column = {c.format,
                         c.format == kTagFlag ? offsetof(Block, flag) : offsetof(Block, real)};
    char value[kTagBufferSize];
    // Prefilling with 'x' makes a skipped write or a missing terminator show up as a wrong string;
    // the kTagEmpty row must give "" despite holding 123.0f and 1.
    std::memset(value, 'x', sizeof value);
    FormatTagValue(&column, &block, value);
    EXPECT_STREQ(value, c.expected);
  }
}

TEST(FormatTagValue, HugeRealStaysInsideTheBuffer) {
  Block block = {3.4e38f, 0};
  TTagColumn column = {kTagReal, offsetof(Block, real)};
  char value[kTagBufferSize];
  FormatTagValue(&column, &block, value);
  // Printed in full, 3.4e38 has about 39 digits before the point, and it must still fit with its
  // terminator and keep the four-place fraction.
  EXPECT_LT(std::strlen(value), static_cast<size_t>(kTagBufferSize));
  EXPECT_EQ(std::string(value).substr(std::strlen(value) - 5), ".0000");
}

// Values that follow one another in any order, close in their bits or equal
// as numbers but not as bits, each read as their own text; every flag byte
// as its number.
TEST(FormatTagValue, EachValueKeepsItsOwnTextInAnyOrder) {
  const float reals[] = {0.0f,    -0.0f, 100.0f, 0.25f,   0.2500001f, 22.86f,
                         -22.86f, 1e-5f, -1e-5f, 3.4e38f, 99.99995f,  1.0f,
                         2.0f,    4.0f,  8.0f,   16.0f,   32.0f,      64.0f};
  char expected[kTagBufferSize];
  char value[kTagBufferSize];
  // Passes 0 and 2 step through the 18 values by 7 modulo 18, which visits each exactly once
  // because 7 and 18 share no factor; pass 1 runs backward. Each value thus follows different
  // predecessors, and 0.0f and -0.0f must still give their own "%.4f" texts.
  for (int pass = 0; pass < 3; ++pass) {
    for (size_t i = 0; i < std::size(reals); ++i) {
      const float real = reals[pass == 1 ? std::size(reals) - 1 - i : (i * 7) % std::size(reals)];
      Block block = {real, 0};
      TTagColumn column = {kTagReal, offsetof(Block, real)};
      FormatTagValue(&column, &block, value);
      std::snprintf(expected, sizeof expected, "%.4f", static_cast<double>(real));
      EXPECT_STREQ(value, expected) << real;
    }
  }
  // All 256 byte values, each printed as its decimal number.
  for (int flag = 0; flag < 256; ++flag) {
    Block block = {0.0f, static_cast<unsigned char>(flag)};
    TTagColumn column = {kTagFlag, offsetof(Block, flag)};
    FormatTagValue(&column, &block, value);
    EXPECT_STREQ(value, std::to_string(flag).c_str());
  }
}

TEST(BlockTagNames, InTheContractOrder) {
  const char* expected[kBlockTagCount] = {"TB_X",       "TB_Y",         "TB_HOSEI",  "TB_KAKUDAI",
                                          "TB_TAKASA",  "TB_BEARA_FLG", "TB_BEARA",  "TB_TONBO_FLG",
                                          "TB_OCR_FLG", "TB_INFO_FLG",  "TB_NARROW", "TB_BOLD",
                                          "TB_RF_FLG",  "TB_MODULE",    "TB_CD",     "TB_CODE"};
  // Index i must hold the i-th name, so any reordering fails here.
  for (int i = 0; i < kBlockTagCount; ++i) EXPECT_STREQ(kBlockTagNames[i], expected[i]);
}

// Runs CopyMemo on a buffer prefilled with 'x' and returns the text up to the first zero byte.
std::string Memo(const std::string& value) {
  char memo[kTagBufferSize];
  std::memset(memo, 'x', sizeof memo);
  CopyMemo(memo, value.c_str());
  // Whatever is kept, the rest of the field is zero.
  const size_t n = std::strlen(memo);
  for (size_t i = n; i < sizeof memo; ++i) EXPECT_EQ(memo[i], 0) << i;
  return std::string(memo, n);
}

TEST(CopyMemo, KeepsShortValuesByteForByte) {
  EXPECT_EQ(Memo(""), "");
  EXPECT_EQ(Memo("line1\x0bline2"), "line1\x0bline2");  // VT line breaks stay
  const std::string kanji = "\x83\x81\x83\x82";         // メモ
  EXPECT_EQ(Memo(kanji), kanji);
  // 255 single bytes is the longest value kept whole.
  EXPECT_EQ(Memo(std::string(255, 'a')), std::string(255, 'a'));
}

// The host hands over at most 255 bytes of a tag and may have cut a character.
TEST(CopyMemo, DropsALeadByteLeftAloneAtTheEnd) {
  // A final 0x88 with no byte after it is dropped; in the second case this leaves 254 bytes.
  EXPECT_EQ(Memo("abc\x88"), "abc");
  EXPECT_EQ(Memo(std::string(254, 'a') + "\x88"), std::string(254, 'a'));
}

TEST(CopyMemo, CutsLongValuesAtACharacterBoundary) {
  struct Case {
    const char* name;
    std::string value;
    std::string expected;
  };
  const std::string kanji = "\x88\x9F";  // a two-byte character (亜)
  const std::string halfKana = "\xB1";   // a one-byte character, not a lead byte
  // 140 two-byte characters make 280 bytes. 127 of them fill 254 bytes, and a 128th would need
  // bytes 255 and 256, so it goes. After 254 'a' a character falls on bytes 255 and 256 and is
  // dropped; after 253 'a' it ends on byte 255 and is kept. The last row holds exactly 255 bytes
  // before its final character.
  const Case cases[] = {
      {"single bytes", std::string(300, 'a'), std::string(255, 'a')},
      {"two-byte characters",
       [&] {
         std::string s;
         for (int i = 0; i < 140; ++i) s += kanji;
         return s;
       }(),
       [&] {
         std::string s;
         for (int i = 0; i < 127; ++i) s += kanji;
         return s;
       }()},
      {"a character across byte 255 is dropped whole", std::string(254, 'a') + kanji + "b",
       std::string(254, 'a')},
      {"a character ending on byte 255 is kept", std::string(253, 'a') + kanji + "b",
       std::string(253, 'a') + kanji},
      {"lead byte range E0-FC", std::string(254, 'a') + "\xE0\x40", std::string(254, 'a')},
      {"half-width kana are single bytes", std::string(254, 'a') + halfKana + "c",
       std::string(254, 'a') + halfKana},
      {"a trail byte in the lead range is not taken for a lead",
       std::string(1, 'a') + "\x81\x81" + std::string(252, 'a') + kanji,
       std::string(1, 'a') + "\x81\x81" + std::string(252, 'a')},
  };
  for (const Case& c : cases) {
    const std::string got = Memo(c.value);
    // No case may keep more than 255 bytes.
    EXPECT_LE(got.size(), 255u) << c.name;
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

}  // namespace
