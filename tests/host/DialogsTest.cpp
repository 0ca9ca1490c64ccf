// Resource files and dialog scripts: what the user or a damaged install
// hands the host must give a clear error, never a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "DialogManager.h"
#include "Guard.h"
#include "Host.h"
#include "Resources.h"
#include "TestSupport.h"

namespace {

// The parser resolves XML entities inside string items, so the second entry reads back with a
// plain ampersand. An id that no list declares gives a null pointer rather than an error.
TEST(Resources, AWellFormedFileGivesItsListsAndDialogs) {
  host::Resources r = host::Resources::parse(
      "<resources><strings id='16050'><s>CHAR</s><s>bad &amp; mad</s></strings>"
      "<dialog id='16051' name='Error Dialog'><item id='1' kind='ok' text='OK'/>"
      "<item id='2' kind='text'/></dialog></resources>",
      "test");
  ASSERT_NE(r.strings(16050), nullptr);
  // Index 1 is the second <s> element, so a list is zero-based and keeps document order.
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
  // Each case pairs a damaged document with a fragment its message must contain. An id too large
  // for the id type is reported like one with stray letters. A repeated item id inside one dialog
  // is refused just as a repeated list id is.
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
      // Reaching this line means parse returned normally for damaged input. That fails the test
      // without ending the loop. Any exception other than HostError escapes and fails the whole
      // test.
      ADD_FAILURE() << "accepted: " << c.xml;
    } catch (const host::HostError& e) {
      EXPECT_EQ(e.code, kHostResourceErr);
      std::string what = e.what();
      // The message must name the file given to parse as well as the fault, so the user can tell
      // which resource file is damaged.
      EXPECT_NE(what.find("Quennet_Test.xml"), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

// The fixed seed 7 gives the same mutated inputs on every run, so a failure can be replayed. Round
// i overwrites 1 + i % 8 bytes with random values: round 0 changes one byte, round 7 changes
// eight. Every third round also truncates the text. The only outcome allowed besides success is
// HostError.
TEST(Resources, RandomBytesNeverCrash) {
  std::mt19937 rng(7);
  const std::string seed =
      "<resources><strings id='16050'><s>CHAR</s></strings><dialog id='1'><item id='1' "
      "kind='ok'/></dialog></resources>";
  for (int i = 0; i < 2000; ++i) {
    std::string xml = seed;
    for (int k = 0; k < 1 + i % 8; ++k) xml[rng() % xml.size()] = static_cast<char>(rng() & 0xFF);
    // rng() % size can be 0, so some rounds parse an empty string.
    if (i % 3 == 0) xml.resize(rng() % xml.size());
    try {
      host::Resources::parse(xml, "fuzz");
    } catch (const host::HostError&) {
    }
  }
}

// Every malformed script must throw from addScript and leave the queue empty, so a script is
// checked as a whole before any step is queued. The accepted scripts show that blanks around '='
// and ';' are ignored and that an empty step between ';;' is skipped. They also show that a value
// may be a decimal and that a quoted label may hold ';' and '='.
TEST(DialogScript, MalformedActionsAreRefusedBeforeAnythingRuns) {
  testsupport::TempDir dir;
  host::Host h(testsupport::hostOptions(dir.path()));
  for (const char* bad : {"13", "click", "click  ", "13=1;jump 4", "=1", "\"\"=1", "click \"\"",
                          "\"Open=1", "click \"a\"b", "ok;\"x;y=1"}) {
    EXPECT_THROW(h.dialogs().addScript(bad), host::HostError) << bad;
    EXPECT_TRUE(h.dialogs().scriptEmpty()) << bad << ": nothing of it is queued";
  }
  EXPECT_NO_THROW(h.dialogs().addScript(" 13 = 1.5 ; click 16;ok ;; cancel "));
  EXPECT_NO_THROW(h.dialogs().addScript("click x;x=1;click 1 2;\"a;b=c\"=1;click \"a;b\""));
}

// A dialog answered by the labels its items show, with a dialog of the
// shapes labels come in: duplicates, ';' and '=' inside, digits.
class DialogByLabel : public ::testing::Test {
 protected:
  // dir is declared before h, so the directory exists when the host is built from its path and
  // outlives it on destruction.
  testsupport::TempDir dir;
  host::Host h{testsupport::hostOptions(dir.path())};
  SPPlugin plugin;

  DialogByLabel() {
    plugin.name = "Quennet_Test";
    // Items 9 and 10 share a label, which provokes the ambiguity error. Item 11's label is all
    // digits, which tests that a whole number names an item by its number. Item 12 has no text.
    plugin.resources = std::make_unique<host::Resources>(host::Resources::parse(
        "<resources><dialog id='5' name='Test'>"
        "<item id='1' kind='ok' text='OK'/><item id='2' kind='cancel' text='Cancel'/>"
        "<item id='7' kind='number' text='Size (mm; a=b)'/>"
        "<item id='8' kind='checkbox' text='Frame'/>"
        "<item id='9' kind='number' text='Twice'/><item id='10' kind='number' text='Twice'/>"
        "<item id='11' kind='number' text='42'/>"
        "<item id='12' kind='text'/></dialog></resources>",
        "test"));
  }
};

// Each script reaches item 7 or 8 by number or by label, bare or quoted, and must leave the same
// transcript line. The trailing ok makes modal return 1.
TEST_F(DialogByLabel, LabelsAndNumbersNameTheSameItems) {
  const struct {
    const char* script;
    const char* shows;  // the transcript line of item 7 or 8
  } cases[] = {
      {"7=2", "Size (mm; a=b) 2"},
      {"\"Size (mm; a=b)\"=2", "Size (mm; a=b) 2"},
      {"\"Size (mm; a=b)\" = 2", "Size (mm; a=b) 2"},
      {"click Frame", "[x] Frame"},
      {"click 8", "[x] Frame"},
      {"click \"Frame\"", "[x] Frame"},
      {"11=3", "42 3"},  // a whole number is the item number, not a label
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // Clearing first keeps a step left over from an earlier case from answering this dialog.
    h.dialogs().clearScript();
    h.dialogs().addScript(std::string(c.script) + ";ok");
    ASSERT_EQ(h.dialogs().modal(&plugin, "Test", 5, nullptr, nullptr), 1);
    // The last transcript entry is the dialog just answered. The lines are joined with '|' only
    // for the failure message.
    const auto& lines = h.transcript().back().lines;
    std::string shown;
    for (const auto& l : lines) shown += l + "|";
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.shows), lines.end()) << shown;
    EXPECT_TRUE(h.dialogs().scriptErrors().empty());
  }
}

// A failing label must cancel the dialog, drop the rest of the script including the trailing
// "click Frame", and add one error. That error lists every labelled item with its number; item 12,
// having no text, is absent. clearScript does not empty scriptErrors, so the counter errors tracks
// how long the accumulated list must be.
TEST_F(DialogByLabel, ALabelNamingNoneOrSeveralItemsListsTheLabelsAndCancels) {
  const struct {
    const char* script;
    const char* says;
  } cases[] = {
      {"click frame", "no item is labelled \"frame\""},  // exact match: case counts
      {"Size=1", "no item is labelled \"Size\""},
      {"click Frame ", ""},  // surrounding blanks are not part of it: no error
      {"Twice=1", "several items are labelled \"Twice\""},
  };
  size_t errors = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    h.dialogs().clearScript();
    h.dialogs().addScript(std::string(c.script) + ";ok;click Frame");
    const int result = h.dialogs().modal(&plugin, "Test", 5, nullptr, nullptr);
    const auto& all = h.dialogs().scriptErrors();
    // An empty expectation marks a case that must succeed: the trailing blank is trimmed, ok
    // returns 1, and the error count stays where it was.
    if (c.says[0] == '\0') {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(all.size(), errors);
      continue;
    }
    EXPECT_EQ(result, kADMDialogCancel) << "nothing runs on half an answer";
    ASSERT_EQ(all.size(), ++errors);
    EXPECT_NE(all.back().find(c.says), std::string::npos) << all.back();
    EXPECT_NE(all.back().find("1 \"OK\", 2 \"Cancel\", 7 \"Size (mm; a=b)\", 8 \"Frame\", 9 "
                              "\"Twice\", 10 \"Twice\", 11 \"42\""),
              std::string::npos)
        << all.back();
    EXPECT_TRUE(h.dialogs().scriptEmpty()) << "the rest of the script is dropped";
  }
}

}  // namespace
