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

}  // namespace
