// Playing and recording the Code 128 and Code 93 action events, as recorded
// actions and automatic generation do: thirteen keys, the memo last.
#include <gtest/gtest.h>

#include "ActionManager.h"
#include "Document.h"
#include "Encoding.h"
#include "FilterFixture.h"
#include "Preferences.h"

using host::doc::Art;
using host::doc::ArtKind;
using testsupport::entries;

namespace {

// Maps a position from 1 to 13 onto the action parameter key, so the keys below are set in the
// event's order.
constexpr ActionParamKeyID key(int n) { return testsupport::actionKey(n); }

class CodePlay : public testsupport::FilterFixture {
 protected:
  void SetUp() override { start({"Quennet_CODE128_CS3", "Quennet_CODE93_CS3"}); }
  // Builds a complete set of the thirteen keys. As the tags checked below show, keys 1 to 6 become
  // TB_X, TB_Y, TB_HOSEI, TB_KAKUDAI, TB_TAKASA and TB_MODULE. Keys 7 to 9 are the bearer flag,
  // bearer width and crop marks. Key 10 is the human-readable line, 11 the information line, 12
  // code-value input and 13 the memo. Taking ocr and code as arguments lets a case turn on the
  // pair the dialog keeps apart.
  static host::ParamValue value(bool ocr, bool code, const std::string& memo) {
    host::ParamValue v;
    v.set(key(1), 2.0f);
    v.set(key(2), -3.0f);
    v.set(key(3), 15.0f);
    v.set(key(4), 200.0f);
    v.set(key(5), 10.0f);
    v.set(key(6), 0.3f);
    v.set(key(7), true);
    v.set(key(8), 1.5f);
    v.set(key(9), true);
    v.set(key(10), ocr);
    v.set(key(11), true);
    v.set(key(12), code);
    v.set(key(13), memo);
    return v;
  }
  // Drawn texts of a group, front to back.
  static std::vector<std::string> drawnTexts(Art* g) {
    std::vector<std::string> out;
    // Walks the group's children through first and next, and skips everything but text frames.
    for (Art* p = g->first; p; p = p->next)
      if (p->kind == ArtKind::TextFrame)
        out.push_back(host::text::utf16ToUtf8(p->text->story->text()));
    return out;
  }
};

TEST_F(CodePlay, PlayedValuesMakeTheBarcodeEvenWithBothLinesAndBothFrames) {
  // The dialog never lets the human-readable line and code-value input, or
  // crop marks and bearer frame, be on together; a played action may.
  text(100, 700, "104033034").setTag("TB_ACTION", "ACTION");
  // No selection is made: the frame is found through its TB_ACTION tag, and the values come from
  // the played ParamValue, not from a dialog.
  ASSERT_EQ(host->actions().play("Quennet_CODE128_CS3", false, value(true, true, "played")), 0)
      << errorCode();
  ASSERT_EQ(groups().size(), 1u);
  Art* g = groups()[0];
  const std::vector<std::pair<const char*, const char*>> tags = {
      {"TB_KIND", "CODE128"},  {"TB_X", "2.0000"},         {"TB_Y", "-3.0000"},
      {"TB_HOSEI", "15.0000"}, {"TB_KAKUDAI", "200.0000"}, {"TB_TAKASA", "10.0000"},
      {"TB_BEARA_FLG", "1"},   {"TB_BEARA", "1.5000"},     {"TB_TONBO_FLG", "1"},
      {"TB_OCR_FLG", "1"},     {"TB_INFO_FLG", "1"},       {"TB_NARROW", ""},
      {"TB_BOLD", ""},         {"TB_RF_FLG", ""},          {"TB_MODULE", "0.3000"},
      {"TB_CD", ""},           {"TB_CODE", "1"},           {"TB_INPUT", "104033034"},
      {"TB_ACTION", "ACTION"},
  };
  // The tags are compared by position, so their order counts as well as their values. Flags that
  // value() never sets are stored as empty strings.
  ASSERT_EQ(g->tags.size(), tags.size());
  for (size_t i = 0; i < tags.size(); ++i) {
    EXPECT_EQ(*g->tags[i].name, tags[i].first);
    EXPECT_EQ(g->tags[i].value, tags[i].second) << tags[i].first;
  }
  // An empty human-readable line (code values show nothing) and the information line.
  const std::vector<std::string> expected = {"", "M300μ BWR15μ(1/1000mm)"};
  EXPECT_EQ(drawnTexts(g), expected);
  EXPECT_EQ(g->first->findTag("TB_MEMO")->value, "played");
  EXPECT_TRUE(entries(*host, "dialog").empty()) << "dialog off";
  EXPECT_EQ(std::get<bool>(*host->preferences().find("Dorv_Barcode_CODE128", "bCode")), true);
  // No handle may stay live, not even when the play succeeds.
  EXPECT_EQ(host->memory().liveHandles(), 0u) << "the playback's block is disposed";
}

TEST_F(CodePlay, AMissingKeyStopsThePlayBeforeAnythingRuns) {
  text(100, 700, "TEST93").setTag("TB_ACTION", "ACTION");
  host::ParamValue v = value(true, false, "");
  host::ParamValue partial;
  // Copies only keys 1 to 11, leaving out the code flag and the memo. The play must then fail
  // before any frame is converted, so no group appears and the source text remains.
  for (int k = 1; k <= 11; ++k) partial.set(key(k), v.find(key(k))->data);
  EXPECT_NE(host->actions().play("Quennet_CODE93_CS3", false, partial), 0);
  EXPECT_TRUE(groups().empty());
  EXPECT_EQ(sourceTexts().size(), 1u);
  EXPECT_EQ(host->memory().liveHandles(), 0u);
}

TEST_F(CodePlay, ARecordedRunReplaysWithItsKeysAndAnEmptyMemo) {
  host->actions().startRecording();
  Art& first = text(100, 700, "TEST93");
  first.setTag("TB_MEMO", "typed memo");
  selectAll();
  // The dialog settings made here come back as tags on the replayed group: module 0.3, bearer -1,
  // and crop marks cleared by the click.
  ASSERT_EQ(run("Quennet_CODE93_CS3", "13=150;17=0.3;click 19;20=-1;ok"), 0) << errorCode();
  host::RecordedAction recorded = host->actions().stopRecording();
  ASSERT_EQ(recorded.steps.size(), 1u);
  EXPECT_EQ(recorded.steps[0].event, "Quennet_CODE93_CS3");
  Art* made = groups().front();
  // The first barcode's size is kept, so the replayed one can be compared with it.
  AIRealRect a = doc->bounds(*made);

  text(100, 300, "TEST93");
  selectAll();
  ASSERT_EQ(host->actions().replay(recorded), 0) << errorCode();
  auto g = groups();
  ASSERT_EQ(g.size(), 2u);
  // The order of the groups is not assumed. The new group is whichever one is not the first.
  Art* second = g[0] == made ? g[1] : g[0];
  AIRealRect b = doc->bounds(*second);
  EXPECT_NEAR(b.right - b.left, a.right - a.left, 1e-3);
  EXPECT_NEAR(b.top - b.bottom, a.top - a.bottom, 1e-3);
  EXPECT_EQ(tag(second, "TB_KIND"), "CODE93");
  EXPECT_EQ(tag(second, "TB_MODULE"), "0.3000");
  EXPECT_EQ(tag(second, "TB_BEARA"), "-1.0000");
  EXPECT_EQ(tag(second, "TB_TONBO_FLG"), "0") << "the bearer box cleared the crop marks";
  EXPECT_EQ(second->first->findTag("TB_MEMO")->value, "") << "the memo is never recorded";
}

}  // namespace
