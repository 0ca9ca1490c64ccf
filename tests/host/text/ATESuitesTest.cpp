// The text suites, called through the tables the host publishes, as the SDK
// text classes in a plug-in call them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "AISuites.h"
#include "loader/Faults.h"
#include "assembly/Host.h"
#include "text/Layout.h"
#include "text/TextRanges.h"
#include "TestSupport.h"

namespace {

using host::text::CharFeatures;
using host::text::Justification;
using host::text::Story;

// Looks a suite up by name and version in the host's suite table; a failed lookup is recorded
// against the suite's name and whatever pointer came back is returned.
template <class T>
const T* acquire(host::Host& h, const char* name, int32_t version) {
  const void* p = nullptr;
  EXPECT_EQ(h.suites().acquire(name, version, &p), kNoErr) << name;
  return static_cast<const T*>(p);
}

class ATESuitesTest : public testing::Test {
 protected:
  // FontCatalogue is one process-wide instance and one test unmaps "OCRB-Circle"; mapping it back
  // here keeps font("OCRB-Circle") working in the tests that follow.
  void TearDown() override {
    host::text::FontCatalogue::instance().map("OCRB-Circle",
                                              "OCR B:postscriptname=QuennetOCRB-Regular");
    // Every reference a test takes it gives back.
    EXPECT_EQ(host::text::liveTextObjects(), 0u);
  }

  // What a plug-in does to get the text-engine font of a PostScript name.
  FontRef font(const char* name) {
    // FindFont turns the name into a key, then FontFromFontKey gives the text-engine font; the
    // caller owns that reference and gives it back with ateFonts->Release.
    AIFontKey key = nullptr;
    EXPECT_EQ(fonts->FindFont(name, kAIAnyFontTechnology, kRomanScript, 1, &key), kNoErr);
    FontRef f = nullptr;
    EXPECT_EQ(fonts->FontFromFontKey(key, &f), kNoErr);
    return f;
  }

  // Asks for the size first and passes exactly that many units, so copied equal to size shows
  // nothing was cut off.
  std::u16string contents(TextRangeRef r) {
    ASInt32 size = 0;
    EXPECT_EQ(ranges->GetSize(r, &size), kNoErr);
    std::u16string s(size, u'\0');
    ASInt32 copied = -1;
    EXPECT_EQ(ranges->GetContents(r, reinterpret_cast<ASUnicode*>(s.data()), size, &copied),
              kNoErr);
    EXPECT_EQ(copied, size);
    return s;
  }

  // Both start at -1 so a call that fails without writing shows up as an impossible bound.
  std::pair<ASInt32, ASInt32> bounds(TextRangeRef r) {
    ASInt32 b = -1, e = -1;
    EXPECT_EQ(ranges->GetStart(r, &b), kNoErr);
    EXPECT_EQ(ranges->GetEnd(r, &e), kNoErr);
    return {b, e};
  }

