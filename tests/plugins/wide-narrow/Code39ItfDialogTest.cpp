// The Code 39 and ITF front end through the real modules: the narrow and wide
// items with their live ratio, defaults and preferences, the action keys, and
// recording and playback of the block.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "ActionManager.h"
#include "Code39ItfParms.h"
#include "DialogManager.h"
#include "Documents.h"
#include "Encoding.h"
#include "Filters.h"
#include "Preferences.h"
#include "TestSupport.h"

using testsupport::entries;
using testsupport::TempDir;

namespace {

// Short form of the shared helper that gives the action key for parameter number n.
constexpr ActionParamKeyID key(int n) { return testsupport::actionKey(n); }

class WideNarrowDialog : public ::testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<host::Host> host;
  _AIFilter* filter = nullptr;
  // Selects which loaded filter the tests drive; both plugins are loaded in any case.
  std::string plugin = "Quennet_CODE39_CS3";

  void start(const std::vector<std::pair<std::string, host::Preferences::Value>>& prefs = {}) {
    host.reset();  // one host at a time
    host = std::make_unique<host::Host>(host::HostOptions{14, {}, dir.path() / "prefs"});
    // Preferences are written before the plugins load and start, so they are in place when the
    // filter first fills its block.
    for (auto& [k, value] : prefs) host->preferences().put("Dorv_Barcode_CODE39", k, value);
    for (const char* name : {"Quennet_CODE39_CS3", "Quennet_ITF_CS3"})
      host->loadPlugin(testsupport::pluginDir() / (std::string(name) + ".so"));
    host->startPlugins();
    auto filters = host->filters().all(host->findPlugin(plugin));
    ASSERT_EQ(filters.size(), 1u);
    filter = filters[0];
  }
  ASErr getParameters(const std::string& script) {
    return testsupport::getFilterParameters(*host, filter, script);
  }
  // filter->parameters is a handle, hence the double dereference into the parameter block.
  TFilterParms& block() { return *static_cast<TFilterParms*>(*filter->parameters); }
  std::vector<std::string> lastDialog() { return testsupport::lastDialogLines(*host, plugin); }
  // The prefix "Wide/narrow ratio " is 18 characters long, so substr(18) leaves only the number;
  // "(none)" means the line was missing.
  std::string shownRatio() {
    for (const std::string& line : lastDialog())
      if (line.rfind("Wide/narrow ratio ", 0) == 0) return line.substr(18);
    return "(none)";
  }
};

// The defaults give a ratio of 0.625 / 0.25 = 2.5.
TEST_F(WideNarrowDialog, FirstRunShowsTheDefaultsAndTheirRatio) {
  start();
  ASSERT_EQ(getParameters("ok"), 0);
  const std::vector<std::string> expected = {
      "Offset X (pt) 0.0000",
      "Offset Y (pt) 0.0000",
      "Bar width reduction (µm) 0.0000",
      "Magnification (%) 100.0000",
      "Bar height (mm; 0 automatic) 0.0000",
      "Narrow width (mm) 0.2500",
      "Wide width (mm) 0.6250",
      "Wide/narrow ratio 2.5000",
      "[ ] Bearer bars",
      "Bearer width (mm; negative for rounded corners) 0.0000",
      "[x] Crop marks",
      "[x] Human-readable characters",
      "[x] Information line",
      "[ ] Check character (modulo 43)",
  };
  EXPECT_EQ(lastDialog(), expected);
  EXPECT_EQ(block().wn.Hoso, 0.25f);
  EXPECT_EQ(block().wn.Futo, 0.625f);
  EXPECT_EQ(block().wn.Takasa, 0.0f);
  EXPECT_EQ(block().bCD, 0);
  // The magnification has no callback: the bar height item stays as it is.
  ASSERT_EQ(getParameters("13=200;ok"), 0);
  EXPECT_EQ(block().wn.Takasa, 0.0f);
}

TEST_F(WideNarrowDialog, StoredPreferencesFillANewBlockButZeroCountsAsAbsent) {
  start({{"iRealHoso", 0.0},
         {"iRealFuto", 0.9},
         {"iRealKakudai", 0.0},
         {"iRealTakasa", 0.0},
         {"iRealBeara", 1.5},
         {"bCD", true},
         {"bTonbo", false}});
  ASSERT_EQ(getParameters("ok"), 0);
  EXPECT_EQ(block().wn.Hoso, 0.25f);
  EXPECT_EQ(block().wn.Futo, 0.9f);
  EXPECT_EQ(block().wn.Kakudai, 100.0f);
  EXPECT_EQ(block().wn.Takasa, 0.0f) << "stays automatic";
  EXPECT_EQ(block().wn.Beara, 1.5f);
  EXPECT_EQ(block().bCD, 1);
  EXPECT_EQ(block().wn.bTonbo, 0);
  EXPECT_EQ(shownRatio(), "3.6000");
}

