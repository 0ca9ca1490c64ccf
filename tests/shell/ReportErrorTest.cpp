// The error dialog: which codes are reported, which message list 16050 gives
// for them and how the code itself is shown. The code is injected into the
// first host call of start-up (the version check), so it comes back through
// the real module exactly as a failing handler's code would.
#include <gtest/gtest.h>

#include "TestSupport.h"

using testsupport::entries;
using testsupport::stagePlugin;
using testsupport::TempDir;

namespace {

std::string resources(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string xml = "<resources><strings id=\"16050\">";
  for (auto& [code, message] : pairs) xml += "<s>" + code + "</s><s>" + message + "</s>";
  xml +=
      "</strings><dialog id=\"16051\" name=\"Error Dialog\"><item id=\"1\" kind=\"ok\"/>"
      "<item id=\"2\" kind=\"text\"/><item id=\"3\" kind=\"text\"/></dialog></resources>";
  return xml;
}

struct Outcome {
  ASErr result;
  std::vector<host::TranscriptEntry> dialogs;
};

Outcome startWithFailure(ASErr code, const std::string* xml = nullptr) {
  TempDir dir;
  host::Host h(testsupport::hostOptions(dir.path()));
  h.loadPlugin(stagePlugin(dir.path(), "Quennet_JAN_CS3", xml));
  h.faults().failNth(1, code, "AI Runtime Suite");
  h.startPlugins();
  EXPECT_TRUE(h.faults().failureFired());
  EXPECT_EQ(h.suites().outstanding(), 0);
  return {h.findPlugin("Quennet_JAN_CS3")->startupResult, entries(h, "dialog", "Error Dialog")};
}

TEST(ReportError, CodesThatAreNeverReported) {
  for (ASErr code : {ASErr{1}, kSPAlreadyReported, kCanceledErr}) {
    Outcome r = startWithFailure(code);
    EXPECT_EQ(r.result, code) << "the code still goes back to the host";
    EXPECT_TRUE(r.dialogs.empty()) << std::hex << code;
  }
}

TEST(ReportError, MessagesAndCodeTextsOfTheShippedList) {
  struct Case {
    ASErr code;
    std::string messageStart;
    std::string codeText;
  };
  const Case cases[] = {
      // Own codes read as text in memory.
      {AS_MEMORY_CODE('S', 'T', 'R', 'E'), "The text has the wrong number", "STRE"},
      {AS_MEMORY_CODE('!', 's', 'e', 'l'), "Nothing to convert", "!sel"},
      // Host codes the list names first-character-high show that way.
      {kOutOfMemoryErr, "There is not enough memory for the parameters", "!MEM"},
      {kHostNoSuchFontErr, "A font the barcode needs", "FNT?"},
      {kHostNoSuchEventErr, "The action names a plug-in", "EVT?"},
      {kHostNoSuchKeyErr, "The recorded action lacks", "KEY?"},
      // Small codes show as signed numbers.
      {-108, "There is not enough memory. Close", "-108"},
      {-39, "The file ended", "-39"},
      // A code the list does not name gets the last pair's message.
      {AS_HOST_CODE('Q', 'Z', 'Z', 'Z'), "An unexpected error occurred", "ZZZQ"},
      // Not small: its four bytes, lowest first (the third is 0x01).
      {0x11170, "An unexpected error occurred", "p\x11\x01"},
  };
  for (const Case& c : cases) {
    Outcome r = startWithFailure(c.code);
    ASSERT_EQ(r.dialogs.size(), 1u) << c.codeText;
    ASSERT_EQ(r.dialogs[0].lines.size(), 2u) << c.codeText;
    EXPECT_EQ(r.dialogs[0].lines[0].rfind(c.messageStart, 0), 0u) << r.dialogs[0].lines[0];
    EXPECT_EQ(r.dialogs[0].lines[1], c.codeText);
  }
}

TEST(ReportError, TheMemoryOrderPassRunsFirst) {
  // "MEM!" read in memory order is the host's '!MEM'; it must win over the
  // "!MEM" entry that only the second pass would find.
  std::string xml = resources({{"!MEM", "second pass"}, {"MEM!", "first pass"}, {"", ""}});
  Outcome r = startWithFailure(kOutOfMemoryErr, &xml);
  ASSERT_EQ(r.dialogs.size(), 1u);
  EXPECT_EQ(r.dialogs[0].lines[0], "first pass");
  EXPECT_EQ(r.dialogs[0].lines[1], "MEM!");
}

TEST(ReportError, NumericEntriesAreSignedSixteenBitValues) {
  std::string xml =
      resources({{"70000", "seventy thousand"}, {"65535", "minus one"}, {"ZZZZ", "last"}});
  struct Case {
    ASErr code;
    const char* message;
  };
  const Case cases[] = {
      {4464, "seventy thousand"}, {70000, "last"}, {-1, "minus one"}, {65535, "last"}};
  for (const Case& c : cases) {
    Outcome r = startWithFailure(c.code, &xml);
    ASSERT_EQ(r.dialogs.size(), 1u) << c.code;
    EXPECT_EQ(r.dialogs[0].lines[0], c.message) << c.code;
  }
}

TEST(ReportError, AListWithoutAnyPairShowsNothing) {
  std::string xml = resources({});
  Outcome r = startWithFailure(AS_MEMORY_CODE('C', 'H', 'A', 'R'), &xml);
  EXPECT_TRUE(r.dialogs.empty());
}

}  // namespace
