// The platform encoding: Shift-JIS in which 0x5C is the yen sign.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/Encoding.h"

namespace {

using host::text::sjisToUtf16;
using host::text::utf16ToSjis;
using host::text::utf16ToUtf8;
using host::text::utf8ToUtf16;

struct PlatformCase {
  const char* what;
  std::string sjis;
  std::u16string utf16;
};

// Bytes the plug-ins hand over or read back, with the characters they must be.
// Expected code points from the JIS X 0201 / JIS X 0208 tables.
const PlatformCase kRoundTrips[] = {
    {"yen sign", "\x5C", u"\u00A5"},
    {"half-width corner bracket (start guard byte)", "\xA2", u"\uFF62"},
    {"half-width wo (centre guard byte)", "\xA6", u"\uFF66"},
    {"micro (Greek small mu)", "\x83\xCA", u"\u03BC"},
    {"CR stays a CR", "\r", u"\r"},
    {"VT stays a VT", "\x0B", u"\x0B"},
    {"left", "\x8D\xB6", u"\u5DE6"},
    {"right", "\x89\x45", u"\u53F3"},
    {"JAN human-readable line",
     "4\xA2"
     "901234\xA6"
     "567894\r",
     u"4\uFF62901234\uFF66567894\r"},
    {"about group text", "Quennet\x82\xC9\x82\xC2\x82\xA2\x82\xC4...",
     u"Quennet\u306B\u3064\u3044\u3066..."},
    {"information line", "MAG100% BWR0\x83\xCA(1/1000mm)", u"MAG100% BWR0\u03BC(1/1000mm)"},
    {"embedded zero byte", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"empty", "", u""},
};

TEST(Encoding, PlatformBytesRoundTrip) {
  for (const auto& c : kRoundTrips) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sjisToUtf16(c.sjis), c.utf16);
    EXPECT_EQ(utf16ToSjis(c.utf16), c.sjis);
  }
}

TEST(Encoding, BackslashBecomesTheYenByte) {
  // The platform has no backslash of its own: both U+005C and U+00A5 are 0x5C,
  // which reads back as the yen sign.
  EXPECT_EQ(utf16ToSjis(u"C:\\"), "C:\x5C");
  EXPECT_EQ(sjisToUtf16(utf16ToSjis(u"\\")), u"\u00A5");
}

TEST(Encoding, UnmappableCharactersBecomeOneQuestionMarkEach) {
  const struct {
    const char* what;
    std::u16string in;
    std::string out;
  } cases[] = {
      {"euro sign", u"a\u20ACb", "a?b"},
      {"micro sign U+00B5 (only U+03BC is in the table)", u"\u00B5", "?"},
      {"surrogate pair counts as one character", u"x\U0001F600y", "x?y"},
      {"unpaired high surrogate", std::u16string{u'A', char16_t(0xD800), u'B'}, "A?B"},
      {"unpaired low surrogate", std::u16string{char16_t(0xDC00)}, "?"},
      {"replacement character", u"\uFFFD", "?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf16ToSjis(c.in), c.out);
  }
}

TEST(Encoding, MalformedPlatformBytesBecomeReplacementCharacters) {
  const struct {
    const char* what;
    std::string in;
    std::u16string out;
  } cases[] = {
      {"lead byte at the end", "A\x82", u"A\uFFFD"},
      {"lead byte before a byte that cannot trail", "\x82\x20Z", u"\uFFFD Z"},
      {"lead byte before DEL",
       "\x82\x7F"
       "A",
       u"\uFFFD\x7F"
       "A"},
      {"0x80 is no character", "\x80", u"\uFFFD"},
      {"0xA0 is no character", "\xA0", u"\uFFFD"},
      {"0xFF is no character",
       "\xFF"
       "A",
       u"\uFFFD"
       "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sjisToUtf16(c.in), c.out);
  }
}

TEST(Encoding, Utf8RoundTripsAndRejectsIllFormedSequences) {
  EXPECT_EQ(utf8ToUtf16("a\xC2\xA5\xE5\xB7\xA6\xF0\x9F\x98\x80"), u"a\u00A5\u5DE6\U0001F600");
  EXPECT_EQ(utf16ToUtf8(u"a\u00A5\u5DE6\U0001F600"), "a\xC2\xA5\xE5\xB7\xA6\xF0\x9F\x98\x80");
  const struct {
    const char* what;
    std::string in;
    std::u16string out;
  } cases[] = {
      {"overlong NUL", "\xC0\x80", u"\uFFFD"},
      {"overlong slash", "\xE0\x80\xAF", u"\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
      {"stray continuation byte",
       "a\x80"
       "b",
       u"a\uFFFD"
       "b"},
      {"missing continuation keeps the next character",
       "\xE5\xB7"
       "A",
       u"\uFFFD"
       "A"},
      {"truncated at the end", "A\xE5", u"A\uFFFD"},
      {"invalid lead byte", "\xFE", u"\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf8ToUtf16(c.in), c.out);
  }
  EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xD800)}), "\xEF\xBF\xBD");
}

// Text made only of characters that take one byte is converted without the
// converter; after a two-byte character the same text goes through it. Both
// ways must give the same, byte for byte and unit for unit, for every byte,
// every unit and random strings of them.
TEST(Encoding, OneByteCharactersReadAsTheConverterReadsThem) {
  const std::string mu = "\x83\xCA";  // U+03BC: sends what follows to the converter
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    std::string one(1, static_cast<char>(b));
    std::u16string viaConverter = sjisToUtf16(mu + one);
    ASSERT_EQ(viaConverter.substr(0, 1), u"\u03BC");
    EXPECT_EQ(sjisToUtf16(one), viaConverter.substr(1));
  }
  for (char32_t u = 0; u < 0x10000; ++u) {
    std::u16string one(1, static_cast<char16_t>(u));
    std::string viaConverter = utf16ToSjis(u"\u03BC" + one);
    ASSERT_EQ(viaConverter.substr(0, 2), mu);
    ASSERT_EQ(utf16ToSjis(one), viaConverter.substr(2)) << static_cast<unsigned>(u);
    std::vector<uint16_t> units{static_cast<uint16_t>(u)};
    ASSERT_EQ(host::text::utf16ToSjis(units.data(), 1), viaConverter.substr(2));
  }
  std::mt19937 rng(17);
  const char16_t pool[] = {u'1',      u'\\',     u'~',   u'\u00A5', u'\u203E', u'\uFF62',
                           u'\u03BC', u'\u20AC', 0xD83D, 0xDE00,    u'\r',     0};
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    for (size_t n = rng() % 12; n > 0; --n) bytes += static_cast<char>(rng() % 256);
    EXPECT_EQ(sjisToUtf16(bytes), sjisToUtf16(mu + bytes).substr(1)) << round;
    std::u16string units;
    for (size_t n = rng() % 12; n > 0; --n) units += pool[rng() % std::size(pool)];
    EXPECT_EQ(utf16ToSjis(units), utf16ToSjis(u"\u03BC" + units).substr(2)) << round;
  }
}

}  // namespace
