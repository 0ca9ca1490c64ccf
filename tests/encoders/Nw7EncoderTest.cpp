// The NW-7 encoder: the Codabar patterns, the lower-case start/stop letters
// and their alternative names, the yen sign as '$', and refusals that append
// nothing.
#include <gtest/gtest.h>

#include <string>

#include "WideNarrowEncoder.h"

namespace {

constexpr TBarWidths kWidths = {1.0f, 3.0f};

// The elements as 'n'/'w' from the first one, bars and spaces alternating.
std::string Encode(char c, int* result = nullptr) {
  TDrawBlock elements[16] = {};
  int count = 0;
  float total = 0;
  const int r = ChangeNW7(&kWidths, 0, c, elements, &count, &total);
  if (result) *result = r;
  std::string s;
  float sum = 0;
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(elements[i].kind, i % 2 == 0 ? kDrawBlockBar : kDrawBlockSpace);
    s += elements[i].value == kWidths.wide ? 'w' : 'n';
    sum += elements[i].value;
  }
  EXPECT_EQ(total, sum);
  return s;
}

TEST(Nw7Encoder, CharactersFollowTheCodabarTable) {
  struct Case {
    char c;
    const char* pattern;  // seven elements and the narrow gap
  };
  const Case cases[] = {
      {'0', "nnnnnwwn"}, {'3', "wwnnnnnn"}, {'9', "wnnwnnnn"}, {'-', "nnnwwnnn"}, {'$', "nnwwnnnn"},
      {':', "wnnnwnwn"}, {'/', "wnwnnnwn"}, {'.', "wnwnwnnn"}, {'+', "nnwnwnwn"}, {'a', "nnwwnwnn"},
      {'b', "nwnwnnwn"}, {'c', "nnnwnwwn"}, {'d', "nnnwwwnn"},
  };
  for (const Case& c : cases) EXPECT_EQ(Encode(c.c), c.pattern) << c.c;
}

TEST(Nw7Encoder, AlternativeNamesEncodeAsTheirCharacter) {
  const std::pair<char, char> same[] = {
      {'t', 'a'}, {'n', 'b'}, {'*', 'c'}, {'e', 'd'}, {'\x5C', '$'}};
  for (auto [alias, c] : same) EXPECT_EQ(Encode(alias), Encode(c)) << alias;
}

TEST(Nw7Encoder, OtherBytesAreRefusedAndAppendNothing) {
  for (char c : {'A', 'B', 'C', 'D', 'T', 'N', 'E', ' ', '\r', '\0', 'x', '\x83', '\xA5'}) {
    int result = 0;
    EXPECT_EQ(Encode(c, &result), "") << int(c);
    EXPECT_EQ(result, -1) << int(c);
  }
}

}  // namespace