  testsupport::TempDir dir;
  // Members are initialised in declaration order: dir comes first because the host is built on its
  // path, and the host comes before the suites, which are all fetched from it.
  host::Host h{testsupport::hostOptions(dir.path())};
  // Each test builds its own host and so fetches its own suite pointers.
  const TextRangeSuite* ranges = acquire<TextRangeSuite>(h, "ATE TextRange Suite", 1);
  const CharFeaturesSuite* chars = acquire<CharFeaturesSuite>(h, "ATE CharFeatures Suite", 1);
  const ParaFeaturesSuite* paras = acquire<ParaFeaturesSuite>(h, "ATE ParaFeatures Suite", 1);
  const ParaInspectorSuite* inspectors =
      acquire<ParaInspectorSuite>(h, "ATE ParaInspector Suite", 1);
  const ArrayParagraphJustificationSuite* arrays =
      acquire<ArrayParagraphJustificationSuite>(h, "ATE ArrayParagraphJustification Suite", 1);
  const FontSuite* ateFonts = acquire<FontSuite>(h, "ATE Font Suite", 1);
  const AIFontSuite* fonts = acquire<AIFontSuite>(h, kAIFontSuite, kAIFontSuiteVersion);
  const AIUnicodeStringSuite* unicode =
      acquire<AIUnicodeStringSuite>(h, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
};

TEST_F(ATESuitesTest, DigitLineFeaturesSetOnTheEmptyRangeApplyToTheInsertedText) {
  auto story = std::make_shared<Story>();
  // An empty range at 0 on an empty story; paragraph and character features are set on it before
  // any text exists.
  TextRangeRef range = host::text::newTextRange(story, 0, 0);

  ParaFeaturesRef para = nullptr;
  ASSERT_EQ(paras->Initialize(&para), kNoErr);
  // 2 is the code the host stores as Justification::Center, as the check at the end of the test
  // shows.
  ASSERT_EQ(paras->SetJustification(para, 2), kNoErr);
  ASSERT_EQ(ranges->SetLocalParaFeatures(range, para), kNoErr);

  FontRef ocr = font("OCRB-Circle");
  CharFeaturesRef features = nullptr;
  ASSERT_EQ(chars->Initialize(&features), kNoErr);
  ASSERT_EQ(chars->SetFont(features, ocr), kNoErr);
  ASSERT_EQ(chars->SetFontSize(features, 10.5f), kNoErr);
  ASSERT_EQ(chars->SetTracking(features, -98), kNoErr);
  ASSERT_EQ(ranges->SetLocalCharFeatures(range, features), kNoErr);

  // JAN 4901234567894: guard bytes 0xA2 and 0xA6, closing CR.
  ASSERT_EQ(ranges->InsertAfter(range,
                                "4\xA2"
                                "901234\xA6"
                                "567894\r",
                                -1),
            kNoErr);

  // The -1 length lets the text run to its zero byte, and the literal is split so no hex escape
  // takes the digits after it; the bytes became 16 units (1 + 1 + 6 + 1 + 6 + 1), each guard byte
  // one full-width character.
  EXPECT_EQ(story->text(), u"4\uFF62901234\uFF66567894\r");
  EXPECT_EQ(contents(range), story->text());
  // The empty range grew over everything it inserted.
  EXPECT_EQ(bounds(range), std::make_pair(0, 16));
  CharFeatures expected;
  expected.font = "OCRB-Circle";
  expected.size = 10.5;
  expected.tracking = -98;
  // The loop includes position size(), so the features also hold where text typed after the CR
  // would go.
  for (size_t i = 0; i <= story->size(); ++i) EXPECT_EQ(story->featuresAt(i), expected) << i;
  for (const auto& p : story->paragraphs()) EXPECT_EQ(p.justification, Justification::Center);

  // Every reference taken is released, the font through the ATE font suite, or TearDown's
  // live-object count fails.
  EXPECT_EQ(ranges->Release(range), kNoErr);
  EXPECT_EQ(chars->Release(features), kNoErr);
  EXPECT_EQ(paras->Release(para), kNoErr);
  EXPECT_EQ(ateFonts->Release(ocr), kNoErr);
}

TEST_F(ATESuitesTest, InformationLineInsertedFirstIsCoveredByTheRangeForItsFeatures) {
  auto story = std::make_shared<Story>();
  TextRangeRef range = host::text::newTextRange(story, 0, 0);
  // "MAG100% BWR0μ(1/1000mm)": 0x83 0xCA is one unit.
  ASSERT_EQ(ranges->InsertAfter(range, "MAG100% BWR0\x83\xCA(1/1000mm)", -1), kNoErr);
  // "MAG100% BWR0" is 12 bytes, the pair 2 and "(1/1000mm)" 10, so 24 bytes give 23 units.
  ASSERT_EQ(contents(range), u"MAG100% BWR0\u03BC(1/1000mm)");

  // Here the text went in first and the features follow; they reach it only because the range grew
  // over the inserted text.
  FontRef osaka = font("Osaka");
  CharFeaturesRef features = nullptr;
  ASSERT_EQ(chars->Initialize(&features), kNoErr);
  ASSERT_EQ(chars->SetFont(features, osaka), kNoErr);
  ASSERT_EQ(chars->SetFontSize(features, 7.5f), kNoErr);
  ASSERT_EQ(ranges->SetLocalCharFeatures(range, features), kNoErr);
  for (size_t i = 0; i < story->size(); ++i) {
    EXPECT_EQ(story->featuresAt(i).font, "Osaka");
    EXPECT_EQ(story->featuresAt(i).size, 7.5);
  }
  ranges->Release(range);
  chars->Release(features);
  ateFonts->Release(osaka);
}

TEST_F(ATESuitesTest, InsertedTextTakesTheFeaturesOfTheCharacterBeforeIt) {
  auto story = std::make_shared<Story>(u"ab");
  host::text::CharFeaturesPatch big;
  big.size = 30;
  // Size 30 goes on [1, 2), that is on 'b' alone.
  story->setFeatures(1, 2, big);
  TextRangeRef range = host::text::newTextRange(story, 0, 2);
  // An explicit length of 2; the text goes in at the range's end, position 2, right after 'b', so
  // both new characters take b's size of 30.
  ASSERT_EQ(ranges->InsertAfter(range, "cd", 2), kNoErr);
  EXPECT_EQ(story->text(), u"abcd");
  EXPECT_EQ(bounds(range), std::make_pair(0, 4));  // grown over the old and the new text
  EXPECT_EQ(story->featuresAt(2).size, 30);
  EXPECT_EQ(story->featuresAt(3).size, 30);

  // An empty range inside the text: its own features win over its neighbour's.
  ASSERT_EQ(ranges->SetStart(range, 1), kNoErr);
  // The range [0, 4) became [1, 4) with SetStart and is now shrunk to a caret at 1.
  ASSERT_EQ(ranges->SetEnd(range, 1), kNoErr);
  CharFeaturesRef small = nullptr;
  chars->Initialize(&small);
  chars->SetFontSize(small, 5);
  ASSERT_EQ(ranges->SetLocalCharFeatures(range, small), kNoErr);
  EXPECT_EQ(story->featuresAt(1).size, 30);  // nothing in the story changed yet
  // X goes in at 1, between 'a' and 'b', and takes the range's own size 5 rather than a's; 'a' was
  // never given a size and reads 12.
  ASSERT_EQ(ranges->InsertAfter(range, "X", -1), kNoErr);
  EXPECT_EQ(story->text(), u"aXbcd");
  EXPECT_EQ(story->featuresAt(1).size, 5);
  EXPECT_EQ(story->featuresAt(0).size, 12);
  ranges->Release(range);
  chars->Release(small);
}

TEST_F(ATESuitesTest, OtherRangesOfTheStoryKeepTheirCharacters) {
  auto story = std::make_shared<Story>(u"abcd");
  TextRangeRef front = host::text::newTextRange(story, 0, 2);
  TextRangeRef back = host::text::newTextRange(story, 2, 4);
  TextRangeRef caret = host::text::newTextRange(story, 2, 2);
  TextRangeRef whole = host::text::newTextRange(story, 0, 4);
  // XY goes in at 2, the end of front and the start of back and caret: front grows to [0, 4), back
  // is pushed to [4, 6) and keeps "cd", caret moves to 4, and whole, which contains the point,
  // grows to [0, 6).
  ASSERT_EQ(ranges->InsertAfter(front, "XY", -1), kNoErr);
  EXPECT_EQ(contents(front), u"abXY");
  EXPECT_EQ(contents(back), u"cd");
  EXPECT_EQ(bounds(caret), std::make_pair(4, 4));
  EXPECT_EQ(contents(whole), u"abXYcd");
  for (auto r : {front, back, caret, whole}) ranges->Release(r);
}

TEST_F(ATESuitesTest, GetContentsCopiesTheFirstUnitsAndNoMore) {
  auto story = std::make_shared<Story>(u"12345678901\r");
  TextRangeRef range = host::text::newTextRange(story, 0, 100);  // clamped to the story
  ASInt32 size = 0;
  ASSERT_EQ(ranges->GetSize(range, &size), kNoErr);
  EXPECT_EQ(size, 12);  // the CR counts one

  ASUnicode buffer[16];
  // Every unit is preset to 0xBEEF so any write beyond the reported count would show.
  std::fill(std::begin(buffer), std::end(buffer), 0xBEEF);
  ASInt32 copied = 0;
  // With room for 7 only the first 7 units are copied and no terminator follows: buffer[7] still
  // holds the marker.
  ASSERT_EQ(ranges->GetContents(range, buffer, 7, &copied), kNoErr);
  EXPECT_EQ(copied, 7);
  EXPECT_EQ(buffer[6], u'7');
  EXPECT_EQ(buffer[7], 0xBEEF);
  // A buffer larger than the range takes all 12 units, again with nothing written after them.
  ASSERT_EQ(ranges->GetContents(range, buffer, 16, &copied), kNoErr);
  EXPECT_EQ(copied, 12);
  EXPECT_EQ(buffer[11], u'\r');
  EXPECT_EQ(buffer[12], 0xBEEF);
  // A null buffer is accepted when its size is 0, and reports 0 copied.
  ASSERT_EQ(ranges->GetContents(range, nullptr, 0, &copied), kNoErr);
  EXPECT_EQ(copied, 0);

  // Refused: a negative size, a null buffer that claims room, and a null place for the count.
  EXPECT_EQ(ranges->GetContents(range, buffer, -1, &copied), kHostBadParameterErr);
  EXPECT_EQ(ranges->GetContents(range, nullptr, 3, &copied), kHostBadParameterErr);
  EXPECT_EQ(ranges->GetContents(range, buffer, 3, nullptr), kHostBadParameterErr);
  ranges->Release(range);
}

TEST_F(ATESuitesTest, InsertAfterRefusesBadTextAndTakesExplicitLengths) {
  auto story = std::make_shared<Story>();
  TextRangeRef range = host::text::newTextRange(story, 0, 0);
  // Only -1 means zero-terminated: a null text with it is refused, and -2 is refused outright.
  EXPECT_EQ(ranges->InsertAfter(range, nullptr, -1), kHostBadParameterErr);
  EXPECT_EQ(ranges->InsertAfter(range, "abc", -2), kHostBadParameterErr);
  // A null text of length 0 is an empty insert; it succeeds and the story stays empty.
  EXPECT_EQ(ranges->InsertAfter(range, nullptr, 0), kNoErr);
  EXPECT_EQ(story->size(), 0u);
  // An explicit length may cover a zero byte and stop before the end.
  ASSERT_EQ(ranges->InsertAfter(range, "a\0bcd", 3), kNoErr);
  EXPECT_EQ(story->text(), std::u16string(u"a\0b", 3));
  ranges->Release(range);
}

TEST_F(ATESuitesTest, RunsSetThroughSetStartAndSetEndLeaveTheClosingBreakAlone) {
  // The UPC-A digit line: whole text first, then each run on its own.
  auto story = std::make_shared<Story>();
  TextRangeRef range = host::text::newTextRange(story, 0, 0);
  CharFeaturesRef whole = nullptr;
  chars->Initialize(&whole);
  chars->SetFontSize(whole, 7.8f);
  chars->SetTracking(whole, 0);
  // Style-run alignment 2 is set once for the whole text; the run features below never set it, yet
  // every character keeps it, so applying features changes only the fields they set.
  ASSERT_EQ(chars->SetStyleRunAlignment(whole, 2), kNoErr);
  ranges->SetLocalCharFeatures(range, whole);
  ASSERT_EQ(ranges->InsertAfter(range,
                                "0 12345\xA6"
                                "67890 5\r",
                                -1),
            kNoErr);
  // 8 + 8 units, with the CR at 15.
  ASSERT_EQ(story->size(), 16u);

  // The runs cover [0, 15) end to end and stop short of the CR at 15.
  const struct {
    ASInt32 start, end;
    float size;
    ASInt32 tracking;
  } runs[] = {{0, 1, 7.8f, 0},
              {1, 2, 17.8f, 0},
              {2, 13, 10.5f, -98},
              {13, 14, 18.9f, 0},
              {14, 15, 7.8f, 0}};
  for (const auto& run : runs) {
    // Each run starts at the previous end, so SetStart never moves past the current end and the
    // bounds come out exactly as asked.
    ASSERT_EQ(ranges->SetStart(range, run.start), kNoErr);
    ASSERT_EQ(ranges->SetEnd(range, run.end), kNoErr);
    ASSERT_EQ(bounds(range), std::make_pair(run.start, run.end));
    CharFeaturesRef f = nullptr;
    chars->Initialize(&f);
    chars->SetFontSize(f, run.size);
    chars->SetTracking(f, run.tracking);
    ASSERT_EQ(ranges->SetLocalCharFeatures(range, f), kNoErr);
    chars->Release(f);
  }
  for (const auto& run : runs)
    for (ASInt32 i = run.start; i < run.end; ++i) {
      EXPECT_FLOAT_EQ(story->featuresAt(i).size, run.size) << i;
      EXPECT_EQ(story->featuresAt(i).tracking, run.tracking) << i;
      EXPECT_EQ(story->featuresAt(i).styleRunAlignment, 2) << i;
    }
  // The CR keeps the whole-text features: size 7.8 and tracking 0.
  EXPECT_FLOAT_EQ(story->featuresAt(15).size, 7.8f);  // the CR
  EXPECT_EQ(story->featuresAt(15).tracking, 0);

  // A start past the end takes the end along, an end before the start the start.
  ASSERT_EQ(ranges->SetStart(range, 10), kNoErr);
  // From [14, 15), start 10 stays below the end, giving [10, 15); end 3 then falls below the start
  // and pulls it to [3, 3); start 12 passes the end and pushes it to [12, 12).
  EXPECT_EQ(bounds(range), std::make_pair(10, 15));
  ASSERT_EQ(ranges->SetEnd(range, 3), kNoErr);
  EXPECT_EQ(bounds(range), std::make_pair(3, 3));
  ASSERT_EQ(ranges->SetStart(range, 12), kNoErr);
  EXPECT_EQ(bounds(range), std::make_pair(12, 12));
  // -1 and 17 fall outside the 16-unit story and are refused; 16, the position after the CR, is
  // allowed.
  EXPECT_EQ(ranges->SetStart(range, -1), kHostBadParameterErr);
  EXPECT_EQ(ranges->SetEnd(range, 17), kHostBadParameterErr);
  EXPECT_EQ(ranges->SetEnd(range, 16), kNoErr);
  ranges->Release(range);
  chars->Release(whole);
}

TEST_F(ATESuitesTest, ParagraphInspectorListsTheJustificationOfEveryParagraphTouched) {
  // Three paragraphs: [0, 3), [3, 6) and [6, 8), the last without a closing break; an empty range
  // at a paragraph's start sets that paragraph's justification.
  auto story = std::make_shared<Story>(u"ab\rcd\ref");
  story->setJustification(3, 3, Justification::Right);
  story->setJustification(6, 6, Justification::Center);
  // The values are justification codes: 0 for the untouched first paragraph, 1 for the one set
  // Right and 2 for Center; an empty range such as [4, 4) counts the paragraph it sits in.
  const struct {
    size_t begin, end;
    std::vector<ASInt32> expected;
  } cases[] = {
      {0, 8, {0, 1, 2}},
      {4, 4, {1}},
      {0, 3, {0}},  // ends just after the first break
      {3, 7, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.begin << ", " << c.end << ")");
    TextRangeRef range = host::text::newTextRange(story, c.begin, c.end);
    ParaInspectorRef inspector = nullptr;
    ASSERT_EQ(ranges->GetParaInspector(range, &inspector), kNoErr);
    ArrayParagraphJustificationRef array = nullptr;
    ASSERT_EQ(inspectors->GetJustification(inspector, &array), kNoErr);
    ASInt32 size = 0, first = -1;
    ASSERT_EQ(arrays->GetSize(array, &size), kNoErr);
    ASSERT_EQ(size, static_cast<ASInt32>(c.expected.size()));
    ASSERT_EQ(arrays->GetFirst(array, &first), kNoErr);
    // GetFirst gives the entry of the first paragraph touched, the same as Item 0.
    EXPECT_EQ(first, c.expected.front());
    for (ASInt32 i = 0; i < size; ++i) {
      ASInt32 j = -1;
      ASSERT_EQ(arrays->Item(array, i, &j), kNoErr);
      EXPECT_EQ(j, c.expected[i]);
    }
    ASInt32 j;
    // Valid indices run from 0 to size - 1; size itself and -1 are refused.
    EXPECT_EQ(arrays->Item(array, size, &j), kHostBadParameterErr);
    EXPECT_EQ(arrays->Item(array, -1, &j), kHostBadParameterErr);
    arrays->Release(array);
    inspectors->Release(inspector);
    ranges->Release(range);
  }
}

TEST_F(ATESuitesTest, LeadingSettersAndAutomaticLeading) {
  auto story = std::make_shared<Story>(u"isbn\rprice");
  // The range covers both paragraphs, and position 6 lies in the second.
  TextRangeRef range = host::text::newTextRange(story, 0, story->size());
  CharFeaturesRef f = nullptr;
  chars->Initialize(&f);
  // Auto leading off, then a fixed value: the story holds that value as the leading.
  ASSERT_EQ(chars->SetAutoLeading(f, 0), kNoErr);
  ASSERT_EQ(chars->SetLeading(f, 22.677166f), kNoErr);
  ranges->SetLocalCharFeatures(range, f);
  EXPECT_FLOAT_EQ(static_cast<float>(*story->featuresAt(6).leading), 22.677166f);
  CharFeaturesRef autoOn = nullptr;
  chars->Initialize(&autoOn);
  // Turning auto leading on clears the stored leading instead of keeping a value beside it.
  ASSERT_EQ(chars->SetAutoLeading(autoOn, 1), kNoErr);
  ranges->SetLocalCharFeatures(range, autoOn);
  EXPECT_FALSE(story->featuresAt(6).leading.has_value());
  chars->Release(f);
  chars->Release(autoOn);
  ranges->Release(range);
}

TEST_F(ATESuitesTest, FeatureValuesOutsideTheirDomainAreRefused) {
  CharFeaturesRef f = nullptr;
  chars->Initialize(&f);
  // Values no font size, leading or alignment can take get the bad-parameter code: zero, negative,
  // NaN and infinite values and out-of-range codes.
  EXPECT_EQ(chars->SetFontSize(f, 0), kHostBadParameterErr);
  EXPECT_EQ(chars->SetFontSize(f, -3), kHostBadParameterErr);
  EXPECT_EQ(chars->SetFontSize(f, NAN), kHostBadParameterErr);
  EXPECT_EQ(chars->SetLeading(f, -1), kHostBadParameterErr);
  EXPECT_EQ(chars->SetLeading(f, INFINITY), kHostBadParameterErr);
  EXPECT_EQ(chars->SetStyleRunAlignment(f, 5), kHostBadParameterErr);
  EXPECT_EQ(chars->SetStyleRunAlignment(f, -1), kHostBadParameterErr);
  ParaFeaturesRef p = nullptr;
  paras->Initialize(&p);
  // Justification accepts 6 but not 7 or -1.
  EXPECT_EQ(paras->SetJustification(p, 7), kHostBadParameterErr);
  EXPECT_EQ(paras->SetJustification(p, -1), kHostBadParameterErr);
  EXPECT_EQ(paras->SetJustification(p, 6), kNoErr);
  chars->Release(f);
  paras->Release(p);
}

TEST_F(ATESuitesTest, FeatureValuesNoDocumentCanHoldAreRefusedWithTheirOwnCode) {
  CharFeaturesRef f = nullptr;
  chars->Initialize(&f);
  // Values that make sense but exceed what a document holds get the out-of-range code instead:
  // size 10000, tracking -100000 and leading 100000 are kept, while 10001, 100001 and values far
  // past them are refused.
  EXPECT_EQ(chars->SetFontSize(f, 10000), kNoErr);
  EXPECT_EQ(chars->SetFontSize(f, 10001), kHostOutOfRangeErr);
  EXPECT_EQ(chars->SetFontSize(f, 3e38f), kHostOutOfRangeErr);
  EXPECT_EQ(chars->SetTracking(f, -100000), kNoErr);
  EXPECT_EQ(chars->SetTracking(f, 100001), kHostOutOfRangeErr);
  EXPECT_EQ(chars->SetTracking(f, INT32_MIN), kHostOutOfRangeErr);
  EXPECT_EQ(chars->SetLeading(f, 100000), kNoErr);
  EXPECT_EQ(chars->SetLeading(f, 1e30f), kHostOutOfRangeErr);
  chars->Release(f);
}

TEST_F(ATESuitesTest, UnknownReferencesAreRefusedWithoutBeingFollowed) {
  int notAnObject = 0;
  auto* bogus = reinterpret_cast<TextRangeRef>(&notAnObject);
  ASInt32 size;
  // Neither a pointer to a local int nor null is a range the host made; both get the bad-parameter
  // code, as does releasing the int pointer.
  EXPECT_EQ(ranges->GetSize(bogus, &size), kHostBadParameterErr);
  EXPECT_EQ(ranges->GetSize(nullptr, &size), kHostBadParameterErr);
  EXPECT_EQ(ranges->Release(bogus), kHostBadParameterErr);

  auto story = std::make_shared<Story>(u"x");
  TextRangeRef range = host::text::newTextRange(story, 0, 1);
  // A null place for the result is refused even for a live range.
  EXPECT_EQ(ranges->GetSize(range, nullptr), kHostBadParameterErr);
  // A range's features must be features, not some other reference.
  EXPECT_EQ(ranges->SetLocalCharFeatures(range, reinterpret_cast<CharFeaturesRef>(range)),
            kHostBadParameterErr);
  // Two references: the first release leaves the range usable.
  ASSERT_EQ(ranges->AddRef(range), kNoErr);
  ASSERT_EQ(ranges->Release(range), kNoErr);
  EXPECT_EQ(ranges->GetSize(range, &size), kNoErr);
  ASSERT_EQ(ranges->Release(range), kNoErr);
  // The second release frees the range, so no text object is left alive.
  EXPECT_EQ(host::text::liveTextObjects(), 0u);
  // Once released, it is refused as well, also after others have been made.
  EXPECT_EQ(ranges->GetSize(range, &size), kHostBadParameterErr);
  // A fresh range is made before the stale release and is released afterwards, so TearDown's count
  // returns to zero.
  TextRangeRef other = host::text::newTextRange(story, 0, 0);
  EXPECT_EQ(ranges->Release(range), kHostBadParameterErr);
  EXPECT_EQ(ranges->Release(other), kNoErr);
}

TEST_F(ATESuitesTest, RangeKeepsItsStoryAliveAndSurvivesEditsBehindItsBack) {
  auto story = std::make_shared<Story>(u"abcdef");
  TextRangeRef range = host::text::newTextRange(story, 2, 6);
  // With [3, 6) gone the story is "abc" and the range, which covered [2, 6), reads only "c".
  story->erase(3, 6);  // the host edits the story directly
  EXPECT_EQ(contents(range), u"c");
  std::weak_ptr<Story> watch = story;
  // The test drops its own pointer; the range still shares ownership, so the story lives until the
  // range is released.
  story.reset();
  EXPECT_FALSE(watch.expired());
  ranges->Release(range);
  EXPECT_TRUE(watch.expired());
}

TEST_F(ATESuitesTest, InjectedFailureReachesTheCallerAndChangesNothing) {
  auto story = std::make_shared<Story>();
  TextRangeRef range = host::text::newTextRange(story, 0, 0);
  // The first matching call under "ATE TextRange" fails with the injected code.
  h.faults().failNth(1, kHostInjectedErr, "ATE TextRange");
  EXPECT_EQ(ranges->InsertAfter(range, "123", -1), kHostInjectedErr);
  // The failed insert left no partial text behind.
  EXPECT_EQ(story->size(), 0u);
  EXPECT_EQ(ranges->Release(range), kNoErr);
}

TEST_F(ATESuitesTest, FindFontFailsForAFontThatIsNotInstalledEvenWithSubstitution) {
  // A name no font is mapped to fails with the no-such-font code, even with the argument passed as
  // 1.
  AIFontKey key = nullptr;
  EXPECT_EQ(fonts->FindFont("Helvetica", kAIAnyFontTechnology, kRomanScript, 1, &key),
            kHostNoSuchFontErr);
  // After unmapping OCRB-Circle it fails the same way; TearDown maps it back.
  host::text::FontCatalogue::instance().unmap("OCRB-Circle");
  EXPECT_EQ(fonts->FindFont("OCRB-Circle", kAIAnyFontTechnology, kRomanScript, 1, &key),
            kHostNoSuchFontErr);
  EXPECT_EQ(fonts->FindFont(nullptr, 0, 0, 1, &key), kHostBadParameterErr);
  FontRef f = nullptr;
  int notAKey = 0;
  // An int pointer is refused as a key.
  EXPECT_EQ(fonts->FontFromFontKey(reinterpret_cast<AIFontKey>(&notAKey), &f),
            kHostBadParameterErr);
  // The same name gives the same key.
  AIFontKey a = nullptr, b = nullptr;
  ASSERT_EQ(fonts->FindFont("Osaka", kAIAnyFontTechnology, kRomanScript, 1, &a), kNoErr);
  // Other technology, script and last arguments still give the key found for the same name above.
  ASSERT_EQ(fonts->FindFont("Osaka", 0, 0, 0, &b), kNoErr);
  EXPECT_EQ(a, b);
}

TEST_F(ATESuitesTest, UnicodeStringSuiteConvertsThePlatformEncoding) {
  // The escape stands in its own literal so it stays a single byte instead of taking the digits
  // in.
  const char text[] =
      "\x5C"
      "12\x83\xCA\r";  // yen, digits, micro, CR
  ASInt32 units = -1;
  // A null buffer of size 0 asks only for the count: the 6 bytes give 5 units, since 0x83 0xCA is
  // one unit.
  ASSERT_EQ(unicode->PlatformToUTF16(text, 6, nullptr, 0, &units), kNoErr);
  ASSERT_EQ(units, 5);
  ASUnicode buffer[5];
  // A buffer one unit short is refused rather than filled in part.
  EXPECT_EQ(unicode->PlatformToUTF16(text, 6, buffer, 4, &units), kHostBadParameterErr);
  ASSERT_EQ(unicode->PlatformToUTF16(text, 6, buffer, 5, &units), kNoErr);
  EXPECT_EQ(std::u16string(buffer, buffer + 5), u"\u00A512\u03BC\r");

  ASInt32 length = -1;
  // Back in the platform form the 5 units take 6 bytes.
  ASSERT_EQ(unicode->UTF16ToPlatform(buffer, 5, nullptr, 0, &length), kNoErr);
  ASSERT_EQ(length, 6);
  char bytes[6];
  // One byte short is refused here as well.
  EXPECT_EQ(unicode->UTF16ToPlatform(buffer, 5, bytes, 5, &length), kHostBadParameterErr);
  ASSERT_EQ(unicode->UTF16ToPlatform(buffer, 5, bytes, 6, &length), kNoErr);
  EXPECT_EQ(std::string(bytes, 6),
            "\x5C"
            "12\x83\xCA\r");

  // Null text, a negative length and a null place for the result are refused.
  EXPECT_EQ(unicode->PlatformToUTF16(nullptr, 3, nullptr, 0, &units), kHostBadParameterErr);
  EXPECT_EQ(unicode->PlatformToUTF16(text, -1, nullptr, 0, &units), kHostBadParameterErr);
  EXPECT_EQ(unicode->UTF16ToPlatform(buffer, 5, nullptr, 0, nullptr), kHostBadParameterErr);
}

// Nothing is replaced on the way: a character without a form fails as a
// character a filter cannot take ("CHAR" in memory order), bytes that are no
// text fail as a bad parameter, and the host says which and where.
TEST_F(ATESuitesTest, TextThatHasNoOtherFormIsRefusedAndNamed) {
  const std::u16string euro = u"5\u20AC";
  ASInt32 length = -1;
  // U+20AC has no platform form, so the call fails with the filter code rather than bad parameter.
  EXPECT_EQ(unicode->UTF16ToPlatform(reinterpret_cast<const ASUnicode*>(euro.data()), 2, nullptr, 0,
                                     &length),
            0x52414843);
  // 0x82 as the last byte leads a pair with nothing after it.
  EXPECT_EQ(unicode->PlatformToUTF16("A\x82", 2, nullptr, 0, &length), kHostBadParameterErr);
  auto story = std::make_shared<Story>();
  TextRangeRef range = host::text::newTextRange(story, 0, 0);
  // Here the 0x82 is followed by a space; the insert is refused whole and the story stays empty.
  EXPECT_EQ(ranges->InsertAfter(range, "12\x82 ", -1), kHostBadParameterErr);
  EXPECT_EQ(story->size(), 0u);
  ranges->Release(range);

  std::vector<std::string> said;
  // Each refusal goes into the host's transcript under the title "Refused", with the text and the
  // position in its first line.
  for (const auto& e : h.transcript())
    if (e.title == "Refused") said.push_back(e.lines.at(0));
  // Three refusals, in call order: the conversion, the lone lead byte and the insert.
  ASSERT_EQ(said.size(), 3u);
  EXPECT_NE(said[0].find("the text \"5\u20AC\": U+20AC (\u20AC) has no form"), std::string::npos)
      << said[0];
  // Bytes count from 1: in "A\x82" the 0x82 is byte 2, in "12\x82 " it is byte 3, and the last
  // message shows the whole pair 0x82 0x20.
  EXPECT_NE(said[1].find("(\"A\\x82\"): the lead byte 0x82 (byte 2)"), std::string::npos)
      << said[1];
  EXPECT_NE(said[2].find("the bytes 0x82 0x20 (byte 3)"), std::string::npos) << said[2];
}

}  // namespace
