// The front end of the Code 128 and Code 93 filters through the real
// modules: defaults, preferences, the dialog's check-box rules and reset,
// and the registered action keys.
#include <gtest/gtest.h>

#include <cstring>

#include "ActionManager.h"
#include "CodeParms.h"
#include "DialogManager.h"
#include "Filters.h"
#include "Preferences.h"
#include "TestSupport.h"

using testsupport::entries;
using testsupport::TempDir;

namespace {

class CodeDialog : public ::testing::TestWithParam<const char*> {
 protected:
  TempDir dir;
  std::unique_ptr<host::Host> host;
  _AIFilter* filter = nullptr;

  std::string plugin() const { return GetParam(); }
  std::string section() const {
    return plugin() == "Quennet_CODE128_CS3" ? "Dorv_Barcode_CODE128" : "Dorv_Barcode_CODE93";
  }
  void start(const std::vector<std::pair<std::string, host::Preferences::Value>>& prefs = {}) {
    host.reset();
    host = std::make_unique<host::Host>(host::HostOptions{14, {}, dir.path() / "prefs"});
    for (auto& [key, value] : prefs) host->preferences().put(section(), key, value);
    host->loadPlugin(testsupport::stagePlugin(dir.path(), plugin()));
    host->startPlugins();
    auto filters = host->filters().all(host->findPlugin(plugin()));
    ASSERT_EQ(filters.size(), 1u);
    filter = filters[0];
  }
  ASErr getParameters(const std::string& script) {
    return testsupport::getFilterParameters(*host, filter, script);
  }
  TFilterParms& block() { return *static_cast<TFilterParms*>(*filter->parameters); }
};

TEST_P(CodeDialog, DefaultsAndPreferencesWhereZeroCountsAsAbsent) {
  start({{"iRealKakudai", 0.0}, {"iRealModule", 0.0}, {"iRealBX", 4.0}, {"bCode", true}});
  ASSERT_EQ(getParameters("ok"), 0);
  EXPECT_EQ(block().Kakudai, 100.0f);
  EXPECT_EQ(block().Module, 0.25f);
  EXPECT_EQ(block().Takasa, 0.0f) << "automatic height";
  EXPECT_EQ(block().BX, 4.0f);
  EXPECT_EQ(block().bCode, 1);
  EXPECT_EQ(block().bOcr, 1);
  EXPECT_EQ(block().bTonbo, 1);
  EXPECT_EQ(block().bInfo, 1);
  EXPECT_EQ(block().bBeara, 0);
}

TEST_P(CodeDialog, CheckBoxRules) {
  struct Case {
    const char* script;
    unsigned char bBeara, bTonbo, bOcr, bCode;
  };
  const Case cases[] = {
      {"click 19;ok", 1, 0, 1, 0},           // bearer on clears crop marks
      {"click 19;click 21;ok", 0, 1, 1, 0},  // crop marks on clear the bearer
      {"click 21;ok", 0, 0, 1, 0},           // crop marks off: nothing else
      {"click 24;ok", 0, 1, 0, 1},           // code values on clear the line
      {"click 24;click 22;ok", 0, 1, 1, 0},  // the line on clears code values
      {"click 22;ok", 0, 1, 0, 0},           // the line off: nothing else
  };
  for (const Case& c : cases) {
    start();
    ASSERT_EQ(getParameters(c.script), 0) << c.script;
    EXPECT_EQ(block().bBeara, c.bBeara) << c.script;
    EXPECT_EQ(block().bTonbo, c.bTonbo) << c.script;
    EXPECT_EQ(block().bOcr, c.bOcr) << c.script;
    EXPECT_EQ(block().bCode, c.bCode) << c.script;
  }
  // The bearer width is enabled only while its box is on: typing into it
  // cannot be done, and the dialog is cancelled rather than confirmed.
  start();
  host->dialogs().addScript("20=2;ok");
  ASSERT_EQ(getParameters(""), kCanceledErr);
  ASSERT_EQ(host->dialogs().scriptErrors().size(), 1u);
  ASSERT_EQ(getParameters("click 19;20=-2;ok"), 0);
  EXPECT_EQ(block().Beara, -2.0f);
}

TEST_P(CodeDialog, MagnificationLeavesTheBarHeightAndResetKeepsTheMemo) {
  start();
  ASSERT_EQ(getParameters("15=12;13=200;17=0.3;ok"), 0);
  EXPECT_EQ(block().Takasa, 12.0f);
  EXPECT_EQ(block().Kakudai, 200.0f);
  EXPECT_EQ(block().Module, 0.3f);
  std::strcpy(block().memo, "memo");
  ASSERT_EQ(getParameters("click 3;ok"), 0);
  EXPECT_EQ(block().Takasa, 0.0f);
  EXPECT_EQ(block().Kakudai, 100.0f);
  EXPECT_EQ(block().Module, 0.25f);
  EXPECT_STREQ(block().memo, "memo");
}

TEST_P(CodeDialog, ThirteenActionKeysInOrderTheMemoHidden) {
  start();
  const host::ActionEvent* event = host->actions().event(plugin());
  ASSERT_NE(event, nullptr);
  const auto& keys = event->parameters.keys;
  ASSERT_EQ(keys.size(), 13u);
  const ActionParamTypeID types[] = {
      actionTypeReal, actionTypeReal, actionTypeReal,  actionTypeReal, actionTypeReal,
      actionTypeReal, actionTypeBool, actionTypeReal,  actionTypeBool, actionTypeBool,
      actionTypeBool, actionTypeBool, actionTypeString};
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(keys[i].key, testsupport::actionKey(i + 1));
    EXPECT_EQ(keys[i].type, types[i]) << i;
    EXPECT_EQ(keys[i].shown, i < 12) << i;
  }
  EXPECT_EQ(keys[5].name, "Module width (mm)");
  EXPECT_EQ(keys[11].name, "Code-value input");
}

INSTANTIATE_TEST_SUITE_P(Filters, CodeDialog,
                         ::testing::Values("Quennet_CODE128_CS3", "Quennet_CODE93_CS3"));

}  // namespace
