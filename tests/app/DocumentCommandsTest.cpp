// `quennet filter` and `quennet play` without a document model: the steps that
// open, select and write documents are stand-ins that note their calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionText.h"
#include "Commands.h"
#include "FilterCommands.h"
#include "Guard.h"
#include "ProbeHost.h"

namespace {

using quennet_test::ProbeHost;

// Each test starts from the probe host; the three document steps only record their calls in
// `calls`, so a test can check which steps ran and in what order.
class DocumentCommandsTest : public ProbeHost {
 protected:
  std::vector<std::string> calls;
  // The steps are open, select and save, in that order; each note carries the path or selection it
  // was given.
  quennet::DocumentSteps steps{
      [this](host::Host&, const std::filesystem::path& p) {
        calls.push_back("open " + p.string());
      },
      [this](host::Host&, const std::string& s) { calls.push_back("select " + s); },
      [this](host::Host&, const std::filesystem::path& p) {
        calls.push_back("save " + p.string());
      },
  };
  const host::ActionEvent& probeEvent() { return *host_.actions().event(kProbeEvent); }
};

TEST_F(DocumentCommandsTest, AssignmentsAreReadByTheKeysTypes) {
  // Each value is read by its key's type: aa01 as a real, aa02 as a bool, aa03 as a 32-bit
  // integer, aa04 as a string. The entries keep the order the words were given.
  host::ParamValue v = host::parseAssignments(
      probeEvent(), {"aa04=\xE5\xB7\xA6", "aa01=-1.25", "aa02=true", "aa03=-2147483648"});
  ASSERT_EQ(v.entries.size(), 4u);
  EXPECT_EQ(v.entries[0].key, static_cast<ActionParamKeyID>(kProbeKeyString));  // order given
  EXPECT_EQ(v.get<std::string>(kProbeKeyString), "\x8D\xB6");                   // 左 in Shift-JIS
  EXPECT_EQ(v.get<float>(kProbeKeyReal), -1.25f);
  EXPECT_EQ(v.get<bool>(kProbeKeyBool), true);
  EXPECT_EQ(v.get<int32_t>(kProbeKeyInteger), INT32_MIN);
  EXPECT_EQ(host::parseAssignments(probeEvent(), {"aa02=0"}).get<bool>(kProbeKeyBool), false);
  // An empty string value is accepted, unlike an empty real.
  EXPECT_EQ(host::parseAssignments(probeEvent(), {"aa04="}).get<std::string>(kProbeKeyString), "");

  // These are refused: a word with no '=', a malformed or unknown key, a real with trailing text
  // or no value, a bool word other than true or 0, an integer written with a fraction or just past
  // INT32_MAX, and ';' within one word, which is not a separator.
  const char* bad[] = {"aa01",     "a01=1",    "aa09=1",          "aa01=1.5x",    "aa01=",
                       "aa02=yes", "aa03=1.0", "aa03=2147483648", "aa01=1;aa01=2"};
  for (const char* a : bad) {
    SCOPED_TRACE(a);
    EXPECT_THROW(host::parseAssignments(probeEvent(), {a}), host::HostError);
  }
  // The same key in two separate words is refused as well.
  EXPECT_THROW(host::parseAssignments(probeEvent(), {"aa01=1", "aa01=2"}), host::HostError);
}

// The document is saved to run.out only after runPlay returns 0. The probe gets exactly one call,
// with showDialog 0 and the assigned values.
TEST_F(DocumentCommandsTest, PlayWritesTheDocumentOnlyAfterSuccess) {
  quennet::PlayRun run{
      "in.svg", kProbeEvent, {"aa01=2", "aa02=1", "aa03=3", "aa04=m"}, "out.svg", ""};
  EXPECT_EQ(quennet::runPlay(host_, steps, run), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"open in.svg", "save out.svg"}));
  ASSERT_EQ(g().count, 1);
  EXPECT_EQ(received(0).showDialog, 0);
  EXPECT_EQ(received(0).real, 2.f);
  EXPECT_STREQ(received(0).text, "m");

  calls.clear();
  run.out.clear();
  // When the probe's action returns kCanceledErr, runPlay returns that same code, and the document
  // is opened but never saved.
  g().doActionResult = kCanceledErr;
  EXPECT_EQ(quennet::runPlay(host_, steps, run), kCanceledErr);
  EXPECT_EQ(calls, (std::vector<std::string>{"open in.svg"}));

  calls.clear();
  run.event = "Quennet_NoSuch_CS3";
  // An unknown event and a key the event lacks are both rejected before the open step, so `calls`
  // stays empty.
  EXPECT_THROW(quennet::runPlay(host_, steps, run), host::HostError);
  run.event = kProbeEvent;
  run.assignments = {"aa99=1"};
  // A key the event lacks is the command line's mistake.
  EXPECT_THROW(quennet::runPlay(host_, steps, run), quennet::UsageError);
  EXPECT_TRUE(calls.empty());
}

TEST_F(DocumentCommandsTest, FilterRunsLikeTheMenuAndWritesOnlyAfterSuccess) {
  // With no output named, the filter saves back over in.svg. The probe gets two calls, and the
  // second is the go-filter selector.
  quennet::FilterRun run{"in.svg", kProbeName, "all", "", ""};
  EXPECT_EQ(quennet::runFilter(host_, steps, run), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"open in.svg", "select all", "save in.svg"}));
  ASSERT_EQ(g().count, 2);
  EXPECT_STREQ(received(1).selector, kSelectorAIGoFilter);

  calls.clear();
  // A cancel at the parameters call adds only one probe call (count goes from 2 to 3), so the
  // filter is never run and nothing is saved.
  g().getParametersResult = kCanceledErr;
  EXPECT_EQ(quennet::runFilter(host_, steps, run), kCanceledErr);
  EXPECT_EQ(calls, (std::vector<std::string>{"open in.svg", "select all"}));
  EXPECT_EQ(g().count, 3);

  run.plugin = "Quennet_NoSuch_CS3";
  EXPECT_THROW(quennet::runFilter(host_, steps, run), host::HostError);
}

// A code whose four bytes are printable shows as those characters plus the decimal value. A
// negative code, or one whose bytes are not text, shows as the decimal alone.
TEST(DescribeCode, CodesReadAsTheErrorDialogShowsThem) {
  EXPECT_EQ(quennet::describeCode(AS_MEMORY_CODE('!', 'v', 'e', 'r')), "!ver (1919252001)");
  EXPECT_EQ(quennet::describeCode(kCanceledErr), "POTS (1398034256)");
  EXPECT_EQ(quennet::describeCode(-39), "-39");
  EXPECT_EQ(quennet::describeCode(0x00110102), "1114370") << "bytes that are not text";
}

}  // namespace
