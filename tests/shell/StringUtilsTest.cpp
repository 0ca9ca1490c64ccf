// In-place conversions between zero-terminated and length-prefixed strings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Plugin.h"

namespace {

TEST(StringUtils, CToPascalAtTheLengthLimits) {
  char empty[8] = "";
  unsigned char* p = SUctopstr(empty);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 0);

  char s255[257];
  std::memset(s255, 'a', 255);
  s255[255] = '\0';
  p = SUctopstr(s255);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(p) + 1, 255), std::string(255, 'a'));

  char s256[258];
  std::memset(s256, 'b', 256);
  s256[256] = '\0';
  EXPECT_EQ(SUctopstr(s256), nullptr);
  EXPECT_EQ(std::string(s256), std::string(256, 'b')) << "left unchanged";
}

TEST(StringUtils, PascalToCAndBack) {
  char buf[16] = "Quennet";
  SUctopstr(buf);
  EXPECT_EQ(buf[0], 7);
  EXPECT_STREQ(SUptocstr(reinterpret_cast<unsigned char*>(buf)), "Quennet");
}

TEST(StringUtils, PascalCopyMayOverlap) {
  unsigned char buf[16] = {3, 'a', 'b', 'c', 0};
  SUpstrcpy(buf + 1, buf);
  EXPECT_EQ(buf[1], 3);
  EXPECT_EQ(std::memcmp(buf + 2, "abc", 3), 0);
  unsigned char empty[2] = {0, 'x'};
  unsigned char dst[2] = {9, 9};
  SUpstrcpy(dst, empty);
  EXPECT_EQ(dst[0], 0);
  EXPECT_EQ(dst[1], 9) << "a length of 0 copies the length byte alone";
}

// Line breaks travel between the memo palette and the tags as CR and VT.
struct StrrepCase {
  const char* name;
  std::string text;
  char from, to;
  std::string expected;
  bool replaced;
};

TEST(StringUtils, StrrepReplacesOnlyWholeOneByteCharacters) {
  const StrrepCase cases[] = {
      {"empty string", "", 13, 11, "", false},
      {"no such byte", "A B", 13, 11, "A B", false},
      {"every line break", "A\rB\rC", 13, 11, "A\vB\vC", true},
      {"back to line breaks", "A\vB", 11, 13, "A\rB", true},
      // メ is 0x83 0x81: its second byte is no character of its own.
      {"second byte of a two-byte character", "\x83\x81\r", 0x81 - 256, 'x', "\x83\x81\r", false},
      {"after a two-byte character", "\x83\x81\r", 13, 11, "\x83\x81\v", true},
      // ｱ (0xB1) is a one-byte half-width kana: the line break after it is
      // still a line break.
      {"after a half-width kana", "\xB1\r\xB2", 13, 11, "\xB1\v\xB2", true},
  };
  for (const auto& c : cases) {
    std::string buffer = c.text;
    buffer.push_back('\0');
    EXPECT_EQ(strrep(buffer.data(), c.from, c.to), c.replaced) << c.name;
    EXPECT_EQ(std::string(buffer.c_str()), c.expected) << c.name;
  }
}

}  // namespace
