// The platform encoding: Windows-31J in which 0x5C is the yen sign.
#include <gtest/gtest.h>

#include <iconv.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "text/Encoding.h"

namespace {

using host::text::EncodingError;
using host::text::sjisToUtf16;
using host::text::utf16ToSjis;
using host::text::utf16ToUtf8;
using host::text::utf8ToUtf16;

// One expected pairing of platform bytes and UTF-16 units. Both directions are checked against the
// same pair, so each entry must convert losslessly both ways; the label is only used as the
// failure trace.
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

// Each entry is decoded and encoded. SCOPED_TRACE attaches the entry's label to any failure,
// because the loop alone would not show which entry failed.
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
  // The round trip turns U+005C into U+00A5, so encoding loses the difference between the two
  // characters.
  EXPECT_EQ(sjisToUtf16(utf16ToSjis(u"\\")), u"\u00A5");
}

// What Windows-31J adds to JIS X 0208, as Japanese users type it; code points
// from Microsoft's cp932 table.
const PlatformCase kWindowsCharacters[] = {
    {"circled digit one (NEC row 13)", "\x87\x40", u"\u2460"},
    {"circled digit twenty", "\x87\x53", u"\u2473"},
    {"Roman numeral one", "\x87\x54", u"\u2160"},
    {"parenthesized ideograph stock", "\x87\x8A", u"\u3231"},
    {"numero sign", "\x87\x82", u"\u2116"},
    {"small Roman numeral one (IBM)", "\xFA\x40", u"\u2170"},
    {"taka with a ladder (IBM)", "\xFB\xFC", u"\u9AD9"},
    {"saki (IBM, compatibility ideograph)", "\xFA\xB1", u"\uFA11"},
    {"first user-defined code", "\xF0\x40", u"\uE000"},
    {"last user-defined code", "\xF9\xFC", u"\uE757"},
    {"memo text",
     "\x87\x8A\x83\x4E\x83\x47\x83\x6C\x83\x62\x83\x67\x87\x40\x81\x60\x87\x41\x81\x7C\x87\x82\xFB"
     "\xFC\x8B\xB4",
     u"\u3231\u30AF\u30A8\u30CD\u30C3\u30C8\u2460\uFF5E\u2461\uFF0D\u2116\u9AD9\u6A4B"},
};

TEST(Encoding, WindowsCharactersRoundTrip) {
  for (const auto& c : kWindowsCharacters) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sjisToUtf16(c.sjis), c.utf16);
    EXPECT_EQ(utf16ToSjis(c.utf16), c.sjis);
  }
}

// Unicode gives some codes two characters: the one Shift-JIS tables name and
// the one Windows writes. Both encode; the code reads back as Windows reads
// it, but for 0x5C, which stays the yen sign.
TEST(Encoding, BothFormsOfACodeEncodeAndItReadsAsBefore) {
  // old and windows are the two UTF-16 forms that must both encode to sjis, and reads is what
  // decoding sjis must give. reads does not always equal windows: the horizontal bar row reads
  // back as U+2015, its old form.
  const struct {
    const char* what;
    char16_t old, windows, reads;
    std::string sjis;
  } cases[] = {
      {"wave dash / fullwidth tilde", u'\u301C', u'\uFF5E', u'\uFF5E', "\x81\x60"},
      {"double vertical line / parallel to", u'\u2016', u'\u2225', u'\u2225', "\x81\x61"},
      {"minus sign / fullwidth hyphen-minus", u'\u2212', u'\uFF0D', u'\uFF0D', "\x81\x7C"},
      {"horizontal bar / em dash", u'\u2015', u'\u2014', u'\u2015', "\x81\x5C"},
      {"cent sign / fullwidth cent sign", u'\u00A2', u'\uFFE0', u'\uFFE0', "\x81\x91"},
      {"pound sign / fullwidth pound sign", u'\u00A3', u'\uFFE1', u'\uFFE1', "\x81\x92"},
      {"not sign / fullwidth not sign", u'\u00AC', u'\uFFE2', u'\uFFE2', "\x81\xCA"},
      {"yen sign / backslash", u'\u00A5', u'\\', u'\u00A5', "\x5C"},
      {"overline / tilde", u'\u203E', u'~', u'~', "\x7E"},
  };
  // Each one-unit string is built with std::u16string(1, c), so a case checks exactly one
  // character in each direction.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf16ToSjis(std::u16string(1, c.old)), c.sjis);
    EXPECT_EQ(utf16ToSjis(std::u16string(1, c.windows)), c.sjis);
    EXPECT_EQ(sjisToUtf16(c.sjis), std::u16string(1, c.reads));
  }
}

