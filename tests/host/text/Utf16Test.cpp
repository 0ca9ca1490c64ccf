// The one UTF-16 decoder of the host: pairs, unpaired surrogates either way,
// a pair cut by the end of what is read, and the UTF-8 it writes.
#include <gtest/gtest.h>

#include <string>

#include "text/Utf16.h"

namespace host::text {
namespace {

// Each case is decoded in both modes: AsItself returns an unpaired surrogate's own value and
// AsReplacement gives U+FFFD, and both use one unit; limit is how far the decoder may read, so a
// pair with limit 1 is read as a lone high unit.
TEST(Utf16, CodePointAtReadsPairsAndUnpairedSurrogatesAsAsked) {
  struct Case {
    const char* name;
    std::u16string units;
    size_t at;
    size_t limit;  // units the decoder may look at
    char32_t itself, replaced;
    size_t used;
  };
  const std::u16string pair = u"\U0001F600";  // D83D DE00
  const Case cases[] = {
      {"plain unit", u"A", 0, 1, U'A', U'A', 1},
      {"BMP character", u"\u3042", 0, 1, U'\u3042', U'\u3042', 1},
      {"U+FFFD itself", u"\uFFFD", 0, 1, 0xFFFD, 0xFFFD, 1},
      {"pair", pair, 0, 2, 0x1F600, 0x1F600, 2},
      {"lowest pair", {char16_t(0xD800), char16_t(0xDC00)}, 0, 2, 0x10000, 0x10000, 2},
      {"highest pair", {char16_t(0xDBFF), char16_t(0xDFFF)}, 0, 2, 0x10FFFF, 0x10FFFF, 2},
      {"lone high before a letter", {char16_t(0xD83D), u'x'}, 0, 2, 0xD83D, 0xFFFD, 1},
      {"lone high at the end", {u'x', char16_t(0xDBFF)}, 1, 2, 0xDBFF, 0xFFFD, 1},
      {"two highs", {char16_t(0xD800), char16_t(0xD801)}, 0, 2, 0xD800, 0xFFFD, 1},
      {"lone low", {char16_t(0xDC00), u'x'}, 0, 2, 0xDC00, 0xFFFD, 1},
      {"low before high", {char16_t(0xDFFF), char16_t(0xD800)}, 0, 2, 0xDFFF, 0xFFFD, 1},
      {"low half of a pair read alone", pair, 1, 2, 0xDE00, 0xFFFD, 1},
      {"pair cut by the limit", pair, 0, 1, 0xD83D, 0xFFFD, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CodePoint kept = codePointAt(c.units.data(), c.limit, c.at, Unpaired::AsItself);
    EXPECT_EQ(kept.value, c.itself);
    EXPECT_EQ(kept.units, c.used);
    CodePoint replaced = codePointAt(c.units.data(), c.limit, c.at, Unpaired::AsReplacement);
    EXPECT_EQ(replaced.value, c.replaced);
    EXPECT_EQ(replaced.units, c.used);
    // The string_view overload takes its limit from the view's size, so it is compared only where
    // limit covers the whole string.
    if (c.limit == c.units.size()) {
      CodePoint viewed = codePointAt(std::u16string_view(c.units), c.at, Unpaired::AsItself);
      EXPECT_EQ(viewed.value, c.itself);
      EXPECT_EQ(viewed.units, c.used);
    }
  }
}

TEST(Utf16, AppendUtf8WritesEachLengthAtItsBounds) {
  // The cases are the first and last code points of each encoded length from one to four bytes,
  // with U+FFFD in between.
  const std::pair<char32_t, std::string> cases[] = {
      {0x00, std::string(1, '\0')},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFD, "\xEF\xBF\xBD"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& [c, bytes] : cases) {
    // appendUtf8 appends, so the leading "x" must survive in front of the written bytes.
    std::string out = "x";
    appendUtf8(out, c);
    EXPECT_EQ(out, "x" + bytes) << std::hex << static_cast<unsigned>(c);
  }
}

}  // namespace
}  // namespace host::text
