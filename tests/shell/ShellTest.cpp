// The plug-in shell as the host sees it: start-up, the about items, suite
// acquisition and release, unload/reload and the error dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "DialogManager.h"
#include "Encoding.h"
#include "Menus.h"
#include "TestSupport.h"

using testsupport::entries;
using testsupport::pluginDir;

namespace {

constexpr const char* kGroup = "QuennetAboutPluginsGroupName";

struct Started {
  testsupport::TempDir dir;
  host::Host host;
  explicit Started(int version = 14, const std::vector<std::pair<std::string, int>>& withheld = {})
      : host(testsupport::hostOptions(dir.path(), version)) {
    for (auto& [n, v] : withheld) host.faults().withhold(n, v);
    host.loadPlugins(pluginDir());
    host.startPlugins();
  }
  // Suites held outside any message: only the memo palette keeps its own,
  // from its palette's creation on.
  long heldBetweenMessages() {
    return host.suites().outstanding() -
           host.suites().outstandingBy(host.findPlugin("Quennet_Memo_CS3"));
  }
  AIMenuItemHandle aboutItem(const std::string& plugin) {
    for (auto* i : host.menus().items(kGroup))
      if (i->owner == host.findPlugin(plugin)) return i;
    return nullptr;
  }
};

// The about titles are Shift-JIS bytes; the expected bytes are written out
// here independently of the modules' sources.
TEST(Shell, EveryDeliverableAddsItsAboutItemToOneSharedGroup) {
  const std::map<std::string, std::string> titles = {
      {"Quennet_JAN_CS3", "JAN(\x95W\x8F\x80)"},
      {"Quennet_JAN_OCR_CS3", "JAN(\x95W\x8F\x80)OCR"},
      {"Quennet_JAN_S_CS3", "JAN(\x92Z\x8Fk)"},
      {"Quennet_JAN_S_OCR_CS3", "JAN(\x92Z\x8Fk)OCR"},
      {"Quennet_ISBN_CS3", "ISBN"},
      {"Quennet_UPC-A_CS3", "UPC-A"},
      {"Quennet_UPC-E_CS3", "UPC-E"},
      {"Quennet_CODE128_CS3", "CODE128"},
      {"Quennet_CODE93_CS3", "CODE93"},
      {"Quennet_CODE39_CS3", "CODE39"},
      {"Quennet_ITF_CS3", "ITF"},
      {"Quennet_DUC_CS3", "DUC"},
      {"Quennet_NW7_CS3", "NW7"},
      {"Quennet_INDUST2OF5_CS3", "INDUST2OF5"},
      {"Quennet_COOP2OF5_CS3", "COOP2OF5"},
      {"Quennet_ZIP_CS3", "ZIP"},
      {"Quennet_BarAuto_CS3", "BarAuto"},
      {"Quennet_OutInfo_CS3", "OutInfo"},
      {"Quennet_Memo_CS3", "\x83o\x81[\x83R\x81[\x83h\x83\x81\x83\x82"},
  };
  Started s;
  ASSERT_EQ(s.host.plugins().size(), 19u);
  for (auto& [name, title] : titles) {
    SPPlugin* p = s.host.findPlugin(name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_EQ(p->startupResult, 0) << name;
    AIMenuItemHandle item = s.aboutItem(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->text, title) << name;
  }
  // One group item in the host's about menu, with the group text in Shift-JIS.
  auto groupItems = s.host.menus().items(kAboutMenuGroup);
  ASSERT_EQ(groupItems.size(), 1u);
  EXPECT_EQ(groupItems[0]->text, "Quennet\x82\xC9\x82\xC2\x82\xA2\x82\xC4...");
  EXPECT_EQ(host::text::sjisToUtf8(groupItems[0]->text), "Quennetについて...");
  EXPECT_EQ(s.heldBetweenMessages(), 0) << "suites are released after every message";
  EXPECT_TRUE(entries(s.host, "dialog").empty());
}

class WrongVersion : public ::testing::TestWithParam<int> {};

TEST_P(WrongVersion, StartupFailsWithVerAndRegistersNothing) {
  Started s(GetParam());
  const ASErr ver = 0x72657621;  // "!ver" as it reads in memory
  for (SPPlugin* p : s.host.plugins()) EXPECT_EQ(p->startupResult, ver) << p->name;
  EXPECT_TRUE(s.host.menus().items(kGroup).empty());
  EXPECT_TRUE(s.host.menus().items(kAboutMenuGroup).empty());
  auto dialogs = entries(s.host, "dialog", "Error Dialog");
  ASSERT_EQ(dialogs.size(), 19u);
  EXPECT_EQ(dialogs[0].lines.back(), "!ver");
  EXPECT_NE(dialogs[0].lines.front().find("version 14"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Shell, WrongVersion, ::testing::Values(13, 15));

TEST(Shell, UnloadThenReloadKeepsTheGlobalsWithoutAcquiringOrReporting) {
  Started s;
  SPPlugin* jan = s.host.findPlugin("Quennet_JAN_CS3");
  AIMenuItemHandle item = s.aboutItem("Quennet_JAN_CS3");
  s.host.clearTranscript();
  s.host.faults().setLogging(true);

  ASSERT_EQ(s.host.unloadPlugin(*jan), 0);
  EXPECT_EQ(jan->dl, nullptr);
  EXPECT_NE(jan->globals, nullptr) << "the block travels to the host on unload";
  ASSERT_EQ(s.host.reloadPlugin(*jan), 0);
  for (const auto& call : s.host.faults().log())
    EXPECT_EQ(call.rfind("SP Basic Suite/AcquireSuite", 0), std::string::npos) << call;
  EXPECT_TRUE(s.host.transcript().empty());

  // The freshly loaded module finds its about item through the globals block
  // it was handed back.
  ASSERT_EQ(s.host.chooseMenuItem(item), 0);
  auto about = entries(s.host, "about");
  ASSERT_EQ(about.size(), 1u);
  EXPECT_EQ(about[0].title, "JAN(標準)");
  EXPECT_EQ(s.heldBetweenMessages(), 0);
}

TEST(Shell, AMissingSuiteBeforeTheDialogManagerIsPassedOver) {
  Started s(14, {{"AI Real Math Suite", 1001}, {"SP Blocks Suite", 2}});
  for (SPPlugin* p : s.host.plugins()) EXPECT_EQ(p->startupResult, 0) << p->name;
  EXPECT_EQ(s.host.menus().items(kGroup).size(), 19u);
  EXPECT_TRUE(entries(s.host, "alert").empty());
  EXPECT_EQ(s.heldBetweenMessages(), 0);
}

TEST(Shell, AMissingSuiteAfterTheDialogManagerEndsTheMessageWithAnAlert) {
  Started s(14, {{"AI Unicode String Suite", 1006}});
  for (SPPlugin* p : s.host.plugins()) EXPECT_EQ(p->startupResult, kHostSuiteMissingErr) << p->name;
  EXPECT_TRUE(s.host.menus().items(kGroup).empty()) << "the message was not handled";
  auto alerts = entries(s.host, "alert");
  ASSERT_EQ(alerts.size(), 19u);
  EXPECT_EQ(alerts[0].lines[0], "Error: " + std::to_string(kHostSuiteMissingErr) +
                                    ", suite: AI Unicode String Suite, version: 1006!");
  EXPECT_EQ(entries(s.host, "dialog", "Error Dialog").size(), 19u);
  EXPECT_EQ(s.host.suites().outstanding(), 0) << "what was acquired is released";
}

TEST(Shell, TheMemoPaletteAcquiresTheOlderUserSuite) {
  // The filters take the user suite in 1008, the memo palette in 1006: a host
  // with only 1006 starts all of them (the filters pass over a suite they
  // cannot have before the dialog manager) but only the palette holds it.
  Started s(14, {{"AI User Suite", 1008}});
  for (SPPlugin* p : s.host.plugins()) EXPECT_EQ(p->startupResult, 0) << p->name;
  EXPECT_EQ(s.heldBetweenMessages(), 0);
  EXPECT_EQ(s.host.suites().outstanding("AI User Suite", 1006), 1) << "held by the palette";
  // The palette keeps every row of its table from its creation on, so a
  // suite withdrawn later is not asked for again.
  EXPECT_EQ(s.host.suites().outstandingBy(s.host.findPlugin("Quennet_Memo_CS3")), 113);
  s.host.faults().withhold("AI User Suite", 1006);
  s.host.faults().restore("AI User Suite", 1008);
  s.host.faults().setLogging(true);
  SPInterfaceMessage msg{};
  s.host.send(*s.host.findPlugin("Quennet_Memo_CS3"), kSPInterfaceCaller, "Nothing", &msg);
  s.host.send(*s.host.findPlugin("Quennet_JAN_CS3"), kSPInterfaceCaller, "Nothing", &msg);
  EXPECT_TRUE(s.host.transcript().empty());
  EXPECT_EQ(s.heldBetweenMessages(), 0);
}

TEST(Shell, AnErrorIsReportedEvenWithoutTheUserSuite) {
  // With the user suite passed over, numeric entries cannot be read and the
  // code text is formatted without it; nothing may crash.
  Started s(13, {{"AI User Suite", 1008}});
  auto dialogs = entries(s.host, "dialog", "Error Dialog");
  ASSERT_FALSE(dialogs.empty());
  EXPECT_EQ(dialogs[0].lines.back(), "!ver");
}

TEST(Shell, HostAboutShowsTheAboutDialogAndAlwaysSucceeds) {
  Started s;
  SPPlugin* p = s.host.findPlugin("Quennet_CODE39_CS3");
  s.host.dialogs().addScript("cancel");
  SPInterfaceMessage msg{};
  EXPECT_EQ(s.host.send(*p, kSPInterfaceCaller, kSPInterfaceAboutSelector, &msg), 0);
  auto d = entries(s.host, "dialog", "About Dialog");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].result, kADMDialogCancel);
}

TEST(Shell, AnUpdateOfTheAboutItemChangesNothing) {
  Started s;
  SPPlugin* jan = s.host.findPlugin("Quennet_JAN_CS3");
  AIMenuMessage msg{};
  msg.menuItem = s.aboutItem("Quennet_JAN_CS3");
  const std::string text = msg.menuItem->text;
  EXPECT_EQ(s.host.send(*jan, kCallerAIMenu, kSelectorAIUpdateMenuItem, &msg), 0);
  EXPECT_EQ(msg.menuItem->text, text);
  EXPECT_EQ(s.host.updateMenuItems(), 0) << "only the memo palette's item asks for updates";
  EXPECT_TRUE(s.host.transcript().empty());
}

TEST(Shell, AMenuItemThatIsNotTheAboutItemShowsNothing) {
  Started s;
  SPPlugin* jan = s.host.findPlugin("Quennet_JAN_CS3");
  AIMenuMessage msg{};
  msg.menuItem = s.aboutItem("Quennet_ITF_CS3");
  EXPECT_EQ(s.host.send(*jan, kCallerAIMenu, kSelectorAIGoMenuItem, &msg), 0);
  EXPECT_TRUE(entries(s.host, "about").empty());
}

// A release the host refuses ends the releasing there: the rows before it
// are given back, that row and those after it stay held, no dialog is shown
// and the message's own result stands. The next message takes the table
// again and gives all of it back.
TEST(Shell, AFailedReleaseEndsTheReleasingThere) {
  Started s;
  SPPlugin* jan = s.host.findPlugin("Quennet_JAN_CS3");
  auto count = [&](const std::string& call) {
    const auto& log = s.host.faults().log();
    return std::count(log.begin(), log.end(), call);
  };
  const std::string acquire = "SP Basic Suite/AcquireSuite",
                    release = "SP Basic Suite/ReleaseSuite";
  s.host.faults().failRelease("AI Real Math Suite", 1001);  // the table's fourth row
  s.host.faults().setLogging(true);
  SPInterfaceMessage msg{};
  EXPECT_EQ(s.host.send(*jan, kSPInterfaceCaller, "Nothing", &msg), 0);
  const long rows = count(acquire);
  ASSERT_GT(rows, 4);
  EXPECT_EQ(count(release), 4) << "three given back, the fourth refused, none tried after it";
  EXPECT_EQ(s.host.suites().outstandingBy(jan), rows - 3);
  EXPECT_TRUE(s.host.transcript().empty());

  s.host.faults().reset();
  s.host.faults().setLogging(true);
  EXPECT_EQ(s.host.send(*jan, kSPInterfaceCaller, "Nothing", &msg), 0);
  EXPECT_EQ(count(acquire), rows);
  EXPECT_EQ(count(release), rows);
  EXPECT_EQ(s.host.suites().outstandingBy(jan), rows - 3)
      << "what the refused release kept stays held";
}

}  // namespace
