// The JAN filter's parameter block and dialog through the real module: the
// host sends "AI Get Parameters" as the Filter menu does and keeps the block.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "DialogManager.h"
#include "Filters.h"
#include "JanParms.h"
#include "Preferences.h"
#include "TestSupport.h"

using testsupport::entries;
using testsupport::TempDir;

namespace {

// Each test builds its own host with start(), which stages and loads the real plugin and keeps its
// one filter. block() and lastDialog() then read what successive getParameters calls leave behind,
// so a test's later requests see the answers of its earlier ones.
class JanDialog : public ::testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<host::Host> host;
  _AIFilter* filter = nullptr;

  // Preferences go into the store before the plugin is loaded and started, so the first parameter
  // request can already find them. With the default empty list, the first request shows the
  // first-run defaults.
  void start(const std::vector<std::pair<std::string, host::Preferences::Value>>& prefs = {}) {
    host = std::make_unique<host::Host>(host::HostOptions{14, {}, dir.path() / "prefs"});
    for (auto& [key, value] : prefs) host->preferences().put("Dorv_Barcode_Jan", key, value);
    host->loadPlugin(testsupport::stagePlugin(dir.path(), "Quennet_JAN_CS3"));
    host->startPlugins();
    auto filters = host->filters().all(host->findPlugin("Quennet_JAN_CS3"));
    ASSERT_EQ(filters.size(), 1u);
    filter = filters[0];
  }
  // The script answers the dialog step by step, with steps separated by ';'. 'N=value' types into
  // item N, 'click N' presses item N, and 'ok' or 'cancel' closes the dialog.
  ASErr getParameters(const std::string& script) {
    return testsupport::getFilterParameters(*host, filter, script);
  }
  // The block lives behind the filter's parameter handle, which the host keeps between requests.
  // This reads it in place, so anything written here, such as a memo, is what the next request
  // starts from.
  TFilterParms& block() { return *static_cast<TFilterParms*>(*filter->parameters); }
  // Returns the lines of the most recent dialog the plugin logged, or nothing if it has shown
  // none.
  std::vector<std::string> lastDialog() {
    auto d = entries(*host, "dialog", "Quennet_JAN_CS3");
    return d.empty() ? std::vector<std::string>{} : d.back().lines;
  }
};

// With no kept block and no preferences, the dialog shows the defaults and OK stores them in the
// block.
TEST_F(JanDialog, FirstRunShowsTheDefaults) {
  start();
  ASSERT_EQ(getParameters("ok"), 0);
  const std::vector<std::string> expected = {
      "Offset X (pt) 0.0000",
      "Offset Y (pt) 0.0000",
      "Bar width reduction (µm) 0.0000",
      "Magnification (%) 100.0000",
      "Bar height (mm) 22.8600",
      "[ ] Bearer bars",
      "Bearer width (mm; negative for rounded corners) 0.0000",
      "[x] Crop marks",
      "[x] Human-readable digits",
      "[x] Information line",
  };
  EXPECT_EQ(lastDialog(), expected);
  EXPECT_EQ(block().Kakudai, 100.0f);
  EXPECT_EQ(block().Takasa, 22.86f);
  EXPECT_EQ(block().bTonbo, 1);
  EXPECT_EQ(block().bBeara, 0);
  // The bearer width is disabled while its check box is off: the answer
  // cannot be given, and the dialog is cancelled rather than confirmed.
  host->dialogs().addScript("17=2;ok");
  // The refusal is recorded as exactly one script error that mentions the disabled item, and the
  // bearer width in the block stays 0.
  ASSERT_EQ(getParameters(""), kCanceledErr);
  EXPECT_EQ(block().Beara, 0.0f);
  ASSERT_EQ(host->dialogs().scriptErrors().size(), 1u);
  EXPECT_NE(host->dialogs().scriptErrors()[0].find("disabled"), std::string::npos);
}

// Worked cases: -5 and 150 are taken as stored, and false turns the digits off. The stored height
// of 0 falls back to the 22.86 mm default, while NaN compares unequal to 0 and so is taken as it
// is.
TEST_F(JanDialog, StoredPreferencesFillANewBlockButZeroCountsAsAbsent) {
  start({{"iRealBX", -5.0},
         {"iRealTakasa", 0.0},
         {"iRealKakudai", 150.0},
         {"bOcr", false},
         {"iRealHosei", std::nan("")}});
  ASSERT_EQ(getParameters("ok"), 0);
  EXPECT_EQ(block().BX, -5.0f);
  EXPECT_EQ(block().Takasa, 22.86f);
  EXPECT_EQ(block().Kakudai, 150.0f);
  EXPECT_EQ(block().bOcr, 0);
  EXPECT_TRUE(std::isnan(block().Hosei)) << "NaN is not 0.0 and is taken";
}