// The narrow (17) and wide (19) items: what the ratio shows when the dialog
// closes and what the block holds after OK or Cancel.
TEST_F(WideNarrowDialog, NarrowAndWideItemsDriveTheRatio) {
  struct Case {
    const char* script;
    ASErr result;
    const char* ratio;
    float hoso, futo;
  };
  // Worked ratios: 0.625 / 0.5 = 1.25, 0.75 / 0.25 = 3, and 1.5 / 0.5 = 3; after Cancel the dialog
  // still showed 2 / 0.5 = 4.
  const Case cases[] = {
      {"17=0.5;ok", 0, "1.2500", 0.5f, 0.625f},
      {"19=0.75;ok", 0, "3.0000", 0.25f, 0.75f},
      {"17=0.5;19=1.5;ok", 0, "3.0000", 0.5f, 1.5f},
      // Zero and below are ignored by the ratio, yet OK reads what is shown.
      {"17=0;ok", 0, "2.5000", 0.0f, 0.625f},
      {"17=-1;ok", 0, "2.5000", -1.0f, 0.625f},
      {"19=0;ok", 0, "2.5000", 0.25f, 0.0f},
      // The value the block holds changes nothing, not even the ratio, which
      // would otherwise read 0.625 / 0.
      {"17=0;19=0.625;ok", 0, "2.5000", 0.0f, 0.625f},
      // Cancel restores the widths the callbacks stored.
      {"17=0.5;19=2;cancel", kCanceledErr, "4.0000", 0.25f, 0.625f},
  };
  for (const Case& c : cases) {
    // A new host for every case, so each script starts from the defaults.
    start();
    ASSERT_EQ(getParameters(c.script), c.result) << c.script;
    EXPECT_EQ(shownRatio(), c.ratio) << c.script;
    EXPECT_EQ(block().wn.Hoso, c.hoso) << c.script;
    EXPECT_EQ(block().wn.Futo, c.futo) << c.script;
    // No script errors means every item the script touched was enabled.
    EXPECT_TRUE(host->dialogs().scriptErrors().empty()) << c.script;
  }
}

TEST_F(WideNarrowDialog, ResetGivesTheDefaultsAndKeepsTheMemo) {
  start();
  // Sets the offsets, magnification, height, both widths, the bearer and the check box, so that
  // the later reset has something to undo.
  ASSERT_EQ(getParameters("7=4;13=150;15=12;17=0.5;19=2;click 22;23=3;click 27;ok"), 0);
  EXPECT_EQ(block().bCD, 1);
  // The memo is written straight into the block; it has no dialog item, and the reset with item 3
  // keeps it.
  std::strcpy(block().memo, "memo");
  ASSERT_EQ(getParameters("click 3;ok"), 0);
  EXPECT_EQ(shownRatio(), "2.5000");
  EXPECT_EQ(block().wn.BX, 0.0f);
  EXPECT_EQ(block().wn.Kakudai, 100.0f);
  EXPECT_EQ(block().wn.Takasa, 0.0f);
  EXPECT_EQ(block().wn.Hoso, 0.25f);
  EXPECT_EQ(block().wn.Futo, 0.625f);
  EXPECT_EQ(block().wn.Beara, 0.0f);
  EXPECT_EQ(block().wn.bBeara, 0);
  EXPECT_EQ(block().wn.bTonbo, 1);
  EXPECT_EQ(block().bCD, 0);
  EXPECT_STREQ(block().memo, "memo");
}

TEST_F(WideNarrowDialog, BearerFrameAndCropMarksExcludeEachOther) {
  start();
  // Clicking 22 turns the bearer on and, with it, the crop marks off; clicking 24 later does the
  // reverse.
  ASSERT_EQ(getParameters("click 22;23=-2;ok"), 0);
  EXPECT_EQ(block().wn.bBeara, 1);
  EXPECT_EQ(block().wn.bTonbo, 0);
  EXPECT_EQ(block().wn.Beara, -2.0f);
  ASSERT_EQ(getParameters("click 24;ok"), 0);
  EXPECT_EQ(block().wn.bTonbo, 1);
  EXPECT_EQ(block().wn.bBeara, 0);
  // The crop marks disabled the bearer width again: typing into it cannot
  // be done, so the dialog is cancelled and the block stays as it was.
  ASSERT_EQ(getParameters("23=5;ok"), kCanceledErr);
  // Exactly one script error, naming the disabled item that was the target.
  ASSERT_EQ(host->dialogs().scriptErrors().size(), 1u);
  EXPECT_NE(host->dialogs().scriptErrors()[0].find("disabled"), std::string::npos);
  EXPECT_EQ(block().wn.Beara, -2.0f);
  EXPECT_EQ(block().wn.bTonbo, 1);
}

