// The JAN filter end to end: the real module in the real host, a document of
// point texts, the filter run as the Filter menu runs it, the drawing
// rendered to PNG and read back by ZXing and zbar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ActionManager.h"
#include "Decode.h"
#include "FilterFixture.h"
#include "DialogManager.h"
#include "Document.h"
#include "Documents.h"
#include "Encoding.h"
#include "Filters.h"
#include "Layout.h"
#include "Preferences.h"
#include "Render.h"
#include "TestSupport.h"

using host::doc::Art;
using host::doc::ArtKind;
using host::text::Justification;
using testsupport::entries;
using testsupport::TempDir;

namespace {

class JanFilter : public testsupport::FilterFixture {
 protected:
  void SetUp() override { start({"Quennet_JAN_CS3"}); }
  ASErr run(const std::string& dialog = "ok") {
    return FilterFixture::run("Quennet_JAN_CS3", dialog);
  }
  std::vector<Art*> texts() { return sourceTexts(); }
  static std::vector<std::string> texts(const std::vector<testsupport::Decoded>& found) {
    return decoded(found);
  }
};

// Three texts are placed, one per justification, at different heights. Each should become one
// group, so the count below is exactly 3.
TEST_F(JanFilter, TextsOfEveryJustificationBecomeBarcodesThatScan) {
  text(100, 700, "490123456789", Justification::Left);
  text(300, 500, "453140010000", Justification::Center);
  text(500, 300, "978490000000", Justification::Right);
  selectAll();
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(groups().size(), 3u);
  EXPECT_TRUE(texts().empty()) << "every source frame is gone";
  // png renders the document to an image file. zxing and zbar then decode that same file.
  auto file = png();
  // Check digits worked by hand: 4 9 0 1 2 3 4 5 6 7 8 9 -> weighted sum 86 -> 4; and so on.
  const std::vector<std::string> expected = {"EAN-13:4531400100008", "EAN-13:4901234567894",
                                             "EAN-13:9784900000001"};
  // The expected list is in ascending text order, not the order the texts were made. The
  // comparison relies on decoded giving the results in that order, as "FORMAT:text" strings.
  EXPECT_EQ(texts(testsupport::zxingDecode(file)), expected);
  EXPECT_EQ(texts(testsupport::zbarDecode(file)), expected);
}

TEST_F(JanFilter, ThePlacementFollowsTheJustification) {
  // No frame: the quiet zones alone frame the symbol, so a right-justified
  // text at x = 500 has its last bar end 2.31 mm (6.548 pt) left of 500.
  Art& right = text(500, 400, "490123456789", Justification::Right);
  Art& left = text(100, 600, "490123456789", Justification::Left);
  selectAll();
  // Item 18 is set to 0, then items 18, 19 and 20 are clicked before OK. On failure, errorCode is
  // streamed to show which code stopped the run.
  ASSERT_EQ(run("18=0;click 18;click 19;click 20;ok"), 0) << errorCode();
  (void)right;
  (void)left;
  auto g = groups();
  ASSERT_EQ(g.size(), 2u);
  // Document order: the group made from the later frame is in front.
  AIRealRect r = doc->bounds(*g[1]);
  AIRealRect l = doc->bounds(*g[0]);
  // Groups come in document order, not left-to-right order. Swapping guarantees r is the symbol
  // with the greater right edge, the right-justified one.
  if (r.right < l.right) std::swap(r, l);
  // 6.548031567 pt is 2.31 mm × 2.8346457 pt/mm, which is 7 modules of 0.33 mm.
  EXPECT_NEAR(r.right, 500 - 6.548031567, 1e-3);
  // 10.289763891 pt is 3.63 mm × 2.8346457 pt/mm, the 11-module left quiet zone in front of the
  // first bar.
  EXPECT_NEAR(l.left, 100 + 10.289763891, 1e-3);
  // 31.35 mm is 95 × 0.33 mm.
  EXPECT_NEAR(r.right - r.left, 31.35 * 2.8346457, 1e-3) << "95 modules of 0.33 mm";
  // The top edge sits at the text's y of 400. The height of 22.86 mm matches the default TB_TAKASA
  // seen in the tag test.
  EXPECT_NEAR(r.top, 400, 1e-4);
  EXPECT_NEAR(r.top - r.bottom, 22.86 * 2.8346457, 1e-3);
}

TEST_F(JanFilter, TheGroupCarriesTheTagsOfTheRun) {
  Art& frame = text(100, 700, "4901234567894");  // a typed check digit is not kept
  frame.setTag("TB_MEMO", "memo \x8D\xB6");
  frame.setTag("TB_ACTION", "ACTION");
  selectAll();
  // Item 17's -1.5 appears in the group tags as TB_BEARA "-1.5000". Every numeric tag is written
  // with four decimals.
  ASSERT_EQ(run("click 16;17=-1.5;click 18;ok"), 0) << errorCode();
  auto g = groups();
  ASSERT_EQ(g.size(), 1u);
  std::vector<std::pair<std::string, std::string>> tags;
  for (const auto& t : g[0]->tags) tags.push_back({*t.name, t.value});
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"TB_KIND", "JAN"},
      {"TB_X", "0.0000"},
      {"TB_Y", "0.0000"},
      {"TB_HOSEI", "0.0000"},
      {"TB_KAKUDAI", "100.0000"},
      {"TB_TAKASA", "22.8600"},
      {"TB_BEARA_FLG", "0"},
      {"TB_BEARA", "-1.5000"},
      {"TB_TONBO_FLG", "1"},
      {"TB_OCR_FLG", "1"},
      {"TB_INFO_FLG", "1"},
      {"TB_NARROW", ""},
      {"TB_BOLD", ""},
      {"TB_RF_FLG", ""},
      {"TB_MODULE", ""},
      {"TB_CD", ""},
      {"TB_CODE", ""},
      {"TB_INPUT", "490123456789"},
      {"TB_ACTION", "ACTION"},
  };
  // Comparing vectors of pairs also checks the tag order. TB_MEMO is not expected here because the
  // memo goes on the parts, not on the group.
  EXPECT_EQ(tags, expected);
  // Every part carries the memo; only the texts carry "TB_OBJ".
  int parts = 0, objTexts = 0;
  // The group's parts are walked as a linked list through first and next.
  for (Art* p = g[0]->first; p; p = p->next) {
    ++parts;
    const auto* memo = p->findTag("TB_MEMO");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->value, "memo \x8D\xB6");
    if (p->findTag("TB_OBJ")) {
      EXPECT_EQ(p->kind, ArtKind::TextFrame);
      ++objTexts;
    }
  }
  EXPECT_EQ(objTexts, 2) << "the digit line and the information line";
  EXPECT_GT(parts, 30);
}

