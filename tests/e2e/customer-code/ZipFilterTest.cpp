// The customer barcode filter end to end: the real module in the real host.
// No barcode reader reads 4-state codes, so the drawn bars are read back, from
// the document and from the rendered page, by their type against the timing
// bar and their place on the pitch, and compared with expected sequences.
#include <gtest/gtest.h>

#include <map>

#include "ActionManager.h"
#include "Decode.h"
#include "DialogManager.h"
#include "Document.h"
#include "Documents.h"
#include "FilterFixture.h"
#include "FourState.h"
#include "Preferences.h"
#include "TestSupport.h"

using host::doc::Art;
using host::doc::ArtKind;
using testsupport::entries;

namespace {

constexpr const char* kZip = "Quennet_ZIP_CS3";
constexpr double kMM = 2.8346457;
constexpr double kPitch = 0.6 * kMM;

constexpr ActionParamKeyID key(int n) { return testsupport::actionKey(n); }

// Texts and their 67 bar types (1 long, 2 upper semi-long, 3 lower
// semi-long, 4 timing; start, 20 characters, check character, stop). The
// first four are as two independent open-source encoders make them.
const std::map<std::string, std::string> kSymbols = {
    {"10600321-2-3", "1311414432114414431213211441413241431243243243243243243243243213231"},
    {"6540123789-A-K-Z", "1332114112314411413231221323141141432414441434214441423414143231231"},
    {"1060032", "1311414432114414431213243243243243243243243243243243243243243224331"},
    {"15400233-16-4-205", "1311414112314414413231231241411432141412341413214414143243243232131"},
    // 20 CC4 and the check character '5'.
    {"", "1343243243243243243243243243243243243243243243243243243243243214131"},
    // The digits, 13 CC4, check 'H' (CC8); the postcode's hyphen is dropped.
    {"1234567", "1311413231212314132121343243243243243243243243243243243243243211131"},
    {"123-4567", "1311413231212314132121343243243243243243243243243243243243243211131"},
    // Letters as CC1 0, CC1 1, CC1 2 in either case, check '9'.
    {"1234567ABC", "1311413231212314132121332414432411432413243243243243243243243241131"},
    {"1234567abc", "1311413231212314132121332414432411432413243243243243243243243241131"},
    // The 20th character is the letter's CC1; its digit is dropped.
    {"1234567890123456789A", "1311413231212314132121323141114411413231212314132121323141132423431"},
    // Nothing after the 20th character counts.
    {"12345678901234567890123",
     "1311413231212314132121323141114411413231212314132121323141114414131"},
    // A hyphen anywhere but at index 3 is a character.
    {"-154", "1341411414112343243243243243243243243243243243243243243243243231231"},
};

class ZipFilter : public testsupport::FilterFixture {
 protected:
  void SetUp() override { start({kZip}); }
  ASErr run(const std::string& dialog = "ok") { return FilterFixture::run(kZip, dialog); }

