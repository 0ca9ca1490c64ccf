// Code 128: symbol patterns, the modulo-103 check character, code set B text
// and code-value input. Patterns are those of the ISO/IEC 15417 character
// table, written out here as published.
#include "Code128Encoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodeTestSupport.h"

namespace {

using code_test::Modules;
using code_test::ModuleSum;

constexpr const char* kStartB = "211214";
constexpr const char* kStop = "2331112";

struct Symbol {
  ASErr error;
  std::string modules;
  int count;
  float total;
};

Symbol Encode(const std::string& text, bool codeValues, float module = 1.0f) {
  TDrawBlock list[512] = {};
  Symbol s{};
  s.error = EncodeCode128(module, text.c_str(), static_cast<int>(text.size()), codeValues, list,
                          &s.count, &s.total);
  s.modules = Modules(list, 0, s.count, module);
  return s;
}

TEST(Code128Encoder, PublishedPatterns) {
  struct Case {
    int value;
    const char* modules;
  };
  const Case cases[] = {
      {0, "212222"},   {16, "123122"},  {33, "111323"},  {34, "131123"}, {40, "231113"},
      {63, "111224"},  {94, "131141"},  {95, "114113"},  {99, "113141"}, {102, "411131"},
      {103, "211412"}, {104, "211214"}, {105, "211232"},
  };
  for (const Case& c : cases) {
    TDrawBlock list[8] = {};
    int count = 0;
    float total = 0;
    EXPECT_EQ(CharToCode128(0.5f, c.value, list, &count, &total), c.value);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(Modules(list, 0, count, 0.5f), c.modules) << c.value;
    EXPECT_FLOAT_EQ(total, 5.5f) << "11 modules";
  }
}

TEST(Code128Encoder, EveryValueIsElevenModulesAndOthersAppendNothing) {
  for (int v = 0; v <= 105; ++v) {
    TDrawBlock list[8] = {};
    int count = 0;
    float total = 0;
    ASSERT_EQ(CharToCode128(1.0f, v, list, &count, &total), v);
    EXPECT_EQ(ModuleSum(Modules(list, 0, count)), 11) << v;
  }
  for (int v : {-1, 106, 999}) {
    TDrawBlock list[8] = {};
    int count = 3;
    float total = 2;
    EXPECT_EQ(CharToCode128(1.0f, v, list, &count, &total), -1) << v;
    EXPECT_EQ(count, 3);
    EXPECT_EQ(total, 2);
  }
}

TEST(Code128Encoder, TextSymbolsInCodeSetB) {
  struct Case {
    const char* text;
    std::vector<const char*> data;  // patterns of the data characters
    const char* check;              // pattern of the check character
    int checkValue;
  };
  const Case cases[] = {
      {"AB", {"111323", "131123"}, "411131", 102},  // (104 + 33 + 2 x 34) mod 103
      {"HELLO", {"231113", "132113", "132131", "132131", "133121"}, "231113", 40},
      {"A", {"111323"}, "131123", 34},
      {"", {}, "222122", 1},  // 104 mod 103
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string expected = kStartB;
    for (const char* d : c.data) expected += d;
    expected += c.check;
    expected += kStop;
    const Symbol s = Encode(c.text, false);
    EXPECT_EQ(s.error, kNoErr);
    EXPECT_EQ(s.modules, expected);
    const size_t n = std::string(c.text).size();
    EXPECT_EQ(s.count, static_cast<int>(6 * (n + 2) + 7));
    EXPECT_EQ(ModuleSum(s.modules), static_cast<int>(11 * (n + 2) + 13));
    TDrawBlock list[8] = {};
    int count = 0;
    float total = 0;
    EXPECT_EQ(GetModulus103(1.0f, c.text, static_cast<int>(n), list, &count, &total, 0),
              c.checkValue);
    EXPECT_EQ(Modules(list, 0, count), c.check);
  }
}

TEST(Code128Encoder, ABAtAQuarterMillimetreIs40Point39PointsWide) {
  const float u = static_cast<float>(0.25 * 2.8346457);  // 0.70866 points
  const Symbol s = Encode("AB", false, u);
  ASSERT_EQ(s.error, kNoErr);
  EXPECT_EQ(ModuleSum(s.modules), 57);
  EXPECT_NEAR(s.total, 57 * 0.25 * 2.8346457, 1e-4);
  EXPECT_NEAR(s.total, 40.39, 0.005);
}

TEST(Code128Encoder, CodeValuesDrawTheValuesAsWritten) {
  EXPECT_EQ(Encode("104033034", true).modules, Encode("AB", false).modules);
  // A blank and a sign before the digits are read; reading stops at a letter.
  EXPECT_EQ(Encode("104 33+34", true).modules, Encode("AB", false).modules);
  EXPECT_EQ(Encode("10433A34Z", true).modules, Encode("AB", false).modules);
  // Start C 12 34: check (105 + 12 + 2 x 34) mod 103 = 82.
  const Symbol c = Encode("105012034", true);
  EXPECT_EQ(c.error, kNoErr);
  EXPECT_EQ(c.modules, std::string("211232") + "112232" + "131123" + "121241" + kStop);
}

TEST(Code128Encoder, Refusals) {
  struct Case {
    std::string text;
    bool codeValues;
    ASErr error;
  };
  const Case cases[] = {
      {"A\x1F", false, kBadCharErr},    {"A\x7F", false, kBadCharErr},
      {"A\x80", false, kBadCharErr},    {"\xFF", false, kBadCharErr},
      {"A\r", false, kBadCharErr},      {"102033", true, kBadCodeErr},
      {"101033034", true, kBadCodeErr}, {"-04033", true, kBadCodeErr},
      {"104106", true, kBadCharErr},    {"104999", true, kBadCharErr},
      {"104-01", true, kBadCharErr},    {"104ABC", true, kBadCharErr},
      {"ABC033", true, kBadCharErr},  // a group that holds no number
      {"", true, kBadCodeErr},        // no start character at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Encode(c.text, c.codeValues).error, c.error);
  }
  // The position rules of one step: -1 for a refused byte or value, -2 for a
  // first group that is no start character; nothing appended either way.
  TDrawBlock list[8] = {};
  int count = 0;
  float total = 0;
  EXPECT_EQ(ChangeCode128(1.0f, 1, "A\x80", list, &count, &total, kCodeValue, 1, 0), -1);
  EXPECT_EQ(ChangeCode128(1.0f, 0, "102", list, &count, &total, kCodeValue, 1, 1), -2);
  EXPECT_EQ(ChangeCode128(1.0f, 3, "104106", list, &count, &total, kCodeValue, 1, 1), -1);
  EXPECT_EQ(ChangeCode128(1.0f, 0, "ABC", list, &count, &total, kCodeValue, 0, 1), -1);
  EXPECT_EQ(GetModulus103(1.0f, "A\x80", 2, list, &count, &total, 0), -1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(total, 0);
  // Draw 0 reads a value without appending it.
  EXPECT_EQ(ChangeCode128(1.0f, 0, "~", list, &count, &total, kCodeValue, 0, 0), 94);
  EXPECT_EQ(ChangeCode128(1.0f, 3, "104033", list, &count, &total, kCodeValue, 0, 1), 33);
  EXPECT_EQ(count, 0);
}

TEST(Code128Encoder, TheLongestAcceptedSymbolsFitTheJobsList) {
  // 65 characters of text (a line break is never data) and 64 code values.
  const Symbol text = Encode(std::string(65, '~'), false);
  EXPECT_EQ(text.error, kNoErr);
  EXPECT_EQ(text.count, 409);
  std::string values = "104";
  for (int i = 0; i < 63; ++i) values += "094";
  const Symbol code = Encode(values, true);
  EXPECT_EQ(code.error, kNoErr);
  EXPECT_EQ(code.count, 397);
}

}  // namespace
