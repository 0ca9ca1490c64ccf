// The DUC front end through the real module: its defaults and preferences,
// the magnification rescaling bar height and bearer width, reset, and its
// nine action keys.
#include <gtest/gtest.h>

#include <cstring>

#include "ActionManager.h"
#include "DialogFixture.h"
#include "DucParms.h"

namespace {

// This is shorthand for the nth action parameter key from the dialog test support.
constexpr ActionParamKeyID key(int n) { return testsupport::actionKey(n); }

class DucDialog : public ::testing::Test, protected testsupport::DialogFixture {
 protected:
  // The prefs are stored before the plugin starts, so its first dialog reads them.
  void start(const std::vector<std::pair<std::string, host::Preferences::Value>>& prefs = {}) {
    startPlugin("Quennet_DUC_CS3", "Dorv_Barcode_DUC", prefs);
    ASSERT_NE(filter, nullptr);
  }
  // This gives the parameter block the plugin keeps, seen through the DUC fields.
  TFilterParms& block() { return blockAs<TFilterParms>(); }
};

TEST_F(DucDialog, FirstRunShowsTheDefaults) {
  start();
  ASSERT_EQ(getParameters("ok"), 0);
  const std::vector<std::string> expected = {
      "Offset X (pt) 0.0000",
      "Offset Y (pt) 0.0000",
      "Bar width reduction (µm) 0.0000",
      "Magnification (%) 100.0000",
      "Bar height (mm) 31.8000",
      "Bearer width (mm; 0 none, negative for rounded corners) 4.8000",
      "[x] Human-readable digits",
      "[x] Information line",
  };
  EXPECT_EQ(lastDialog(), expected);
}

// A stored 0 for the bearer width or the bar height falls back to 4.8 and 31.8, while a nonzero
// reduction and a false bOcr are taken as stored.
TEST_F(DucDialog, StoredZeroCountsAsAbsent) {
  start({{"iRealBeara", 0.0}, {"iRealTakasa", 0.0}, {"iRealHosei", 12.0}, {"bOcr", false}});
  ASSERT_EQ(getParameters("ok"), 0);
  EXPECT_EQ(block().Beara, 4.8f);
  EXPECT_EQ(block().Takasa, 31.8f);
  EXPECT_EQ(block().Hosei, 12.0f);
  EXPECT_EQ(block().bOcr, 0);
}

TEST_F(DucDialog, MagnificationRescalesHeightAndBearerWidth) {
  struct Case {
    const char* script;
    ASErr result;
    float kakudai, takasa, beara;
  };
  // Item 13 is the magnification, 15 the bar height and 17 the bearer width. A new positive
  // magnification m sets the height and bearer to 31.8 and 4.8 times m/100 (50 gives 15.9 and
  // 2.4), and values typed after it stand. A cancel leaves the block at its defaults.
  const Case cases[] = {
      {"13=50;ok", 0, 50, 15.9f, 2.4f},
      {"15=20;13=200;ok", 0, 200, 63.6f, 9.6f},  // the typed height is replaced
      {"13=200;15=20;17=0;ok", 0, 200, 20, 0},
      {"13=0;ok", 0, 0, 31.8f, 4.8f},      // not positive: the items stay
      {"13=100;ok", 0, 100, 31.8f, 4.8f},  // unchanged: nothing happens
      {"13=50;cancel", kCanceledErr, 100, 31.8f, 4.8f},
  };
  for (const Case& c : cases) {
    start();
    ASSERT_EQ(getParameters(c.script), c.result) << c.script;
    EXPECT_FLOAT_EQ(block().Kakudai, c.kakudai) << c.script;
    EXPECT_FLOAT_EQ(block().Takasa, c.takasa) << c.script;
    EXPECT_FLOAT_EQ(block().Beara, c.beara) << c.script;
  }
}

TEST_F(DucDialog, ResetGivesTheDefaultsAndKeepsTheMemo) {
  start();
  // Item 7 and the magnification are changed and item 18 is clicked before the memo is written
  // into the block directly.
  ASSERT_EQ(getParameters("7=3;13=150;click 18;ok"), 0);
  std::strcpy(block().memo, "memo");
  // Clicking item 3 brings back the defaults checked below, while the memo written outside the
  // dialog survives.
  ASSERT_EQ(getParameters("click 3;ok"), 0);
  EXPECT_EQ(block().BX, 0.0f);
  EXPECT_EQ(block().Kakudai, 100.0f);
  EXPECT_EQ(block().Takasa, 31.8f);
  EXPECT_EQ(block().Beara, 4.8f);
  EXPECT_EQ(block().bOcr, 1);
  EXPECT_STREQ(block().memo, "memo");
}

TEST_F(DucDialog, NineKeysTheMemoHiddenLast) {
  start();
  const host::ActionEvent* event = host->actions().event("Quennet_DUC_CS3");
  ASSERT_NE(event, nullptr);
  // The keys are numbered 1 to 9: six reals, then two bools, then one string that is registered
  // hidden.
  ASSERT_EQ(event->parameters.keys.size(), 9u);
  for (int k = 0; k < 9; ++k) {
    const auto& registered = event->parameters.keys[k];
    EXPECT_EQ(registered.key, key(k + 1)) << k;
    EXPECT_EQ(registered.type, k == 8   ? actionTypeString
                               : k >= 6 ? actionTypeBool
                                        : actionTypeReal)
        << k;
    EXPECT_EQ(registered.shown, k != 8) << k;
  }
}

}  // namespace
