// The quennet program run as a user runs it, with the real plug-ins.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "Document.h"
#include "NativeFormat.h"
#include "Preferences.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

using testsupport::slurp;
const auto& quote = testsupport::shellQuote;

class Cli : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  fs::path prefs = dir.path() / "prefs";

  // Whether any filter wrote its section; the memo palette keeps its own
  // place in the same file at every quit.
  bool filterPreferencesWritten() const {
    for (const auto& [key, value] : host::Preferences::parse(slurp(prefs)))
      if (key.first.rfind("Dorv_Barcode_", 0) == 0) return true;
    return false;
  }

  struct Result {
    int status;
    std::string out, err;
  };
  // The program in the test's folder, with the build's plug-ins and the
  // test's preferences file.
  Result quennet(const std::vector<std::string>& args) {
    std::string cmd = "cd " + quote(dir.path().string()) + " && " + commandLine(args);
    fs::path out = dir.path() / "stdout.txt", err = dir.path() / "stderr.txt";
    cmd += " >" + quote(out.string()) + " 2>" + quote(err.string());
    int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
  }
  std::string commandLine(const std::vector<std::string>& args) const {
    std::string cmd = quote(QUENNET_BINARY) + " --plugins " +
                      quote(testsupport::pluginDir().string()) + " --prefs " +
                      quote(prefs.string());
    for (const auto& a : args) cmd += " " + quote(a);
    return cmd;
  }
  // A document of one twelve-digit text.
  fs::path document(const std::string& name = "d.svg") {
    Result r = quennet({"new", name, "--text", "100,700:490123456789"});
    EXPECT_EQ(r.status, 0) << r.err;
    return dir.path() / name;
  }
};

TEST_F(Cli, ADialogAnswerThatCannotBeGivenFailsTheRunAndWritesNothing) {
  fs::path doc = document();
  const std::string before = slurp(doc);
  const char* scripts[] = {"click 999", "click 17;ok", "13=120;click 999;ok"};
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    Result r = quennet({"filter", "d.svg", "Quennet_JAN_CS3", "--dialog", script});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("dialog script"), std::string::npos) << r.err;
    EXPECT_EQ(slurp(doc), before);
    EXPECT_FALSE(filterPreferencesWritten()) << "the run's values went into the preferences";
  }
  // The global option answers the same dialog.
  Result r =
      quennet({"--dialog", "click 999", "filter", "d.svg", "Quennet_JAN_CS3", "-o", "o.svg"});
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(fs::exists(dir.path() / "o.svg"));
}

}  // namespace

namespace {

TEST_F(Cli, FilteringInPlaceKeepsTheFilesModeAndWritesThroughALink) {
  fs::create_directories(dir.path() / "real");
  document("real/d.svg");
  fs::path real = dir.path() / "real" / "d.svg";
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
  // Only root may give a file to another user: there the owner must stay.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(real.c_str(), 65534, 65534), 0);
  }
  fs::create_symlink("real/d.svg", dir.path() / "link.svg");
  fs::create_symlink("link.svg", dir.path() / "link2.svg");
  const std::string before = slurp(real);

  Result r = quennet({"filter", "link2.svg", "Quennet_JAN_CS3"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link2.svg"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.svg"));
  EXPECT_NE(slurp(real), before) << "the link's target holds the barcode";
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, root ? 65534u : ::geteuid());
  EXPECT_EQ(st.st_gid, root ? 65534u : ::getegid());
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path() / "real"))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"d.svg"}) << "no temporary left behind";

  // A link to a file not there yet makes the file, beside the link's target.
  fs::create_symlink("real/new.svg", dir.path() / "dangling.svg");
  r = quennet({"filter", "link.svg", "Quennet_JAN_CS3", "-o", "dangling.svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling.svg"));
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "real" / "new.svg"));

  // A loop of links is refused with a message and makes nothing.
  fs::create_symlink("loop2.svg", dir.path() / "loop1.svg");
  fs::create_symlink("loop1.svg", dir.path() / "loop2.svg");
  r = quennet({"filter", "link.svg", "Quennet_JAN_CS3", "-o", "loop1.svg"});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("symbolic links"), std::string::npos) << r.err;
}

}  // namespace

