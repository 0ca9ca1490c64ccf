// Playing the JAN filter's action event, as a recorded action or automatic
// generation does: the values come from the played keys, not the dialog.
#include <gtest/gtest.h>

#include "ActionManager.h"
#include "DialogManager.h"
#include "Document.h"
#include "Documents.h"
#include "Encoding.h"
#include "Preferences.h"
#include "TestSupport.h"

using host::doc::Art;
using host::doc::ArtKind;
using testsupport::entries;

namespace {

// key(n) is the n-th parameter key from testsupport::actionKey. The numbers run from 1 to 11.
constexpr ActionParamKeyID key(int n) { return testsupport::actionKey(n); }

class JanPlay : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  std::unique_ptr<host::Host> host;
  host::doc::Document* doc = nullptr;
  Art* frame = nullptr;

  void SetUp() override {
    // Each test gets a new host, with its preferences file in the test's own temporary folder.
    host = std::make_unique<host::Host>(host::HostOptions{14, {}, dir.path() / "prefs"});
    host->loadPlugin(testsupport::pluginDir() / "Quennet_JAN_CS3.so");
    host->startPlugins();
    doc = &host->documents().create();
    frame = &doc->newPointText(kPlaceAboveAll, nullptr, kHorizontalTextOrientation, {100, 700});
    *frame->text->story = host::text::Story(host::text::utf8ToUtf16("490123456789"));
    // Nothing selected: the run takes the frame tagged "TB_ACTION".
    frame->setTag("TB_ACTION", "ACTION");
  }
  // All eleven keys are set: reals as float, flags as bool, and the memo as a string. The test
  // below shows the mapping: 3=10 gives TB_HOSEI 10, 4=120 gives TB_KAKUDAI 120, 5=20 gives
  // TB_TAKASA 20, 6=true gives TB_BEARA_FLG 1, 8=false gives TB_TONBO_FLG 0, and 10=false gives
  // TB_INFO_FLG 0.
  static host::ParamValue fullValue(const std::string& memo = "") {
    host::ParamValue v;
    v.set(key(1), 0.0f);
    v.set(key(2), 0.0f);
    v.set(key(3), 10.0f);
    v.set(key(4), 120.0f);
    v.set(key(5), 20.0f);
    v.set(key(6), true);
    v.set(key(7), 2.0f);
    v.set(key(8), false);
    v.set(key(9), true);
    v.set(key(10), false);
    v.set(key(11), memo);
    return v;
  }
  // This returns the first group in forEachArt order, or nullptr when none was drawn.
  Art* group() {
    Art* g = nullptr;
    doc->forEachArt([&](Art& a) {
      if (a.kind == ArtKind::Group && !g) g = &a;
    });
    return g;
  }
};

TEST_F(JanPlay, PlayedValuesMakeTheBarcode) {
  ASSERT_EQ(host->actions().play("Quennet_JAN_CS3", false, fullValue("played memo")), 0);
  Art* g = group();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->findTag("TB_KAKUDAI")->value, "120.0000");
  EXPECT_EQ(g->findTag("TB_HOSEI")->value, "10.0000");
  EXPECT_EQ(g->findTag("TB_TAKASA")->value, "20.0000");
  EXPECT_EQ(g->findTag("TB_BEARA_FLG")->value, "1");
  EXPECT_EQ(g->findTag("TB_TONBO_FLG")->value, "0");
  EXPECT_EQ(g->findTag("TB_INFO_FLG")->value, "0");
  EXPECT_EQ(g->findTag("TB_ACTION")->value, "ACTION");
  EXPECT_EQ(g->first->findTag("TB_MEMO")->value, "played memo");
  EXPECT_TRUE(entries(*host, "dialog").empty()) << "dialog off";
  // A played run that succeeds is remembered like one from the menu.
  EXPECT_EQ(std::get<double>(*host->preferences().find("Dorv_Barcode_Jan", "iRealKakudai")), 120.0);
  EXPECT_EQ(host->memory().liveHandles(), 0u) << "the playback's block is disposed";
}

TEST_F(JanPlay, AMissingKeyEndsPlaybackWithThatReadsCode) {
  // Key 1 is a real, key 6 a flag and key 11 the memo, so one missing key of each type is tried.
  for (int missing : {1, 6, 11}) {
    host::ParamValue v = fullValue();
    host::ParamValue less;
    for (const auto& e : v.entries)
      if (e.key != key(missing)) less.set(e.key, e.data);
    // Clearing the transcript makes the entries below hold only this play's error dialog.
    host->clearTranscript();
    EXPECT_EQ(host->actions().play("Quennet_JAN_CS3", false, less), kHostNoSuchKeyErr) << missing;
    EXPECT_EQ(group(), nullptr) << "nothing is drawn";
    auto d = entries(*host, "dialog", "Error Dialog");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].lines.back(), "KEY?");
  }
  // A key of another type is refused the same way.
  host::ParamValue v = fullValue();
  // Key 4 is replaced by a string where a float is read, and the play returns kHostWrongTypeErr.
  v.set(key(4), std::string("120"));
  EXPECT_EQ(host->actions().play("Quennet_JAN_CS3", false, v), kHostWrongTypeErr);
  EXPECT_EQ(host->memory().liveHandles(), 0u);
}

TEST_F(JanPlay, CancelInTheShownDialogDrawsNothing) {
  host->dialogs().addScript("13=300;cancel");
  // A second argument of true shows the dialog, and the script then cancels it.
  EXPECT_EQ(host->actions().play("Quennet_JAN_CS3", true, fullValue()), kCanceledErr);
  EXPECT_EQ(group(), nullptr);
  EXPECT_TRUE(entries(*host, "dialog", "Error Dialog").empty());
  EXPECT_EQ(host->preferences().find("Dorv_Barcode_Jan", "iRealKakudai"), nullptr);
  // The dialog showed the played values, not the defaults.
  auto d = entries(*host, "dialog", "Quennet_JAN_CS3");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].lines[3], "Magnification (%) 300.0000") << "as typed before Cancel";
  EXPECT_EQ(d[0].lines[2], "Bar width reduction (µm) 10.0000");
}

TEST_F(JanPlay, LongMemosAreCutWhereACharacterEnds) {
  // 200 two-byte characters ("あ" = 0x82 0xA0): 400 bytes, cut to 254.
  std::string kana;
  for (int i = 0; i < 200; ++i) kana += "\x82\xA0";
  ASSERT_EQ(host->actions().play("Quennet_JAN_CS3", false, fullValue("x" + kana)), 0);
  const std::string& played = group()->first->findTag("TB_MEMO")->value;
  // 1 + 254 = 255 bytes fits exactly. The 255th byte of kana would split a character.
  EXPECT_EQ(played, "x" + kana.substr(0, 254)) << "255 bytes: 'x' and 127 characters";

  // The same through the frame's own "TB_MEMO".
  host.reset();
  SetUp();
  frame->setTag("TB_MEMO", kana);
  ASSERT_EQ(host->actions().play("Quennet_JAN_CS3", false, fullValue()), 0);
  const std::string& tagged = group()->first->findTag("TB_MEMO")->value;
  // 400 bytes are cut to 254, not 255. The 255th byte would be the first half of a character.
  EXPECT_EQ(tagged, kana.substr(0, 254));
}

}  // namespace