// A table a test builds from glibc: what it reads each code as, or nothing.
class Glibc {
 public:
  // iconv_open reports failure by returning (iconv_t)-1, which ok() tests for. Callers check ok()
  // before converting.
  Glibc(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Glibc() { iconv_close(cd_); }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // Converts one short input in a single call into a 16-byte buffer. It returns nothing when iconv
  // refuses the input or leaves any input unconverted. The input is taken by value so its data()
  // can be handed to iconv as a non-const char*.
  std::optional<std::string> operator()(std::string in) {
    // Resets the converter's shift state, so a refused earlier input cannot affect this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buf[16];
    char* src = in.data();
    size_t left = in.size();
    char* dst = buf;
    size_t room = sizeof buf;
    // iconv signals an error with (size_t)-1. A nonzero left means part of the input was not
    // converted, for example a lone lead byte.
    if (iconv(cd_, &src, &left, &dst, &room) == static_cast<size_t>(-1) || left) return {};
    return std::string(buf, dst - buf);
  }

 private:
  iconv_t cd_;
};

// Little-endian bytes of one unit, low byte first: U+00A5 gives "\xA5\x00". This is the form the
// UTF-16LE side of iconv expects.
std::string le(char16_t u) { return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)}; }

// Turns an EncodingError into an empty optional, so a refusal compares equal to glibc's refusal.
// Other exceptions still propagate.
std::optional<std::u16string> decoded(const std::string& sjis) {
  try {
    return sjisToUtf16(sjis);
  } catch (const EncodingError&) {
    return {};
  }
}

// The encoding counterpart of decoded, with the same handling of EncodingError.
std::optional<std::string> encoded(const std::u16string& units) {
  try {
    return utf16ToSjis(units);
  } catch (const EncodingError&) {
    return {};
  }
}

// Every byte, every two-byte code and every unit of the basic plane, both
// ways, against glibc's CP932: the same but for 0x5C.
TEST(Encoding, EveryCodeAndUnitAgreesWithWindows31J) {
  // One converter for each direction. The assertion ends the test early if the system's iconv has
  // no CP932.
  Glibc fromCp932("UTF-16LE", "CP932"), toCp932("CP932", "UTF-16LE");
  ASSERT_TRUE(fromCp932.ok() && toCp932.ok());
  // Codes whose reading is meant to differ from glibc's; they are checked against this value
  // instead of iconv's answer.
  const std::map<std::string, char16_t> keptReadings = {
      {"\x5C", u'\u00A5'},
  };
  size_t characters = 0;
  // If glibc yields exactly two bytes, that is one UTF-16LE unit, and it is reassembled low byte
  // first. Any other answer, refusal or a longer result, must be refused by our decoder too.
  auto check = [&](const std::string& code) {
    std::optional<std::u16string> ours = decoded(code);
    std::optional<std::string> theirs = fromCp932(code);
    auto kept = keptReadings.find(code);
    if (kept != keptReadings.end()) {
      EXPECT_EQ(ours, std::u16string(1, kept->second));
    } else if (theirs && theirs->size() == 2) {
      EXPECT_EQ(ours, std::u16string(
                          1, static_cast<char16_t>(static_cast<unsigned char>((*theirs)[0]) |
                                                   static_cast<unsigned char>((*theirs)[1]) << 8)))
          << testing::PrintToString(code);
    } else {
      EXPECT_EQ(ours, std::nullopt) << testing::PrintToString(code);
    }
    // Counts every code our decoder accepts, kept readings included, for the total checked after
    // the loops.
    characters += ours.has_value();
  };
  // Every single byte on its own, including lead bytes, which must be refused when nothing follows
  // them.
  for (int b = 0; b < 256; ++b) check(std::string(1, static_cast<char>(b)));
  // Two-byte codes use leads 0x81–0x9F and 0xE0–0xFC with every trail byte. Leads 0xA0–0xDF are
  // skipped here and reached only by the single-byte loop.
  for (int lead = 0x81; lead <= 0xFC; ++lead)
    for (int trail = 0; trail < 256; ++trail)
      if (lead < 0xA0 || lead >= 0xE0)
        check(std::string{static_cast<char>(lead), static_cast<char>(trail)});
  // ASCII, 63 half-width katakana, JIS X 0208, NEC row 13, NEC-selected and
  // IBM extensions, 1880 user-defined codes.
  EXPECT_EQ(characters, 128u + 63u + 6879u + 83u + 374u + 388u + 1880u);

  // Every unit of the basic plane, lone surrogates included, is encoded alone. Our result must
  // equal glibc's exactly, bytes or refusal. ASSERT stops at the first mismatch rather than
  // reporting thousands of them.
  for (char32_t u = 0; u < 0x10000; ++u) {
    const std::u16string unit(1, static_cast<char16_t>(u));
    std::optional<std::string> ours = encoded(unit);
    std::optional<std::string> theirs = toCp932(le(static_cast<char16_t>(u)));
    ASSERT_EQ(ours, theirs) << std::hex << static_cast<unsigned>(u);
    if (ours) {
      // Whatever encodes must decode again, though not always to the same unit, as the backslash
      // shows.
      ASSERT_EQ(decoded(*ours).has_value(), true);
    }
  }
}