// The first request keeps a block with offset X 12. The preference of 99 written afterwards is not
// used, because a block already exists.
TEST_F(JanDialog, AKeptBlockWinsOverThePreferences) {
  start();
  ASSERT_EQ(getParameters("7=12;ok"), 0);
  host->preferences().put("Dorv_Barcode_Jan", "iRealBX", 99.0);
  ASSERT_EQ(getParameters("ok"), 0);
  EXPECT_EQ(block().BX, 12.0f);
}

// At 50 %, 22.86 mm becomes 11.43 mm. The next request at 200 % gives 45.72 mm, which equals both
// 22.86 × 2 and 11.43 × 200 / 50.
TEST_F(JanDialog, MagnificationScalesTheBarHeightItem) {
  start();
  ASSERT_EQ(getParameters("13=50;ok"), 0);
  EXPECT_EQ(block().Kakudai, 50.0f);
  EXPECT_NEAR(block().Takasa, 11.43f, 1e-5);
  ASSERT_EQ(getParameters("13=200;ok"), 0);
  EXPECT_NEAR(block().Takasa, 45.72f, 1e-4);
  // Zero or below leaves the height alone; OK still stores what was typed.
  for (const char* typed : {"-50", "0"}) {
    // The magnification ends as -50 and then 0 in the block, while the height keeps the 45.72 mm
    // from the 200 % step.
    ASSERT_EQ(getParameters(std::string("13=") + typed + ";ok"), 0);
    EXPECT_NEAR(block().Takasa, 45.72f, 1e-4) << typed;
    EXPECT_EQ(block().Kakudai, std::stof(typed));
  }
}

// Item 16 is the bearer check box, 17 its width and 18 the crop marks. The last script unchecks
// the crop marks, checks the bearer and unchecks it again, so both end off.
TEST_F(JanDialog, BearerFrameAndCropMarksExcludeEachOther) {
  start();
  ASSERT_EQ(getParameters("click 16;17=-3;ok"), 0);
  EXPECT_EQ(block().bBeara, 1);
  EXPECT_EQ(block().bTonbo, 0) << "checking the bearer unchecks the crop marks";
  EXPECT_EQ(block().Beara, -3.0f);
  ASSERT_EQ(getParameters("click 18;ok"), 0);
  EXPECT_EQ(block().bTonbo, 1);
  EXPECT_EQ(block().bBeara, 0) << "checking the crop marks unchecks the bearer";
  EXPECT_EQ(block().Beara, -3.0f) << "its width stays";
  ASSERT_EQ(getParameters("click 18;click 16;click 16;ok"), 0);
  EXPECT_EQ(block().bTonbo, 0) << "unchecking the bearer gives nothing back";
  EXPECT_EQ(block().bBeara, 0);
  EXPECT_TRUE(host->dialogs().scriptErrors().empty());
}

TEST_F(JanDialog, CancelPutsTheBlockBack) {
  start();
  ASSERT_EQ(getParameters("7=4;11=15;ok"), 0);
  std::strcpy(block().memo, "memo");
  // The snapshot is taken after the memo is written, so the byte-wise comparison below also covers
  // the memo and the values set by the first script.
  TFilterParms before = block();
  // The magnification and the reset both change the block while the dialog
  // is open; Cancel undoes both.
  EXPECT_EQ(getParameters("13=300;click 3;cancel"), kCanceledErr);
  EXPECT_EQ(std::memcmp(&before, &block(), sizeof before), 0);
  EXPECT_TRUE(entries(*host, "dialog", "Error Dialog").empty()) << "a cancel is not reported";
}

TEST_F(JanDialog, ResetGivesTheDefaultsAndKeepsTheMemo) {
  start();
  // This first script changes the offset, the reduction, the bearer and its width, and clicks item
  // 19. Reset (item 3) then brings back the values of FirstRunShowsTheDefaults, while the memo
  // written straight into the block survives.
  ASSERT_EQ(getParameters("7=4;11=15;click 16;17=2;click 19;ok"), 0);
  std::strcpy(block().memo, "memo");
  ASSERT_EQ(getParameters("click 3;ok"), 0);
  EXPECT_EQ(block().BX, 0.0f);
  EXPECT_EQ(block().Hosei, 0.0f);
  EXPECT_EQ(block().Beara, 0.0f);
  EXPECT_EQ(block().bBeara, 0);
  EXPECT_EQ(block().bTonbo, 1);
  EXPECT_EQ(block().bOcr, 1);
  EXPECT_STREQ(block().memo, "memo");
}

TEST_F(JanDialog, WithoutTheActionManagerTheFilterStillRegisters) {
  host = std::make_unique<host::Host>(host::HostOptions{14, {}, dir.path() / "prefs"});
  // The Action Manager suite is withheld with code 1003. Startup still returns 0 and one filter is
  // registered.
  host->faults().withhold("AI Action Manager Suite", 1003);
  host->loadPlugin(testsupport::stagePlugin(dir.path(), "Quennet_JAN_CS3"));
  host->startPlugins();
  EXPECT_EQ(host->findPlugin("Quennet_JAN_CS3")->startupResult, 0);
  EXPECT_EQ(host->filters().all().size(), 1u);
}

}  // namespace