TEST_F(WideNarrowDialog, BothFiltersRegisterTheFourteenKeys) {
  start();
  const ActionParamTypeID types[14] = {
      actionTypeReal, actionTypeReal, actionTypeReal, actionTypeReal,   actionTypeReal,
      actionTypeReal, actionTypeReal, actionTypeBool, actionTypeReal,   actionTypeBool,
      actionTypeBool, actionTypeBool, actionTypeBool, actionTypeString,
  };
  for (const char* name : {"Quennet_CODE39_CS3", "Quennet_ITF_CS3"}) {
    const host::ActionEvent* event = host->actions().event(name);
    ASSERT_NE(event, nullptr) << name;
    ASSERT_EQ(event->parameters.keys.size(), 14u) << name;
    for (int k = 0; k < 14; ++k) {
      const auto& registered = event->parameters.keys[k];
      EXPECT_EQ(registered.key, key(k + 1)) << name << " " << k;
      EXPECT_EQ(registered.type, types[k]) << name << " " << k;
      // Every key is shown except the 14th, the string that holds the memo.
      EXPECT_EQ(registered.shown, k != 13) << name << " " << k;
    }
    // The 13th key's name is converted from Shift JIS to UTF-8 before its start is compared.
    EXPECT_EQ(host::text::sjisToUtf8(event->parameters.keys[12].name).substr(0, 5), "Check");
  }
}

TEST_F(WideNarrowDialog, ARecordedRunCarriesTheBlockInKeyOrder) {
  start();
  auto& doc = host->documents().create();
  auto& frame = doc.newPointText(kPlaceAboveAll, nullptr, kHorizontalTextOrientation, {100, 700});
  *frame.text->story = host::text::Story(host::text::utf8ToUtf16("AB"));
  frame.setTag("TB_MEMO", "frame memo");
  doc.setUserAttr(frame, kArtSelected | kArtFullySelected, kArtSelected | kArtFullySelected);
  host->actions().startRecording();
  // Item 11 maps to key 3, 17 to key 6, 19 to key 7, click 22 to key 8, 23 to key 9 and click 27
  // to key 13; key 10 comes out false because the bearer turned the crop marks off.
  host->dialogs().addScript("11=5;17=0.3;19=0.9;click 22;23=2;click 27;ok");
  ASSERT_EQ(host->filters().run(filter), 0);
  const host::RecordedAction& action = host->actions().stopRecording();
  ASSERT_EQ(action.steps.size(), 1u);
  const host::ParamValue& v = action.steps[0].value;
  ASSERT_EQ(v.entries.size(), 14u);
  for (size_t k = 0; k < 14; ++k) EXPECT_EQ(v.entries[k].key, key(static_cast<int>(k) + 1)) << k;
  EXPECT_EQ(v.get<float>(key(3)), 5.0f);
  EXPECT_EQ(v.get<float>(key(6)), 0.3f);
  EXPECT_EQ(v.get<float>(key(7)), 0.9f);
  EXPECT_EQ(v.get<bool>(key(8)), true);
  EXPECT_EQ(v.get<float>(key(9)), 2.0f);
  EXPECT_EQ(v.get<bool>(key(10)), false);
  EXPECT_EQ(v.get<bool>(key(13)), true);
  EXPECT_EQ(v.get<std::string>(key(14)), "") << "the memo belongs to the frame";
  // The run succeeded: its values are the next new block's.
  auto pref = [&](const char* k) { return host->preferences().find("Dorv_Barcode_CODE39", k); };
  ASSERT_TRUE(pref("iRealFuto") && pref("bCD"));
  // The stored double equals 0.9f widened, not the double 0.9: the float from the block is what
  // gets saved.
  EXPECT_EQ(std::get<double>(*pref("iRealFuto")), 0.9f);
  EXPECT_EQ(std::get<bool>(*pref("bCD")), true);
}

}  // namespace