// at is the index of the offending unit in the input and named is text the message must contain.
// For the emoji, at is 1, the first unit of its pair.
TEST(Encoding, CharactersWithoutAFormAreRefusedByName) {
  const struct {
    const char* what;
    std::u16string in;
    size_t at;
    const char* named;
  } cases[] = {
      {"euro sign", u"Price 5\u20AC", 7, "U+20AC (\u20AC)"},
      {"u with diaeresis", u"M\u00FCller", 1, "U+00FC (\u00FC)"},
      {"micro sign (only U+03BC is in the table)", u"\u00B5", 0, "U+00B5 (\u00B5)"},
      {"emoji, one character of two units", u"x\U0001F600y", 1, "U+1F600 (\U0001F600)"},
      {"unpaired high surrogate", std::u16string{u'A', char16_t(0xD800), u'B'}, 1,
       "U+D800 (an unpaired surrogate)"},
      {"unpaired low surrogate", std::u16string{char16_t(0xDC00)}, 0,
       "U+DC00 (an unpaired surrogate)"},
      {"replacement character", u"\u2460\uFFFD", 1, "U+FFFD (\uFFFD)"},
      {"C1 control", u"\u0085", 0, "U+0085 (a control character)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      utf16ToSjis(c.in);
      ADD_FAILURE() << "converted";
    } catch (const EncodingError& e) {
      EXPECT_EQ(e.at(), c.at);
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
    // The pointer-and-length overload with uint16_t units must refuse the same input.
    std::vector<uint16_t> units(c.in.begin(), c.in.end());
    EXPECT_THROW(host::text::utf16ToSjis(units.data(), units.size()), EncodingError);
  }
  EXPECT_THROW(host::text::utf8ToSjis("5\xE2\x82\xAC"), EncodingError);
}

// at is a zero-based byte offset, while the message counts bytes from 1. For "A\x82", at is 1 and
// the message says "byte 2".
TEST(Encoding, MalformedPlatformBytesAreRefusedWithTheirPlace) {
  const struct {
    const char* what;
    std::string in;
    size_t at;
    const char* named;
  } cases[] = {
      {"lead byte at the end", "A\x82", 1, "lead byte 0x82 (byte 2) ends the text"},
      {"lead byte before a byte that cannot trail", "\x82\x20Z", 0, "0x82 0x20 (byte 1)"},
      {"lead byte before DEL", "12\x82\x7F", 2, "0x82 0x7F (byte 3)"},
      {"lead byte before a tab", "\x81\t", 0, "0x81 0x09 (byte 1)"},
      {"a code no table gives a character", "\x85\x40", 0, "0x85 0x40 (byte 1)"},
      {"0x80 is no character", "\x80", 0, "the byte 0x80 (byte 1)"},
      {"0xA0 is no character", "\xA0", 0, "the byte 0xA0 (byte 1)"},
      {"0xFD is no character", "\x83\xCA\xFD", 2, "the byte 0xFD (byte 3)"},
      {"0xFF is no character",
       "\xFF"
       "A",
       0, "the byte 0xFF (byte 1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      sjisToUtf16(c.in);
      ADD_FAILURE() << "converted";
    } catch (const EncodingError& e) {
      EXPECT_EQ(e.at(), c.at);
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
    // invalidSjisAt finds the same offset without throwing, and gives npos for valid text, as the
    // check below shows.
    EXPECT_EQ(host::text::invalidSjisAt(c.in), c.at);
  }
  EXPECT_EQ(host::text::invalidSjisAt("\x87\x40 ok"), std::string::npos);
  // readableSjis keeps going past a bad byte: it writes that byte as a \x escape and decodes the
  // rest.
  EXPECT_EQ(host::text::readableSjis("A\x82 \x87\x40"), "A\\x82 \u2460");
}

// UTF-8 decoding replaces ill-formed input with U+FFFD instead of throwing. The
// missing-continuation case shows that the byte which breaks a sequence is not consumed, so "A"
// survives.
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
  // Encoding an unpaired surrogate to UTF-8 also gives the bytes of U+FFFD rather than an error.
  EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xD800)}), "\xEF\xBF\xBD");
}