TEST_F(JanFilter, BadTextsStopTheRunAndLeaveTheirFrame) {
  struct Case {
    const char* text;
    const char* code;
  };
  const Case cases[] = {
      {"49012345678", "STRE"},    // eleven characters
      {"49012345678\r", "CHAR"},  // the line break is the twelfth
      {"4901234567a9", "CHAR"},
      {"x90123456789", "CHAR"},
  };
  for (const Case& c : cases) {
    // Each case calls SetUp again, so it starts from a fresh start call and does not reuse the
    // previous case's document.
    SetUp();
    text(100, 700, "490123456789");
    text(100, 500, c.text);
    text(100, 300, "453140010000");
    selectAll();
    // Only the middle frame is bad. Frames are taken in turn, so the run stops on it.
    EXPECT_NE(run(), 0) << c.text;
    EXPECT_EQ(errorCode(), c.code) << c.text;
    // The frame before the bad one was already converted when the run stopped. The frame after it
    // was never reached.
    EXPECT_EQ(groups().size(), 1u) << "the first frame stays converted";
    ASSERT_EQ(texts().size(), 2u);
    // texts()[0] is the bad frame, left untouched, including the trailing "\r" of the second case.
    EXPECT_EQ(host::text::utf16ToUtf8(texts()[0]->text->story->text()), c.text);
    EXPECT_EQ(host->preferences().find("Dorv_Barcode_Jan", "iRealKakudai"), nullptr)
        << "a failed run writes no preferences";
  }
}

TEST_F(JanFilter, AMissingOcrFontIsFONTAndTheFrameStays) {
  // FontCatalogue is a process-wide instance. The mapping removed here therefore stays removed for
  // later tests until it is restored at the end.
  host::text::FontCatalogue::instance().unmap("OCRB-Circle");
  text(100, 700, "490123456789");
  selectAll();
  EXPECT_NE(run(), 0);
  EXPECT_EQ(errorCode(), "FONT");
  EXPECT_EQ(texts().size(), 1u);
  // This restores the mapping for the tests that run after this one.
  host::text::FontCatalogue::instance().map("OCRB-Circle",
                                            "OCR B:postscriptname=QuennetOCRB-Regular");
}

