// The automatic-generation tool's dialog, and its choices carried through a
// recorded action and back.
#include <gtest/gtest.h>

#include "ActionManager.h"
#include "AutoFixture.h"
#include "AIFilePath.h"
#include "DialogManager.h"

using autotest::AutoFixture;
using autotest::kAuto;
using testsupport::entries;

namespace {

// Checks the automatic-generation tool's dialog through scripted answers such as "click N", "ok"
// and "cancel". It covers the defaults, how the check boxes enable and exclude each other, which
// choices survive OK and cancel, and how a recorded or played parameter block maps back onto the
// dialog. `dialogLines` and `shows` read the last dialog entry the host logged for the tool.
// `value` builds the twelve-key block that the play tests feed in, and `key` turns a number into
// the host's action key.
constexpr ActionParamKeyID key(int n) { return testsupport::actionKey(n); }

// イラストレータ形式, EPS形式, PDF形式, コード, メモ
const std::string kIllustratorText = "\x83\x43\x83\x89\x83X\x83g\x83\x8C\x81[\x83^\x8C`\x8E\xAE";
const std::string kEpsText = "EPS\x8C`\x8E\xAE";
const std::string kPdfText = "PDF\x8C`\x8E\xAE";
const std::string kDataText = "\x83R\x81[\x83h";
const std::string kMemoText = "\x83\x81\x83\x82";

class AutoFrontEnd : public AutoFixture {
 protected:
  // The lines of the last dialog 16100 the tool showed.
  std::vector<std::string> dialogLines() {
    // With no dialog logged this returns an empty list, so every `shows` check fails rather than
    // throwing.
    auto d = entries(*host, "dialog", kAuto);
    return d.empty() ? std::vector<std::string>{} : d.back().lines;
  }
  bool shows(const std::string& line) {
    auto lines = dialogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Keys 3 and 4 both take the file name and keys 7 and 8 both take the folder. Keys 10 and 11
  // carry the format and name-source texts that the play test varies.
  static host::ParamValue value(const std::string& format, const std::string& names,
                                const std::string& file = "in.tsv",
                                const std::string& folder = "out") {
    host::ParamValue v;
    v.set(key(1), int32_t{-2});
    v.set(key(2), int32_t{7});
    v.set(key(3), file);
    v.set(key(4), file);
    v.set(key(5), int32_t{0});
    v.set(key(6), int32_t{0});
    v.set(key(7), folder);
    v.set(key(8), folder);
    v.set(key(9), true);
    v.set(key(10), format);
    v.set(key(11), names);
    v.set(key(12), false);
    return v;
  }
};

TEST_F(AutoFrontEnd, FirstUseShowsTheDefaults) {
  EXPECT_EQ(run(kAuto, "cancel"), kCanceledErr);
  for (const char* line :
       {"NoName", "[ ] Save a document per line", "[x] the data", "[ ] the memo", "[x] Illustrator",
        "[ ] EPS", "[ ] PDF", "[ ] Show the format's options"})
    EXPECT_TRUE(shows(line)) << line;
  auto lines = dialogLines();
  // The shown lines must contain "NoName" twice, one for the file and one for the folder, so a
  // single match would not be enough.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "NoName"), 2) << "file and folder";
}

TEST_F(AutoFrontEnd, TheSaveGroupFollowsTheSaveCheckBox) {
  struct Case {
    const char* script;
    size_t refused;  // script actions that met a disabled item
  } cases[] = {
      // The first click on a disabled item cancels the dialog.
      {"click 16;click 12;click 17;click 8;cancel", 1},
      {"click 7;click 16;click 12;click 17;cancel", 0},
      {"click 7;click 7;click 15;cancel", 1},
  };
  for (const auto& c : cases) {
    // Calling SetUp again gives each script a fresh host, so choices and script errors from one
    // case cannot leak into the next.
    SetUp();
    run(kAuto, c.script);
    EXPECT_EQ(host->dialogs().scriptErrors().size(), c.refused) << c.script;
  }
}

TEST_F(AutoFrontEnd, ExactlyOneNameSourceAndOneFormatStayOn) {
  // Turning on the memo and EPS must turn off the data and Illustrator, leaving one choice on in
  // each group.
  run(kAuto, "click 7;click 12;click 16;click 15;cancel");
  EXPECT_TRUE(shows("[ ] the data"));
  EXPECT_TRUE(shows("[x] the memo"));
  EXPECT_TRUE(shows("[ ] Illustrator"));
  EXPECT_TRUE(shows("[x] EPS"));
  EXPECT_TRUE(shows("[ ] PDF"));
}

TEST_F(AutoFrontEnd, CancelKeepsTheFormerChoices) {
  // OK keeps the choices in the host's block; the run fails on the default
  // folder, which does not exist.
  EXPECT_EQ(run(kAuto, "click 7;click 16;click 12;ok"), kNoFolderErr);
  // This run is cancelled after changing choices, so the dialog that follows must still show what
  // the earlier OK kept.
  run(kAuto, "click 7;click 14;click 11;cancel");
  run(kAuto, "cancel");
  EXPECT_TRUE(shows("[x] Save a document per line"));
  EXPECT_TRUE(shows("[x] PDF"));
  EXPECT_TRUE(shows("[x] the memo"));
}

TEST_F(AutoFrontEnd, ARecordedRunCarriesItsChoicesAsText) {
  host->actions().startRecording();
  // Recorded whether or not the run succeeds.
  EXPECT_EQ(run(kAuto, "click 7;click 15;click 12;click 17;ok"), kNoFolderErr);
  const auto& action = host->actions().stopRecording();
  ASSERT_EQ(action.steps.size(), 1u);
  const auto& v = action.steps[0].value;
  // The format and name source are stored as platform-encoded texts, not as item numbers, which is
  // why they compare with the byte constants.
  EXPECT_EQ(v.get<std::string>(key(10)), kEpsText);
  EXPECT_EQ(v.get<std::string>(key(11)), kMemoText);
  EXPECT_EQ(v.get<std::string>(key(3)), "NoName");
  EXPECT_EQ(v.get<std::string>(key(4)), "NoName");
  EXPECT_EQ(v.get<int32_t>(key(1)), 0);
  EXPECT_TRUE(v.get<bool>(key(9)));
  EXPECT_TRUE(v.get<bool>(key(12)));

  // Replayed with its dialog, the dialog shows what was recorded.
  auto replayed = action;
  // Only the copy is changed to show its dialog, so `action` stays as recorded.
  replayed.steps[0].showDialog = true;
  host->dialogs().addScript("cancel");
  EXPECT_EQ(host->actions().replay(replayed), kCanceledErr);
  EXPECT_TRUE(shows("[x] EPS"));
  EXPECT_TRUE(shows("[x] the memo"));
  EXPECT_TRUE(shows("[x] Show the format's options"));
}

TEST_F(AutoFrontEnd, PlayedTextsChooseFormatAndNameSource) {
  struct Case {
    std::string format, names;
    const char* formatShown;
    const char* namesShown;
  } cases[] = {
      {kIllustratorText, kDataText, "[x] Illustrator", "[x] the data"},
      {kEpsText, kMemoText, "[x] EPS", "[x] the memo"},
      {kPdfText, kDataText, "[x] PDF", "[x] the data"},
      // Anything else is PDF and names from the memo.
      {"EPS", "code", "[x] PDF", "[x] the memo"},
      {"", "", "[x] PDF", "[x] the memo"},
  };
  for (const auto& c : cases) {
    // Each play needs its own queued "cancel", because each shown dialog takes one script.
    host->dialogs().addScript("cancel");
    EXPECT_EQ(host->actions().play(kAuto, true, value(c.format, c.names)), kCanceledErr);
    EXPECT_TRUE(shows(c.formatShown)) << c.formatShown;
    EXPECT_TRUE(shows(c.namesShown)) << c.namesShown;
    EXPECT_TRUE(shows("in.tsv"));
    EXPECT_TRUE(shows("out"));
  }
}

TEST_F(AutoFrontEnd, PlayedNamesTooLongForAFileSpecAreRefused) {
  // A file name or folder of 64 characters is refused with kFSBadNameErr either way.
  const std::string longName(64, 'n');
  EXPECT_EQ(host->actions().play(kAuto, false, value(kPdfText, kDataText, longName)),
            kFSBadNameErr);
  EXPECT_EQ(host->actions().play(kAuto, false, value(kPdfText, kDataText, "in.tsv", longName)),
            kFSBadNameErr);
  // Both refusals must release the block that was built for playback.
  EXPECT_EQ(host->memory().liveHandles(), 0u) << "the playback's block is disposed";
}

TEST_F(AutoFrontEnd, APlayWithoutAKeyStops) {
  host::ParamValue v = value(kPdfText, kDataText);
  // Erasing by position assumes the eleventh entry is key 11, which follows from the order of the
  // `set` calls in `value`.
  v.entries.erase(v.entries.begin() + 10);  // aa11
  EXPECT_NE(host->actions().play(kAuto, false, v), kNoErr);
  // A missing key stops the tool before any dialog is logged.
  EXPECT_TRUE(entries(*host, "dialog", kAuto).empty());
}

}  // namespace
