// Code 93: the character set, the C and K check characters modulo 47 and
// code-value input. Patterns are those of the Code 93 symbology's table,
// written out here as published.
#include "Code93Encoder.h"

#include <gtest/gtest.h>

#include <string>

#include "CodeTestSupport.h"

namespace {

using code_test::Modules;
using code_test::ModuleSum;

constexpr const char* kStart = "111141";
constexpr const char* kStop = "1111411";

struct Symbol {
  ASErr error;
  std::string modules;
  int count;
};

Symbol Encode(const std::string& text, bool codeValues) {
  TDrawBlock list[512] = {};
  Symbol s{};
  float total = 0;
  s.error = EncodeCode93(1.0f, text.c_str(), static_cast<int>(text.size()), codeValues, list,
                         &s.count, &total);
  s.modules = Modules(list, 0, s.count);
  EXPECT_FLOAT_EQ(total, static_cast<float>(ModuleSum(s.modules)));
  return s;
}

std::string Pattern(int value) {
  TDrawBlock list[8] = {};
  int count = 0;
  float total = 0;
  EXPECT_EQ(CharToCode93(1.0f, value, list, &count, &total), value);
  return Modules(list, 0, count);
}

TEST(Code93Encoder, PublishedPatterns) {
  struct Case {
    int value;
    const char* modules;
  };
  const Case cases[] = {
      {0, "131112"},  {3, "111411"},  {9, "141111"},  {10, "211113"}, {14, "221211"},
      {28, "211122"}, {29, "211221"}, {35, "123111"}, {38, "311211"}, {41, "113121"},
      {42, "211131"}, {43, "121221"}, {44, "312111"}, {45, "311121"}, {46, "122211"},
  };
  for (const Case& c : cases) EXPECT_EQ(Pattern(c.value), c.modules) << c.value;
  for (int v = 0; v <= 46; ++v) EXPECT_EQ(ModuleSum(Pattern(v)), 9) << v;
  TDrawBlock list[8] = {};
  int count = 0;
  float total = 0;
  for (int v : {-1, 47, 99}) EXPECT_EQ(CharToCode93(1.0f, v, list, &count, &total), -1) << v;
  EXPECT_EQ(count, 0);
}

TEST(Code93Encoder, CheckCharacters) {
  struct Case {
    const char* text;
    int C, K;
  };
  const Case cases[] = {
      {"TEST93", 41, 6},
      {"CODE 93", 14, 0},
      {"ABCDEFGHIJKLMNO", 21, 6},         // 15 characters: the K weights restart
      {"ABCDEFGHIJKLMNOPQRSTU", 31, 22},  // 21: the C weights restart too
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    int C = -1, K = -1;
    EXPECT_EQ(GetModulus47(c.text, static_cast<int>(std::string(c.text).size()), &C, &K), 0);
    EXPECT_EQ(C, c.C) << c.text;
    EXPECT_EQ(K, c.K) << c.text;
  }
  int C = -1, K = -1;
  EXPECT_EQ(GetModulus47("AbC", 3, &C, &K), -1);
  // Values 1 and 2: C = 2 x 1 + 1 x 2 = 4, K = 3 x 1 + 2 x 2 + 1 x 4 = 11.
  EXPECT_EQ(GetModulus47_Code("0102", 4, &C, &K), 0);
  EXPECT_EQ(C, 4);
  EXPECT_EQ(K, 11);
}

TEST(Code93Encoder, TEST93IsSixtyOneElementsOfNinetyOneModules) {
  const Symbol s = Encode("TEST93", false);
  ASSERT_EQ(s.error, kNoErr);
  EXPECT_EQ(s.count, 61);
  EXPECT_EQ(ModuleSum(s.modules), 91);
  // start T E S T 9 3, C = 41 (+), K = 6, stop
  EXPECT_EQ(s.modules, std::string(kStart) + "211221" + "221211" + "211122" + "211221" + "141111" +
                           "111411" + "113121" + "121311" + kStop);
}

TEST(Code93Encoder, CodeValues) {
  // Values 1, 2 with C 4 and K 11, the plug-in's own start and stop.
  const Symbol s = Encode("0102", true);
  ASSERT_EQ(s.error, kNoErr);
  EXPECT_EQ(s.modules,
            std::string(kStart) + Pattern(1) + Pattern(2) + Pattern(4) + Pattern(11) + kStop);
  // A shift character is a value like any other; text and values agree.
  EXPECT_EQ(Encode("4310", true).modules.substr(6, 6), "121221");
  EXPECT_EQ(Encode("2914282909 3", true).modules, Encode("TEST93", false).modules);
  // No data: start, C = 0, K = 0, stop in both forms.
  EXPECT_EQ(Encode("", true).modules, std::string(kStart) + Pattern(0) + Pattern(0) + kStop);
  EXPECT_EQ(Encode("", false).modules, Encode("", true).modules);
}

TEST(Code93Encoder, Refusals) {
  struct Case {
    std::string text;
    bool codeValues;
  };
  const Case cases[] = {
      {"abc", false}, {"A,B", false}, {"A\r", false}, {"A\x80", false},
      {"A*", false},  {"0147", true}, {"01-1", true}, {"01AB", true},  // a group holding no number
  };
  for (const Case& c : cases) EXPECT_EQ(Encode(c.text, c.codeValues).error, kBadCharErr) << c.text;
}

TEST(Code93Encoder, TheLongestAcceptedSymbolsFitTheJobsList) {
  EXPECT_EQ(Encode(std::string(65, 'Z'), false).count, 415);
  std::string values;
  for (int i = 0; i < 64; ++i) values += "46";
  EXPECT_EQ(Encode(values, true).count, 409);
}

}  // namespace
