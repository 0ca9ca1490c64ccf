#include "RunInputs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "AtomicFile.h"
#include "Preferences.h"
#include "TestSupport.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using testsupport::slurp;

size_t openDescriptors() {
  return static_cast<size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

// What may replace what, by any of a file's names; and only while the run
// that read the file lasts.
TEST(RunInputs, AnInputIsReplacedOnlyByADocumentOverADocumentWhileItsRunLasts) {
  testsupport::TempDir dir;
  const fs::path input = dir.path() / "in.svg";
  struct Case {
    FileKind read, written;
    bool refused;
  } cases[] = {
      {FileKind::Document, FileKind::Document, false},
      {FileKind::Document, FileKind::Other, true},
      {FileKind::Other, FileKind::Document, true},
      {FileKind::Other, FileKind::Other, true},
  };
  for (const Case& c : cases)
    for (const char* name : {"in.svg", "hard", "sym"}) {
      SCOPED_TRACE(std::string(name) + (c.read == FileKind::Document ? " doc" : " other") +
                   (c.written == FileKind::Document ? " over doc" : " over other"));
      // Each write gives the name a file of its own: the links start afresh.
      for (const char* f : {"in.svg", "hard", "sym"}) fs::remove(dir.path() / f);
      { std::ofstream(input) << "input"; }
      fs::create_hard_link(input, dir.path() / "hard");
      fs::create_symlink("in.svg", dir.path() / "sym");
      std::optional<RunInputs> run(std::in_place);
      noteInput(input, "the input", c.read);
      try {
        writeFileAtomically(dir.path() / name, "output", c.written);
        EXPECT_FALSE(c.refused);
      } catch (const WriteError& e) {
        EXPECT_TRUE(c.refused);
        EXPECT_NE(std::string(e.what()).find("the input this run reads"), std::string::npos)
            << e.what();
      }
      EXPECT_EQ(slurp(dir.path() / name), c.refused ? "input" : "output");
      if (c.refused) {
        EXPECT_EQ(slurp(input), "input");
      }
      // The run over, the file is a file like any other.
      run.reset();
      EXPECT_NO_THROW(writeFileAtomically(dir.path() / name, "later", c.written));
      EXPECT_EQ(slurp(dir.path() / name), "later");
    }
}

// A script that opens and saves one document again and again: each save
// gives the name a new file, and the run holds none of the old ones.
TEST(RunInputs, ADocumentSavedInPlaceAgainAndAgainHoldsNoDescriptorPerSave) {
  testsupport::TempDir dir;
  const fs::path doc = dir.path() / "d.svg";
  std::ofstream(doc) << "first";
  RunInputs run;
  const size_t before = openDescriptors();
  for (int i = 0; i < 40; ++i) {
    noteInput(doc, "the document", FileKind::Document);
    writeFileAtomically(doc, "saved " + std::to_string(i), FileKind::Document);
  }
  EXPECT_LE(openDescriptors(), before + 1);
  // What it holds still guards the file its name now leads to.
  noteInput(doc, "the document", FileKind::Document);
  EXPECT_THROW(writeFileAtomically(doc, "text", FileKind::Other), WriteError);
  EXPECT_EQ(slurp(doc), "saved 39");
}

// The preferences file is the run's by its name: an output naming it, or a
// link to it, is refused whether the file exists yet or not, and only the
// preferences themselves are written there.
TEST(RunInputs, ThePreferencesFileIsWrittenOnlyWithPreferencesExistingOrNot) {
  for (const bool exists : {true, false}) {
    for (const char* name : {"p.prefs", "./p.prefs", "sym", "sub/../p.prefs"}) {
      SCOPED_TRACE(std::string(name) + (exists ? ", existing" : ", not made yet"));
      testsupport::TempDir dir;
      const fs::path prefs = dir.path() / "p.prefs";
      fs::create_directory(dir.path() / "sub");
      fs::create_symlink("p.prefs", dir.path() / "sym");
      if (exists) std::ofstream(prefs) << "quennet-preferences 1\n";
      RunInputs run;
      Preferences kept(prefs, [](const std::string&) {});
      for (const FileKind kind : {FileKind::Document, FileKind::Other}) {
        try {
          writeFileAtomically(dir.path() / name, "<svg/>", kind);
          ADD_FAILURE() << "written over the preferences";
        } catch (const WriteError& e) {
          EXPECT_NE(std::string(e.what()).find("the preferences file of this run"),
                    std::string::npos)
              << e.what();
        }
      }
      EXPECT_EQ(fs::exists(prefs), exists);
      if (exists) {
        EXPECT_EQ(slurp(prefs), "quennet-preferences 1\n");
      }
      EXPECT_TRUE(fs::is_symlink(dir.path() / "sym"));
      // Its own values go there, as every run's that succeeds.
      kept.put("Section", "key", int32_t{7});
      EXPECT_NE(slurp(prefs).find("int key = 7"), std::string::npos) << slurp(prefs);
      // Another name in the same folder is another file.
      EXPECT_NO_THROW(writeFileAtomically(dir.path() / "other", "<svg/>", FileKind::Document));
    }
  }
}

}  // namespace
}  // namespace host