// Text made only of characters that take one byte is converted without the
// tables; after a two-byte character the same text goes through them. Both
// ways must give the same, byte for byte and unit for unit, or both refuse,
// for every byte, every unit and random strings of them.
TEST(Encoding, OneByteCharactersReadAsTheTablesReadThem) {
  // Decoding "\x83\xCA" gives one unit, and encoding U+03BC gives two bytes. The helpers below
  // strip exactly those, leaving the rest of the text to compare.
  const std::string mu = "\x83\xCA";  // U+03BC: sends what follows to the tables
  // Strips the one unit that mu decodes to. An empty optional passes through, so two refusals
  // still compare equal.
  auto tail = [](std::optional<std::u16string> s) {
    return s ? std::optional<std::u16string>(s->substr(1)) : std::nullopt;
  };
  // Strips the two bytes that U+03BC encodes to, for the encoding direction.
  auto tailBytes = [](std::optional<std::string> s) {
    return s ? std::optional<std::string>(s->substr(2)) : std::nullopt;
  };
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(decoded(one), tail(decoded(mu + one)));
  }
  for (char32_t u = 0; u < 0x10000; ++u) {
    std::u16string one(1, static_cast<char16_t>(u));
    std::optional<std::string> viaTables = tailBytes(encoded(u"\u03BC" + one));
    ASSERT_EQ(encoded(one), viaTables) << static_cast<unsigned>(u);
    // The raw-unit overload must agree with the table path too. A refusal leaves direct empty,
    // which is what viaTables holds in that case.
    std::vector<uint16_t> units{static_cast<uint16_t>(u)};
    std::optional<std::string> direct;
    try {
      direct = host::text::utf16ToSjis(units.data(), 1);
    } catch (const EncodingError&) {
    }
    ASSERT_EQ(direct, viaTables);
  }
  // A fixed seed makes every round repeatable; each round number is printed with its failure.
  std::mt19937 rng(17);
  // The pool mixes characters that may be one-byte or two-byte, two forms that share a code, a
  // refused character, NUL, and surrogate halves that sometimes happen to form a pair.
  const char16_t pool[] = {u'1',      u'\\',     u'~',   u'\u00A5', u'\u203E', u'\uFF62',
                           u'\u03BC', u'\u20AC', 0xD83D, 0xDE00,    u'\r',     0};
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    for (size_t n = rng() % 12; n > 0; --n) bytes += static_cast<char>(rng() % 256);
    EXPECT_EQ(decoded(bytes), tail(decoded(mu + bytes))) << round;
    std::u16string units;
    // Strings of 0 to 11 units, so empty input is covered as well.
    for (size_t n = rng() % 12; n > 0; --n) units += pool[rng() % std::size(pool)];
    EXPECT_EQ(encoded(units), tailBytes(encoded(u"\u03BC" + units))) << round;
  }
}

}  // namespace