  // The group made from the text typed as input.
  Art* groupOf(const std::string& input) {
    for (Art* g : groups())
      if (tag(g, "TB_INPUT") == input) return g;
    return nullptr;
  }
  // The first 67 paths of a group: its bars, drawn before any decoration.
  std::vector<testsupport::TFourStateBar> bars(const Art* group) {
    std::vector<testsupport::TFourStateBar> out;
    for (Art* p = group->first; p && out.size() < 67; p = p->next) {
      if (p->kind != ArtKind::Path) continue;
      const AIRealRect r = doc->bounds(*p);
      out.push_back({r.left, r.right, r.top, r.bottom});
    }
    return out;
  }
  size_t paths(const Art* group) {
    size_t n = 0;
    for (Art* p = group->first; p; p = p->next) n += p->kind == ArtKind::Path;
    return n;
  }
  std::vector<std::string> lastDialog() {
    auto d = entries(*host, "dialog", kZip);
    return d.empty() ? std::vector<std::string>{} : d.back().lines;
  }
};

TEST_F(ZipFilter, RegistersItsMenuEntryAndActionKeys) {
  ASSERT_NE(filter(kZip), nullptr);
  const host::ActionEvent* event = host->actions().event(kZip);
  ASSERT_NE(event, nullptr);
  const std::vector<ActionParamTypeID> types = {actionTypeReal, actionTypeReal, actionTypeReal,
                                                actionTypeReal, actionTypeBool, actionTypeReal,
                                                actionTypeBool, actionTypeBool, actionTypeString};
  ASSERT_EQ(event->parameters.keys.size(), types.size());
  for (size_t i = 0; i < types.size(); ++i) {
    EXPECT_EQ(event->parameters.keys[i].key, key(static_cast<int>(i) + 1)) << i;
    EXPECT_EQ(event->parameters.keys[i].type, types[i]) << i;
    EXPECT_EQ(event->parameters.keys[i].shown, i < 8) << i;
  }
}

// Every text of the table in one run, each group read back from the document
// and from the page rendered at 300 dpi.
TEST_F(ZipFilter, TextsBecomeTheExpectedBarSequences) {
  float y = 800;
  for (const auto& [input, expected] : kSymbols) {
    text(60, y, input);
    y -= 60;
  }
  selectAll();
  ASSERT_EQ(run(), 0) << errorCode();
  EXPECT_TRUE(sourceTexts().empty());
  const auto page = png(300);
  for (const auto& [input, expected] : kSymbols) {
    SCOPED_TRACE(input);
    Art* g = groupOf(input);
    ASSERT_NE(g, nullptr);
    const auto drawn = bars(g);
    EXPECT_EQ(testsupport::ReadFourState(drawn, kPitch), expected);
    const double left = drawn.front().left, right = drawn.back().right;
    EXPECT_NEAR(right - left, 79.8 * kMM, 1e-3) << "133 pitches of 0.6 mm";
    // On the page: the region of the bars, a point around them.
    const auto rendered = testsupport::renderedBars(
        page, 300, left - 1, right + 1, drawn.front().top + 1, drawn.front().bottom - 1);
    EXPECT_EQ(testsupport::ReadFourState(rendered, kPitch, 0.3), expected);
  }
}

TEST_F(ZipFilter, TheDialogSetsTheSizeAndTheDecorations) {
  text(100, 700, "1060032", host::text::Justification::Left, true);
  ASSERT_EQ(run("ok"), 0);
  const std::vector<std::string> defaults = {
      "Offset X (pt) 0.0000",
      "Offset Y (pt) 0.0000",
      "Bar width reduction (µm) 0.0000",
      "Size (pt; 10 is the standard size) 10.0000",
      "[ ] Bearer bars",
      "Bearer width (mm; negative for rounded corners) 0.0000",
      "[x] Crop marks",
      "[x] Information line",
  };
  EXPECT_EQ(lastDialog(), defaults);
  ASSERT_EQ(groups().size(), 1u);
  EXPECT_EQ(paths(groups()[0]), 75u) << "67 bars and 8 crop marks";

  // Checking the bearer frame unchecks the crop marks; the size scales the bars.
  text(100, 500, "1060032", host::text::Justification::Left, true);
  ASSERT_EQ(run("13=8;click 14;15=-1.5;click 17;ok"), 0) << errorCode();
  Art* g = nullptr;
  for (Art* a : groups())
    if (tag(a, "TB_KAKUDAI") == "8.0000") g = a;
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(tag(g, "TB_BEARA_FLG"), "1");
  EXPECT_EQ(tag(g, "TB_BEARA"), "-1.5000");
  EXPECT_EQ(tag(g, "TB_TONBO_FLG"), "0");
  EXPECT_EQ(tag(g, "TB_INFO_FLG"), "0");
  EXPECT_EQ(paths(g), 71u) << "67 bars and 4 bearer pieces, no text";
  const auto drawn = bars(g);
  EXPECT_EQ(testsupport::ReadFourState(drawn, kPitch * 0.8), kSymbols.at("1060032"));
  EXPECT_NEAR(drawn.front().top - drawn.front().bottom, 3.6 * kMM * 0.8, 1e-3);

  // What the run used is remembered, and the reset button brings the defaults back.
  auto& prefs = host->preferences();
  EXPECT_EQ(std::get<double>(*prefs.find("Dorv_Barcode_ZIP", "iRealPoint")), 8.0);
  EXPECT_EQ(std::get<double>(*prefs.find("Dorv_Barcode_ZIP", "iRealBeara")), -1.5);
  EXPECT_EQ(std::get<bool>(*prefs.find("Dorv_Barcode_ZIP", "bTonbo")), false);
  text(100, 300, "1060032", host::text::Justification::Left, true);
  ASSERT_EQ(run("click 3;ok"), 0);
  EXPECT_EQ(lastDialog(), defaults);
}

TEST_F(ZipFilter, TheSizeComesBackFromThePreferencesOfTheLastRun) {
  text(100, 700, "1060032", host::text::Justification::Left, true);
  ASSERT_EQ(run("13=12.5;11=20;ok"), 0);
  start({kZip});  // a new session on the same preferences
  text(100, 700, "1060032", host::text::Justification::Left, true);
  ASSERT_EQ(run("ok"), 0);
  EXPECT_EQ(lastDialog()[3], "Size (pt; 10 is the standard size) 12.5000");
  ASSERT_EQ(groups().size(), 1u);
  EXPECT_EQ(tag(groups()[0], "TB_KAKUDAI"), "12.5000");
  EXPECT_EQ(tag(groups()[0], "TB_HOSEI"), "20.0000");
}

TEST_F(ZipFilter, ARefusedTextStopsTheRunAndKeepsItsFrame) {
  struct Case {
    std::string text;
    const char* code;
  };
  const Case cases[] = {
      {"123_4567", "CHAR"},
      {"123[4567", "CHAR"},
      {"１２３", "CHAR"},  // full-width digits
      {std::string(255, '1'), "STRE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    text(100, 700, c.text, host::text::Justification::Left, true);
    EXPECT_NE(run(), 0);
    EXPECT_EQ(errorCode(), c.code);
    EXPECT_TRUE(groups().empty()) << "nothing drawn for the refused frame";
    EXPECT_EQ(sourceTexts().size(), 1u);
    EXPECT_EQ(host->preferences().find("Dorv_Barcode_ZIP", "iRealPoint"), nullptr)
        << "a failed run is not remembered";
  }
}

// 254 UTF-16 units are accepted even where their Shift-JIS form is longer
// than the 255 bytes the job reads: only the first 20 symbol characters
// count, and the tag keeps what fits, cut where a character ends.
TEST_F(ZipFilter, ALongTextIsReadAsFarAsItsBufferHolds) {
  std::string kana;
  for (int i = 0; i < 234; ++i) kana += "あ";  // two bytes each in Shift-JIS
  text(100, 700, "12345678901234567890" + kana, host::text::Justification::Left, true);
  ASSERT_EQ(run(), 0) << errorCode();
  ASSERT_EQ(groups().size(), 1u);
  const std::string input = tag(groups()[0], "TB_INPUT");
  EXPECT_EQ(input.size(), 254u) << "20 digits and 117 two-byte characters";
  EXPECT_EQ(input.substr(0, 22), "12345678901234567890\x82\xA0");
  EXPECT_EQ(testsupport::ReadFourState(bars(groups()[0]), kPitch),
            kSymbols.at("12345678901234567890123"));
}

TEST_F(ZipFilter, APlayedActionDrawsWithItsValues) {
  Art& frame = text(100, 700, "154-0023");
  frame.setTag("TB_ACTION", "ACTION");
  host::ParamValue v;
  v.set(key(1), 0.0f);
  v.set(key(2), 0.0f);
  v.set(key(3), 10.0f);
  v.set(key(4), 12.0f);
  v.set(key(5), true);
  v.set(key(6), 1.0f);
  v.set(key(7), false);
  v.set(key(8), true);
  v.set(key(9), std::string("played memo"));
  ASSERT_EQ(host->actions().play(kZip, false, v), 0) << errorCode();
  ASSERT_EQ(groups().size(), 1u);
  Art* g = groups()[0];
  EXPECT_EQ(tag(g, "TB_KAKUDAI"), "12.0000");
  EXPECT_EQ(tag(g, "TB_HOSEI"), "10.0000");
  EXPECT_EQ(tag(g, "TB_BEARA_FLG"), "1");
  EXPECT_EQ(tag(g, "TB_TONBO_FLG"), "0");
  EXPECT_EQ(tag(g, "TB_INPUT"), "154-0023");
  EXPECT_EQ(tag(g, "TB_ACTION"), "ACTION");
  EXPECT_EQ(tag(g->first, "TB_MEMO"), "played memo");
  EXPECT_EQ(paths(g), 71u);
  EXPECT_EQ(testsupport::ReadFourState(bars(g), kPitch * 1.2),
            "1311414112314414413231243243243243243243243243243243243243243234231");
  EXPECT_TRUE(entries(*host, "dialog").empty()) << "dialog off";
  EXPECT_EQ(host->memory().liveHandles(), 0u) << "the playback's block is disposed";

  // A key missing: the playback stops with the host's code, nothing drawn.
  Art& second = text(100, 500, "1060032");
  second.setTag("TB_ACTION", "ACTION");
  host::ParamValue less;
  for (const auto& e : v.entries)
    if (e.key != key(6)) less.set(e.key, e.data);
  EXPECT_EQ(host->actions().play(kZip, false, less), kHostNoSuchKeyErr);
  EXPECT_EQ(groups().size(), 1u);
}

TEST_F(ZipFilter, ARecordedRunReplaysWithTheSameValuesAndNoMemo) {
  Art& first = text(100, 700, "1060032", host::text::Justification::Left, true);
  first.setTag("TB_MEMO", "kept on the frame");
  host->actions().startRecording();
  ASSERT_EQ(run("13=9;7=2;ok"), 0);
  host::RecordedAction recorded = host->actions().stopRecording();
  ASSERT_EQ(recorded.steps.size(), 1u);
  const host::ParamValue& value = recorded.steps[0].value;
  ASSERT_EQ(value.entries.size(), 9u);
  EXPECT_EQ(value.get<float>(key(4)), 9.0f);
  EXPECT_EQ(value.get<float>(key(1)), 2.0f);
  EXPECT_EQ(value.get<std::string>(key(9)), "");

  Art& second = text(100, 400, "6540123789-A-K-Z", host::text::Justification::Left, true);
  second.setTag("TB_MEMO", "second");
  for (Art* g : groups()) doc->setUserAttr(*g, kArtSelected | kArtFullySelected, 0);
  ASSERT_EQ(host->actions().replay(recorded), 0) << errorCode();
  Art* g = groupOf("6540123789-A-K-Z");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(tag(g, "TB_KAKUDAI"), "9.0000");
  EXPECT_EQ(tag(g, "TB_X"), "2.0000");
  EXPECT_EQ(tag(g->first, "TB_MEMO"), "second");
  EXPECT_EQ(testsupport::ReadFourState(bars(g), kPitch * 0.9), kSymbols.at("6540123789-A-K-Z"));
}

}  // namespace
