// Resource files and dialog scripts: what the user or a damaged install
// hands the host must give a clear error, never a crash.
#include <gtest/gtest.h>

#include <random>

#include "DialogManager.h"
#include "Guard.h"
#include "Host.h"
#include "Resources.h"

namespace {

TEST(Resources, AWellFormedFileGivesItsListsAndDialogs) {
  host::Resources r = host::Resources::parse(
      "<resources><strings id='16050'><s>CHAR</s><s>bad &amp; mad</s></strings>"
      "<dialog id='16051' name='Error Dialog'><item id='1' kind='ok' text='OK'/>"
      "<item id='2' kind='text'/></dialog></resources>",
      "test");
  ASSERT_NE(r.strings(16050), nullptr);
  EXPECT_EQ((*r.strings(16050))[1], "bad & mad");
  EXPECT_EQ(r.strings(16000), nullptr);
  ASSERT_NE(r.dialog(16051), nullptr);
  EXPECT_EQ(r.dialog(16051)->items.size(), 2u);
}

TEST(Resources, DamagedFilesAreRefusedWithTheirFault) {
  struct Case {
    const char* xml;
    const char* says;
  };
  const Case cases[] = {
      {"", "not well-formed"},
      {"<resources><strings id='1'><s>x</s>", "not well-formed"},
      {"<other/>", "no <resources>"},
      {"<resources><strings><s>x</s></strings></resources>", "without id"},
      {"<resources><strings id='12x'/></resources>", "not a number"},
      {"<resources><strings id='99999999999999'/></resources>", "not a number"},
      {"<resources><strings id='1'/><strings id='1'/></resources>", "defined twice"},
      {"<resources><dialog id='1'><item id='1' kind='slider'/></dialog></resources>",
       "unknown kind"},
      {"<resources><dialog id='1'><item id='1' kind='ok'/><item id='1' kind='ok'/></dialog>"
       "</resources>",
       "twice"},
  };
  for (const Case& c : cases) {
    try {
      host::Resources::parse(c.xml, "Quennet_Test.xml");
      ADD_FAILURE() << "accepted: " << c.xml;
    } catch (const host::HostError& e) {
      EXPECT_EQ(e.code, kHostResourceErr);
      std::string what = e.what();
      EXPECT_NE(what.find("Quennet_Test.xml"), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

TEST(Resources, RandomBytesNeverCrash) {
  std::mt19937 rng(7);
  const std::string seed =
      "<resources><strings id='16050'><s>CHAR</s></strings><dialog id='1'><item id='1' "
      "kind='ok'/></dialog></resources>";
  for (int i = 0; i < 2000; ++i) {
    std::string xml = seed;
    for (int k = 0; k < 1 + i % 8; ++k) xml[rng() % xml.size()] = static_cast<char>(rng() & 0xFF);
    if (i % 3 == 0) xml.resize(rng() % xml.size());
    try {
      host::Resources::parse(xml, "fuzz");
    } catch (const host::HostError&) {
    }
  }
}

TEST(DialogScript, MalformedActionsAreRefusedBeforeAnythingRuns) {
  host::Host h;
  for (const char* bad : {"13", "click", "click x", "x=1", "13=1;jump 4", "click 1 2"}) {
    EXPECT_THROW(h.dialogs().addScript(bad), host::HostError) << bad;
  }
  h.dialogs().clearScript();
  EXPECT_NO_THROW(h.dialogs().addScript(" 13 = 1.5 ; click 16;ok ;; cancel "));
}

}  // namespace
