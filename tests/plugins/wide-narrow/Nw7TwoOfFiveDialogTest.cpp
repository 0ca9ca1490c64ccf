// The narrow/wide front end without check option through the real modules:
// each filter's defaults, its dialog layout with the live ratio and the
// exclusive bearer frame and crop marks, and the thirteen action keys.
#include <gtest/gtest.h>

#include <cstring>

#include "ActionManager.h"
#include "DialogFixture.h"
#include "Nw7TwoOfFiveParms.h"

namespace {

constexpr ActionParamKeyID key(int n) { return testsupport::actionKey(n); }

// A filter of this front end and the item numbers of its dialog layout.
struct Layout {
  const char* plugin;
  const char* section;
  float hoso, futo;
  int futoItem, bearerCheck, bearerWidth, tonboCheck;
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.plugin; }

class PlainDialog : public ::testing::TestWithParam<Layout>, protected testsupport::DialogFixture {
 protected:
  void start(const std::vector<std::pair<std::string, host::Preferences::Value>>& prefs = {}) {
    startPlugin(GetParam().plugin, GetParam().section, prefs);
    ASSERT_NE(filter, nullptr);
  }
  TFilterParms& block() { return blockAs<TFilterParms>(); }
  std::string shownRatio() { return shown("Wide/narrow ratio"); }
  static std::string item(int n, const std::string& value) {
    return std::to_string(n) + "=" + value + ";";
  }
};

TEST_P(PlainDialog, NewBlockHasTheFiltersWidthsAndZeroPreferencesStayDefaults) {
  const Layout& l = GetParam();
  start({{"iRealHoso", 0.0}, {"iRealKakudai", 0.0}, {"iRealBeara", 1.5}, {"bTonbo", false}});
  ASSERT_EQ(getParameters("ok"), 0);
  EXPECT_EQ(block().wn.Hoso, l.hoso);
  EXPECT_EQ(block().wn.Futo, l.futo);
  EXPECT_EQ(block().wn.Kakudai, 100.0f);
  EXPECT_EQ(block().wn.Takasa, 0.0f);
  EXPECT_EQ(block().wn.Beara, 1.5f);
  EXPECT_EQ(block().wn.bTonbo, 0);
  EXPECT_EQ(shownRatio(), "2.5000");
}

TEST_P(PlainDialog, NarrowAndWideItemsDriveTheRatioAndResetRestores) {
  const Layout& l = GetParam();
  start();
  ASSERT_EQ(getParameters("17=0.5;" + item(l.futoItem, "1.5") + "ok"), 0);
  EXPECT_EQ(shownRatio(), "3.0000");
  EXPECT_EQ(block().wn.Hoso, 0.5f);
  EXPECT_EQ(block().wn.Futo, 1.5f);
  // Zero is ignored by the ratio, yet OK takes it.
  ASSERT_EQ(getParameters("17=0;ok"), 0);
  EXPECT_EQ(shownRatio(), "3.0000");
  EXPECT_EQ(block().wn.Hoso, 0.0f);
  std::strcpy(block().memo, "memo");
  ASSERT_EQ(getParameters("click 3;ok"), 0);
  EXPECT_EQ(shownRatio(), "2.5000");
  EXPECT_EQ(block().wn.Hoso, l.hoso);
  EXPECT_EQ(block().wn.Futo, l.futo);
  EXPECT_STREQ(block().memo, "memo");
  // Cancel restores what the wide callback stored.
  ASSERT_EQ(getParameters(item(l.futoItem, "2") + "cancel"), kCanceledErr);
  EXPECT_EQ(block().wn.Futo, l.futo);
}

TEST_P(PlainDialog, BearerFrameAndCropMarksExcludeEachOther) {
  const Layout& l = GetParam();
  start();
  ASSERT_EQ(getParameters("click " + std::to_string(l.bearerCheck) + ";" +
                          item(l.bearerWidth, "-2") + "ok"),
            0);
  EXPECT_EQ(block().wn.bBeara, 1);
  EXPECT_EQ(block().wn.bTonbo, 0);
  EXPECT_EQ(block().wn.Beara, -2.0f);
  ASSERT_EQ(getParameters("click " + std::to_string(l.tonboCheck) + ";ok"), 0);
  EXPECT_EQ(block().wn.bTonbo, 1);
  EXPECT_EQ(block().wn.bBeara, 0);
  // The crop marks disabled the bearer width again: typing into it cannot be
  // done, so the dialog is cancelled and the block stays as it was.
  ASSERT_EQ(getParameters(item(l.bearerWidth, "5") + "ok"), kCanceledErr);
  ASSERT_EQ(host->dialogs().scriptErrors().size(), 1u) << "the bearer width is disabled again";
  EXPECT_EQ(block().wn.Beara, -2.0f);
}

TEST_P(PlainDialog, ThirteenKeysTheMemoHiddenLast) {
  start();
  const host::ActionEvent* event = host->actions().event(GetParam().plugin);
  ASSERT_NE(event, nullptr);
  ASSERT_EQ(event->parameters.keys.size(), 13u);
  for (int k = 0; k < 13; ++k) {
    const auto& registered = event->parameters.keys[k];
    EXPECT_EQ(registered.key, key(k + 1)) << k;
    const bool flag = k == 7 || k == 9 || k == 10 || k == 11;
    EXPECT_EQ(registered.type, k == 12 ? actionTypeString
                               : flag  ? actionTypeBool
                                       : actionTypeReal)
        << k;
    EXPECT_EQ(registered.shown, k != 12) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Filters, PlainDialog,
    ::testing::Values(Layout{"Quennet_NW7_CS3", "Dorv_Barcode_NW7", 0.25f, 0.625f, 19, 22, 23, 24},
                      Layout{"Quennet_INDUST2OF5_CS3", "Dorv_Barcode_INDUST2OF5", 0.25f, 0.625f, 20,
                             24, 25, 26}),
    [](const ::testing::TestParamInfo<Layout>& info) {
      return std::string(info.param.plugin).substr(8);
    });

}  // namespace
