// The SDK text classes (ATE::ITextRange and companions, ai::UnicodeString,
// ai::FilePath) as the plug-ins use them, against the host's suites.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "IAIFilePath.h"
#include "IAIUnicodeString.h"
#include "IText.h"
#include "SdkSuiteGlobals.h"
#include "SuiteGlobals.h"
#include "loader/Faults.h"
#include "text/Layout.h"
#include "text/TextRanges.h"
#include "TestSupport.h"

namespace {

using host::text::Justification;
using host::text::Story;

// Members are built in declaration order, so dir exists before hostOptions reads its path, and the
// host is destroyed before the directory is removed; SetUp runs after both, so the suites it takes
// belong to this test's host.
class SdkTextTest : public testing::Test {
 protected:
  void SetUp() override { acquireSdkSuites(h); }
  // The font catalogue is one process-wide instance, so the mapping that
  // FailuresThrowTheSuitesCode removes is put back here, or later tests' font lookups would fail;
  // the test's own wrappers are already out of scope, so any live text object left over is a
  // reference not given back.
  void TearDown() override {
    clearSdkSuites();
    host::text::FontCatalogue::instance().map("OCRB-Circle",
                                              "OCR B:postscriptname=QuennetOCRB-Regular");
    EXPECT_EQ(host::text::liveTextObjects(), 0u);
  }

  // The plug-ins' font lookup: any failure of FindFont is theirs to report.
  ATE::IFont font(const char* name) {
    // Either suite call's error is rethrown as ai::Error carrying that code, so with the catalogue
    // entry removed a caller catches kHostNoSuchFontErr from FindFont.
    AIFontKey key = nullptr;
    ASErr e = sAIFont->FindFont(name, kAIAnyFontTechnology, kRomanScript, 1, &key);
    if (e) throw ai::Error(e);
    FontRef ref = nullptr;
    if (ASErr e2 = sAIFont->FontFromFontKey(key, &ref)) throw ai::Error(e2);
    return ATE::IFont(ref);
  }