TEST_F(JanFilter, NothingSelectedAndNoTaggedFrameIsSel) {
  text(100, 700, "490123456789");
  // With nothing selected and no frame tagged "TB_ACTION", the run ends with "!sel".
  EXPECT_NE(run(), 0);
  EXPECT_EQ(errorCode(), "!sel");
  // With a frame tagged "TB_ACTION" the run takes it although nothing is selected.
  text(100, 500, "453140010000").setTag("TB_ACTION", "ACTION");
  ASSERT_EQ(run(), 0);
  ASSERT_EQ(groups().size(), 1u);
  // Only the tagged frame was taken; the untagged first frame is still text.
  EXPECT_EQ(groups()[0]->findTag("TB_INPUT")->value, "453140010000");
}

TEST_F(JanFilter, PreferencesAreWrittenAfterASuccessfulRun) {
  text(100, 700, "490123456789");
  selectAll();
  // Dialog item 13 is the magnification and item 11 the bar width reduction. They are saved as
  // iRealKakudai 150 and iRealHosei 20. bTonbo is true without any click.
  ASSERT_EQ(run("13=150;11=20;ok"), 0);
  auto* kakudai = host->preferences().find("Dorv_Barcode_Jan", "iRealKakudai");
  ASSERT_NE(kakudai, nullptr);
  EXPECT_EQ(std::get<double>(*kakudai), 150.0);
  EXPECT_EQ(std::get<double>(*host->preferences().find("Dorv_Barcode_Jan", "iRealHosei")), 20.0);
  EXPECT_EQ(std::get<bool>(*host->preferences().find("Dorv_Barcode_Jan", "bTonbo")), true);
}

TEST_F(JanFilter, RecordedRunReplaysToTheSameDrawingWithAnEmptyMemo) {
  host->actions().startRecording();
  Art& frame = text(100, 700, "490123456789");
  frame.setTag("TB_MEMO", "typed memo");
  selectAll();
  // Recording began before the text was made, yet only the filter run becomes a step.
  ASSERT_EQ(run("13=120;click 16;17=-2;ok"), 0);
  host::RecordedAction recorded = host->actions().stopRecording();
  ASSERT_EQ(recorded.steps.size(), 1u);
  EXPECT_EQ(recorded.steps[0].event, "Quennet_JAN_CS3");
  Art* first = groups().front();
  AIRealRect a = doc->bounds(*first);

  text(100, 300, "490123456789");
  selectAll();
  // Deselecting the first group leaves only the new text selected for the replay.
  doc->setUserAttr(*first, kArtSelected | kArtFullySelected, 0);
  ASSERT_EQ(host->actions().replay(recorded), 0) << errorCode();
  auto g = groups();
  ASSERT_EQ(g.size(), 2u);
  // Group order is document order, so the new group is found as the one that is not first.
  Art* second = g[0] == first ? g[1] : g[0];
  AIRealRect b = doc->bounds(*second);
  EXPECT_NEAR(b.right - b.left, a.right - a.left, 1e-3);
  EXPECT_NEAR(b.top - b.bottom, a.top - a.bottom, 1e-3);
  // The replayed group took the recorded 120 and -2, not any dialog defaults.
  EXPECT_EQ(second->findTag("TB_KAKUDAI")->value, "120.0000");
  EXPECT_EQ(second->findTag("TB_BEARA")->value, "-2.0000");
  EXPECT_EQ(second->first->findTag("TB_MEMO")->value, "") << "the memo is never recorded";
}

}  // namespace

namespace {

TEST_F(JanFilter, TheMenuItemIsEnabledOnlyWhileArtIsSelected) {
  _AIFilter* filter = host->filters().all().front();
  text(100, 700, "490123456789");
  // With nothing selected, choosing the item returns non-zero. No dialog script was queued for
  // this call.
  EXPECT_NE(host->chooseMenuItem(filter->menuItem), 0) << "nothing selected: disabled";
  EXPECT_TRUE(groups().empty());
  selectAll();
  // An "ok" answer is queued only for the enabled run that follows.
  host->dialogs().addScript("ok");
  EXPECT_EQ(host->chooseMenuItem(filter->menuItem), 0);
  EXPECT_EQ(groups().size(), 1u);
}

TEST_F(JanFilter, TheHostsCloseEventClosesTheDocument) {
  EXPECT_EQ(host->actions().play("adobe_closeDocument", false, {}), 0);
  EXPECT_EQ(host->documents().current(), nullptr);
  // A second close, with no current document left, returns kHostNoDocumentErr.
  EXPECT_EQ(host->actions().play("adobe_closeDocument", false, {}), kHostNoDocumentErr);
}

}  // namespace