namespace {

TEST_F(Cli, ParallelRunsEachKeepTheirPreferences) {
  // Each filter of the family writes its own section.
  const auto& runs = testsupport::kJanFamily;
  std::string cmd = "cd " + quote(dir.path().string()) + " && ( ";
  for (const auto& run : runs) {
    const std::string doc = std::string(run.plugin) + ".svg";
    ASSERT_EQ(quennet({"new", doc, "--text", std::string("100,700:") + run.text}).status, 0);
    cmd += "( " + commandLine({"filter", doc, run.plugin}) + " 2>/dev/null || echo failed ) & ";
  }
  cmd += "wait ) >" + quote((dir.path() / "parallel.txt").string());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove(prefs);
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(slurp(dir.path() / "parallel.txt"), "") << "every run succeeded";
    std::set<std::string> sections;
    for (const auto& [key, value] : host::Preferences::parse(slurp(prefs)))
      sections.insert(key.first);
    for (const auto& run : runs) EXPECT_EQ(sections.count(run.section), 1u) << run.section;
  }
}

}  // namespace

namespace {

TEST_F(Cli, ShowDialogListsTheItemsToAnswerByLabelAndRunsNothing) {
  Result r = quennet({"filter", "absent.svg", "Quennet_JAN_CS3", "--show-dialog"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* line :
       {"Quennet_JAN_CS3: dialog \"JAN (EAN-13) barcode\"\n", "\n     3  button    Defaults\n",
        "\n    13  number    Magnification (%)\n", "\n    16  checkbox  Bearer bars\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << " in\n" << r.out;
  EXPECT_FALSE(fs::exists(dir.path() / "absent.svg"));
  EXPECT_FALSE(filterPreferencesWritten());

  r = quennet({"filter", "absent.svg", "Quennet_Memo_CS3", "--show-dialog"});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("has no filter"), std::string::npos) << r.err;

  r = quennet({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("quennet ", 0), 0u) << r.out;
}

// The walk-through's answer: labels as the dialog prints them, one in quotes.
TEST_F(Cli, TheDialogIsAnsweredByItsLabels) {
  document();
  Result r = quennet({"filter", "d.svg", "Quennet_JAN_CS3", "--dialog",
                      "Magnification (%)=150; click Bearer bars; \"Bearer width (mm; negative for "
                      "rounded corners)\"=-2; ok",
                      "-o", "labels.svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  fs::remove(prefs);  // the same starting values for the same answers
  r = quennet({"filter", "d.svg", "Quennet_JAN_CS3", "--dialog", "13=150;click 16;17=-2;ok", "-o",
               "numbers.svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string labels = slurp(dir.path() / "labels.svg");
  EXPECT_EQ(labels, slurp(dir.path() / "numbers.svg"));
  auto doc = host::doc::readDocumentFile(dir.path() / "labels.svg");
  std::map<std::string, std::string> tags;
  doc->forEachArt([&](host::doc::Art& a) {
    for (const char* name : {"TB_KAKUDAI", "TB_BEARA"})
      if (const auto* t = a.findTag(name)) tags[name] = t->value;
  });
  EXPECT_EQ(tags["TB_KAKUDAI"], "150.0000");
  EXPECT_EQ(tags["TB_BEARA"], "-2.0000");

  r = quennet(
      {"filter", "d.svg", "Quennet_JAN_CS3", "--dialog", "Magnification=150", "-o", "none.svg"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no item is labelled \"Magnification\"; the dialog's items are 1 \"OK\""),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir.path() / "none.svg"));
}

}  // namespace