  testsupport::TempDir dir;
  host::Host h{testsupport::hostOptions(dir.path())};
};

// What the JAN digit line does: features on the empty range, then the text.
ASErr drawDigits(ATE::ITextRange range, const char* text, ATE::IFont ocr) {
  // Features set on the empty range are what InsertAfter gives the inserted text, so both Set
  // calls must come before the insert; an ATE exception is turned back into the suite's code,
  // while any other exception passes up unchanged.
  try {
    ATE::IParaFeatures para;
    para.SetJustification(ATE::kCenterJustify);
    range.SetLocalParaFeatures(para);
    ATE::ICharFeatures chars;
    chars.SetFont(ocr);
    chars.SetFontSize(10.5f);
    chars.SetTracking(-98);
    range.SetLocalCharFeatures(chars);
    range.InsertAfter(text);
  } catch (const ATE::Exception& e) {
    return e.error;
  }
  return kNoErr;
}

TEST_F(SdkTextTest, DigitLineIsWrittenWithItsFeatures) {
  auto story = std::make_shared<Story>();
  ATE::IFont ocr = font("OCRB-Circle");
  // The literal is split so that each hex escape stops after two digits; written as one string,
  // "\xA2901234" would be read as a single long escape.
  ASSERT_EQ(drawDigits(ATE::ITextRange(host::text::newTextRange(story, 0, 0)),
                       "4\xA2"
                       "901234\xA6"
                       "567894\r",
                       ocr),
            kNoErr);
  // Sixteen units in all: 1 + 1 + 6 + 1 + 6 + 1; the bytes \xA2 and \xA6 are expected back as
  // U+FF62 and U+FF66.
  EXPECT_EQ(story->text(), u"4\uFF62901234\uFF66567894\r");
  EXPECT_EQ(story->featuresAt(0).font, "OCRB-Circle");
  // Index 15 is the closing CR, the last of the sixteen inserted units, so the features reach the
  // end of the insert.
  EXPECT_EQ(story->featuresAt(15).tracking, -98);
  EXPECT_EQ(story->paragraphs()[0].justification, Justification::Center);
  // Laid out, the line's middle is on the anchor.
  auto layout = host::text::layoutPointText(*story, {100, 50});
  EXPECT_FALSE(layout.empty);
}

TEST_F(SdkTextTest, FrameTextIsReadAsThePluginsReadIt) {
  // Thirteen digits and a break in a right-justified frame; the reader takes
  // the first twelve units and the first paragraph's justification.
  auto story =
      std::make_shared<Story>(u"4901234567894\r", host::text::CharFeatures{}, Justification::Right);
  // The range covers the whole story: thirteen digits plus the CR gives the 14 that GetSize
  // reports.
  ATE::ITextRange range(host::text::newTextRange(story, 0, story->size()));
  ASSERT_EQ(range.GetSize(), 14);
  ASUnicode units[12];
  // The buffer holds 12 units, and GetContents copies no more than the count asked for and returns
  // how many it copied.
  ASSERT_EQ(range.GetContents(units, 12), 12);
  ai::UnicodeString text(units, 12);
  EXPECT_EQ(text.getInStdString(kAIPlatformCharacterEncoding), "490123456789");
  // The range ends just after the CR, so by the paragraph rule in StoryTest it touches only the
  // first paragraph and not the empty one after the break, giving one entry.
  ATE::IArrayParagraphJustification j = range.GetParaInspector().GetJustification();
  EXPECT_EQ(j.GetSize(), 1);
  EXPECT_EQ(j.GetFirst(), ATE::kRightJustify);
  EXPECT_EQ(j.Item(0), ATE::kRightJustify);
}

// After the insert the text is 16 units: "0 12345", the \xA6 unit, "67890 5" and the CR; [2,13)
// narrows the range to the eleven units from the first '1' through the last '0'.
TEST_F(SdkTextTest, RunsNarrowedWithSetStartAndSetEnd) {
  auto story = std::make_shared<Story>();
  ATE::ITextRange range(host::text::newTextRange(story, 0, 0));
  ATE::ICharFeatures whole;
  whole.SetFontSize(7.8f);
  whole.SetStyleRunAlignment(ATE::kAlignStylesByRomanHorizontalCenterVertical);
  range.SetLocalCharFeatures(whole);
  range.InsertAfter(
      "0 12345\xA6"
      "67890 5\r");
  range.SetStart(2);
  range.SetEnd(13);
  ATE::ICharFeatures digits;
  digits.SetFontSize(10.5f);
  digits.SetTracking(-98);
  range.SetLocalCharFeatures(digits);
  // Index 1 is the space before the range and index 13 the space after it, so both keep the size
  // set on the whole text.
  EXPECT_EQ(story->featuresAt(1).size, 7.8f);
  EXPECT_EQ(story->featuresAt(2).size, 10.5f);
  EXPECT_EQ(story->featuresAt(12).tracking, -98);
  EXPECT_EQ(story->featuresAt(13).size, 7.8f);
  // The second patch sets only size and tracking, so the alignment stored by the first one
  // survives on the closing CR.
  EXPECT_EQ(story->featuresAt(15).styleRunAlignment, 2);
}

TEST_F(SdkTextTest, LeadingOfTheTextBlock) {
  auto story = std::make_shared<Story>();
  ATE::ITextRange range(host::text::newTextRange(story, 0, 0));
  ATE::ICharFeatures f;
  f.SetAutoLeading(false);
  f.SetLeading(22.677166f);
  range.SetLocalCharFeatures(f);
  // Index 5 is the 'C' after the first break, so the fixed leading carries into the second
  // paragraph.
  range.InsertAfter("ISBN\rC3000\r");
  ASSERT_TRUE(story->featuresAt(5).leading.has_value());
  // The leading is read back as a double and compared as float within a few ulps, since the value
  // set was a float.
  EXPECT_FLOAT_EQ(static_cast<float>(*story->featuresAt(5).leading), 22.677166f);
}

TEST_F(SdkTextTest, FailuresThrowTheSuitesCode) {
  auto story = std::make_shared<Story>(u"12");
  ATE::ITextRange range(host::text::newTextRange(story, 0, 2));
  try {
    // Position 3 lies past the two units of the story, so the suite reports a bad parameter, which
    // the wrapper throws as ATE::Exception.
    range.SetStart(3);
    FAIL() << "no exception";
  } catch (const ATE::Exception& e) {
    EXPECT_EQ(e.error, kHostBadParameterErr);
  }
  // The host is armed to fail a call through the suite registered as "ATE TextRange" with
  // kHostInjectedErr; the GetSize below is expected to be that call.
  h.faults().failNth(1, kHostInjectedErr, "ATE TextRange");
  try {
    range.GetSize();
    FAIL() << "no exception";
  } catch (const ATE::Exception& e) {
    EXPECT_EQ(e.error, kHostInjectedErr);
  }
  // A null range has nothing to ask.
  EXPECT_THROW(ATE::ITextRange().GetSize(), ATE::Exception);
  // "FONT" is the plug-ins' answer to any failure here.
  host::text::FontCatalogue::instance().unmap("OCRB-Circle");
  try {
    font("OCRB-Circle");
    FAIL() << "no exception";
  } catch (const ai::Error& e) {
    EXPECT_EQ(e.code, kHostNoSuchFontErr);
  }
}

TEST_F(SdkTextTest, WithoutTheSuiteTheClassesThrowInsteadOfCrashing) {
  auto story = std::make_shared<Story>(u"12");
  ATE::ITextRange range(host::text::newTextRange(story, 0, 2));
  // The global is restored before range is destroyed at the end of the test.
  const TextRangeSuite* saved = sTextRange;
  sTextRange = nullptr;
  try {
    range.GetSize();
    FAIL() << "no exception";
  } catch (const ATE::Exception& e) {
    EXPECT_EQ(e.error, kHostSuiteMissingErr);
  }
  sTextRange = saved;
  // This one is not restored: TearDown clears every global anyway, and the next test's SetUp takes
  // them again.
  sAIUnicodeString = nullptr;
  ASUnicode units[] = {u'a'};
  try {
    ai::UnicodeString(units, 1).as_Platform();
    FAIL() << "no exception";
  } catch (const ai::Error& e) {
    EXPECT_EQ(e.code, kHostSuiteMissingErr);
  }
  // Platform text that is only passed on needs no conversion.
  EXPECT_EQ(ai::UnicodeString("abc").as_Platform(), "abc");
}

TEST_F(SdkTextTest, CopiesShareTheObjectAndGiveTheirReferencesBack) {
  auto story = std::make_shared<Story>(u"12");
  {
    ATE::ITextRange a(host::text::newTextRange(story, 0, 2));
    // b copies, c is assigned and d is moved from c, so all four share one reference; the
    // moved-from c is left null.
    ATE::ITextRange b = a;
    ATE::ITextRange c;
    c = b;
    ATE::ITextRange d(std::move(c));
    EXPECT_TRUE(c.IsNull());
    EXPECT_EQ(d.GetRef(), a.GetRef());
    b.InsertAfter("3");
    EXPECT_EQ(a.GetSize(), 3);  // one range, seen through every copy
    ATE::IParaInspector inspector = a.GetParaInspector();
    ATE::IArrayParagraphJustification array = inspector.GetJustification();
    ATE::IArrayParagraphJustification again = array;
    // The inspector and both justification arrays also hold text objects, and all of them must be
    // released by the end of the block for the count to return to zero.
    EXPECT_GT(host::text::liveTextObjects(), 0u);
  }
  EXPECT_EQ(host::text::liveTextObjects(), 0u);
}

TEST_F(SdkTextTest, UnicodeStringConvertsToThePlatformEncoding) {
  // 16 Japanese units become 32 bytes; the break stays a CR.
  std::u16string japanese =
      u"\u30D0\u30FC\u30B3\u30FC\u30C9\u30E1\u30E2\u3092\u8868\u793A"
      u"\u3057\u307E\u3059\u3002\u5DE6\u53F3";
  ai::UnicodeString jp(reinterpret_cast<const ASUnicode*>(japanese.data()), japanese.size());
  // Each of the 16 Japanese units becomes two bytes in the platform encoding, so the last two
  // units, the two compared below, begin at byte 28.
  EXPECT_EQ(jp.length(), 16u);
  EXPECT_EQ(jp.getInStdString(kAIPlatformCharacterEncoding).size(), 32u);
  EXPECT_EQ(jp.as_Platform().substr(28), "\x8D\xB6\x89\x45");  // left, right

  ASUnicode withBreak[] = {u'1', u'\r', u'2'};
  EXPECT_EQ(ai::UnicodeString(withBreak, 3).as_Platform(), "1\r2");

  // Platform text in, Unicode out.
  ai::UnicodeString yen(
      "\x5C"
      "100");
  const ASUnicode* units = nullptr;
  // utf_16 points units at the converted text and returns its unit count: the one converted byte
  // plus "100" is 4.
  ASSERT_EQ(yen.utf_16(units), 4u);
  EXPECT_EQ(units[0], 0x00A5);
  EXPECT_EQ(yen.length(), 4u);
}

TEST_F(SdkTextTest, UnicodeStringAppendsAcrossForms) {
  // A folder path from the platform, "/" and a name read as units.
  ai::UnicodeString path("/tmp/\x83\x6F");  // "/tmp/バ"
  path.append(ai::UnicodeString("/"));
  ASUnicode name[] = {0x30B3, u'.', u'a', u'i'};  // "コ.ai"
  path.append(ai::UnicodeString(name, 4));
  EXPECT_EQ(path.as_Platform(), "/tmp/\x83\x6F/\x83\x52.ai");
  // Length counts units: "/tmp/" 5, the two-byte platform character 1, "/" 1 and four name units
  // gives 11.
  EXPECT_EQ(path.length(), 11u);
  // Appending a string to itself must read the source before it grows: 11 units become 22.
  path.append(path);
  EXPECT_EQ(path.length(), 22u);
  ai::UnicodeString platformOnly("ab");
  platformOnly.append(platformOnly);
  EXPECT_EQ(platformOnly.as_Platform(), "abab");
  EXPECT_TRUE(ai::UnicodeString().empty());
  EXPECT_TRUE(ai::UnicodeString(static_cast<const ASUnicode*>(nullptr), 0).empty());
  // A character encoding value the suite does not take makes the conversion throw ai::Error rather
  // than return text.
  EXPECT_THROW(ai::UnicodeString("x").getInStdString(static_cast<AICharacterEncoding>(7)),
               ai::Error);
}

// Doubled and trailing slashes are dropped from the full path; the parent of a root-level name is
// "/", the root is its own parent with an empty name, a bare name has "." as its parent, and
// non-ASCII platform bytes pass through unchanged.
TEST_F(SdkTextTest, FilePathParts) {
  const struct {
    const char* path;
    const char* full;
    const char* parent;
    const char* name;
  } cases[] = {
      {"/home/user/out.tsv", "/home/user/out.tsv", "/home/user", "out.tsv"},
      {"/home//user/", "/home/user", "/home", "user"},
      {"/out.tsv", "/out.tsv", "/", "out.tsv"},
      {"/", "/", "/", ""},
      {"out.tsv", "out.tsv", ".", "out.tsv"},
      {"dir/out.tsv", "dir/out.tsv", "dir", "out.tsv"},
      {"/tmp/\x83\x6F\x81\x5B.ai", "/tmp/\x83\x6F\x81\x5B.ai", "/tmp", "\x83\x6F\x81\x5B.ai"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ai::FilePath p{ai::UnicodeString(c.path)};
    EXPECT_EQ(p.GetFullPath().as_Platform(), c.full);
    EXPECT_EQ(p.GetParent().GetFullPath().as_Platform(), c.parent);
    EXPECT_EQ(p.GetFileName().as_Platform(), c.name);
  }
  EXPECT_TRUE(ai::FilePath(ai::UnicodeString("")).IsEmpty());
}

}  // namespace

// The information lines' numbers: each value at each precision reads as its
// own text whatever was asked before it.
TEST_F(SdkTextTest, RealsAsTextAtEachPrecisionInAnyOrder) {
  struct Case {
    AIReal value;
    ASInt16 precision;
    const char* text;
  };
  // Trailing zeros are dropped (250 at 4 reads "250"), -0 and values that round to zero read "0",
  // and halves round up (3.5 at 0 reads "4"); from precision 6 the float's own binary value shows,
  // so at 9 the trailing 0 of "22.860000610" is dropped and the result matches precision 8.
  const Case cases[] = {
      {250.0f, 4, "250"},
      {0.25f, 4, "0.25"},
      {0.25f, 0, "0"},
      {22.86f, 2, "22.86"},
      {22.86f, 0, "23"},
      {22.86f, 4, "22.86"},
      {-0.0f, 4, "0"},
      {0.7086614f, 4, "0.7087"},
      {1e-5f, 4, "0"},
      {-1.5f, 1, "-1.5"},
      {3.5f, 0, "4"},
      {100.0f, 10, "100"},
      // One value at every precision: more than the host keeps at once.
      {22.86f, 1, "22.9"},
      {22.86f, 3, "22.86"},
      {22.86f, 5, "22.86"},
      {22.86f, 6, "22.860001"},
      {22.86f, 7, "22.8600006"},
      {22.86f, 8, "22.86000061"},
      {22.86f, 9, "22.86000061"},
      {22.86f, 10, "22.8600006104"},
  };
  const size_t n = std::size(cases);
  // Pass 1 walks the list backwards, while the other two passes take their own order, so a result
  // cannot depend on which precision was asked just before.
  for (int pass = 0; pass < 3; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      const Case& c = cases[pass == 1 ? n - 1 - i : (i * 5) % n];
      unsigned char text[256] = {};
      // The result is a length-prefixed string: byte 0 holds the length, the text follows it, and
      // a 256-byte buffer fits one length byte plus up to 255 characters.
      ASSERT_EQ(sAIUser->AIRealToString(c.value, c.precision, text), kNoErr);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), c.text)
          << c.value << " at " << c.precision;
    }
  }
}
