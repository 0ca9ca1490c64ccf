// The quennet program run as a user runs it, with the real plug-ins.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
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
  // `env`: NAME=VALUE words put before the program.
  // `plugins`: another plug-in folder than the build's.
  Result quennet(const std::vector<std::string>& args, const std::string& env = "",
                 const fs::path& plugins = {}) {
    std::string cmd =
        "cd " + quote(dir.path().string()) + " && " + env + " " + commandLine(args, plugins);
    fs::path out = dir.path() / "stdout.txt", err = dir.path() / "stderr.txt";
    cmd += " >" + quote(out.string()) + " 2>" + quote(err.string());
    int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
  }
  std::string commandLine(const std::vector<std::string>& args,
                          const fs::path& plugins = {}) const {
    std::string cmd = quote(QUENNET_BINARY) + " --plugins " +
                      quote((plugins.empty() ? testsupport::pluginDir() : plugins).string()) +
                      " --prefs " + quote(prefs.string());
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

// The digits are set in the build's own OCR font and the information line in
// the IPAGothic linked beside it, both found without the system's font
// configuration: with none to read, fontconfig would say so.
TEST_F(Cli, TheOwnFontNeedsNoFontConfiguration) {
  document();
  const std::string env = "FONTCONFIG_FILE=" + quote((dir.path() / "none.conf").string());
  const std::vector<std::vector<std::string>> runs = {
      {"filter", "d.svg", "Quennet_JAN_CS3", "-o", "information.svg"},
      {"export", "information.svg", "information.pdf"},
      {"filter", "d.svg", "Quennet_JAN_CS3", "--dialog", "click Information line;ok", "-o",
       "o.svg"},
      {"export", "o.svg", "o.pdf"},
      {"export", "o.svg", "o.eps"},
      {"export", "o.svg", "o.png"},
      {"export", "o.svg", "again.svg"},
  };
  for (const auto& args : runs) {
    SCOPED_TRACE(args[0] + " " + args[args.size() - 1]);
    Result r = quennet(args, env);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("Fontconfig"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(dir.path() / args[args.size() - 1]));
  }
  EXPECT_NE(slurp(dir.path() / "o.svg").find("OCR B"), std::string::npos);
  EXPECT_NE(slurp(dir.path() / "information.svg").find("IPAGothic"), std::string::npos);
}

// Plug-ins whose fonts folder links to an IPAGothic that is not installed: the
// information line's font is looked for through fontconfig, as any other
// name, and where that finds none either the barcode is refused as before.
TEST_F(Cli, ALinkToAMissingFontIsPassedOver) {
  document();
  ASSERT_EQ(quennet({"filter", "d.svg", "Quennet_JAN_CS3", "-o", "expected.svg"}).status, 0);
  const fs::path plugins = dir.path() / "plugins";
  fs::create_directories(plugins / "fonts");
  for (const auto& e : fs::directory_iterator(testsupport::pluginDir()))
    if (e.path().filename() != "fonts") fs::create_symlink(e.path(), plugins / e.path().filename());
  fs::copy_file(testsupport::pluginDir() / "fonts" / "QuennetOCRB.otf",
                plugins / "fonts" / "QuennetOCRB.otf");
  fs::create_symlink(dir.path() / "not-installed" / "ipag.ttf", plugins / "fonts" / "ipag.ttf");

  // The system's IPAGothic, found by fontconfig: the same document as with the link.
  Result found = quennet({"filter", "d.svg", "Quennet_JAN_CS3", "-o", "found.svg"}, "", plugins);
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(slurp(dir.path() / "found.svg"), slurp(dir.path() / "expected.svg"));

  // No font anywhere: a configuration without a font folder.
  {
    std::ofstream conf(dir.path() / "empty.conf");
    conf << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  }
  const std::string noFonts = "FONTCONFIG_FILE=" + quote((dir.path() / "empty.conf").string());
  Result missing =
      quennet({"filter", "d.svg", "Quennet_JAN_CS3", "-o", "missing.svg"}, noFonts, plugins);
  EXPECT_NE(missing.status, 0);
  EXPECT_NE(missing.err.find("A font the barcode needs is not installed"), std::string::npos)
      << missing.err;
  EXPECT_FALSE(fs::exists(dir.path() / "missing.svg"));
  // With the information line off, the OCR font beside the plug-ins is all it takes.
  Result digits = quennet({"filter", "d.svg", "Quennet_JAN_CS3", "--dialog",
                           "click Information line;ok", "-o", "digits.svg"},
                          noFonts, plugins);
  EXPECT_EQ(digits.status, 0) << digits.out << digits.err;
}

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

// Two JAN lines of a barcode information file, as a spreadsheet saves them.
void writeTwoLines(const fs::path& file) {
  auto line = [](const std::string& data) {
    return "JAN\t0\t0\t0\t100\t22.86\tOFF\t0\tON\tON\tON\t\t\t\t\x89\x45\tOFF\tOFF\t" + data +
           "\t\r";
  };
  std::ofstream(file, std::ios::binary) << line("490123456789") << line("453140010000");
}

// Saving every line, automatic generation closes its document: the run
// succeeded, whether chosen from the Filter menu or played, and there is
// nothing left to write unless the user asked for a file.
TEST_F(Cli, AutomaticGenerationThatSavesEveryLineSucceeds) {
  writeTwoLines(dir.path() / "names.tsv");
  document("blank.svg");
  fs::create_directory(dir.path() / "out");
  Result r = quennet({"filter", "blank.svg", "Quennet_BarAuto_CS3", "--dialog",
                      "click 5;file names.tsv;click 7;click 8;folder out;ok"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("no document"), std::string::npos) << r.err;
  for (const char* name : {"out/490123456789.ai", "out/453140010000.ai"})
    EXPECT_TRUE(fs::exists(dir.path() / name)) << name;

  r = quennet({"filter", "blank.svg", "Quennet_BarAuto_CS3", "--dialog",
               "click 5;file names.tsv;click 7;click 8;folder out;ok", "-o", "named.svg"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("named.svg was not written"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir.path() / "named.svg"));

  // Played: the file and folder come from aa03 and aa07; the shown copies
  // aa04 and aa08 are neither needed nor read.
  fs::create_directory(dir.path() / "pdfs");
  const std::vector<std::string> keys = {
      "play",   "blank.svg", "Quennet_BarAuto_CS3", "aa01=0", "aa02=0",       "aa03=names.tsv",
      "aa05=0", "aa06=0",    "aa07=pdfs",           "aa09=1", "aa10=PDF形式", "aa11=コード",
      "aa12=0"};
  r = quennet(keys);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir.path() / "pdfs/490123456789.pdf")) << r.err;
  fs::remove_all(dir.path() / "pdfs");
  fs::create_directory(dir.path() / "pdfs");
  auto withCopies = keys;
  withCopies.insert(withCopies.end(), {"aa04=nosuch.tsv", "aa08=nosuch"});
  r = quennet(withCopies);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir.path() / "pdfs/453140010000.pdf")) << r.err;
}

// Piled into one document, the barcodes reach the lowest coordinate a
// document holds: the run names the line where the page ran out and what
// to do instead. A view centre placed low stands in for 79,000 lines.
TEST_F(Cli, APileThatRunsOutOfThePageNamesTheLine) {
  std::string info;
  for (int i = 0; i < 5; ++i)
    info +=
        "JAN\t0\t0\t0\t100\t22.86\tOFF\t0\tON\tON\tON\t\t\t\t\x89\x45\tOFF\tOFF\t"
        "490123456789\t\r";
  std::ofstream(dir.path() / "info.tsv", std::ios::binary) << info;
  struct Case {
    const char* centre;  // the view's y
    int line;
  };
  const Case cases[] = {
      {"-9999700", 3},  // the third barcode's bars
      {"-9999878", 2},  // the second line's text, 10 points below the first barcode
      {"-9999999", 1},
  };
  const std::string made = slurp(document("low.svg"));
  const std::string view = "<q:view center=\"297.6378 420.9449\"/>";
  ASSERT_NE(made.find(view), std::string::npos) << made;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.centre);
    std::string low = made;
    low.replace(low.find(view), view.size(),
                std::string("<q:view center=\"297.6378 ") + c.centre + "\"/>");
    std::ofstream(dir.path() / "low.svg", std::ios::binary) << low;
    Result r = quennet({"auto", "info.tsv", "low.svg", "-o", "out.svg"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("RNG!"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("quennet: auto: line " + std::to_string(c.line) +
                         " of info.tsv: the page ran out of room there"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("--save DIR, or make fewer lines into one document"), std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "out.svg"));
  }
}

// A refused text is named as typed, and the limit of the narrow/wide
// symbologies is said as it is.
TEST_F(Cli, CharAndStreNameTheText) {
  const std::string long39(65, 'A');
  struct Case {
    std::string text, plugin, code;
    std::vector<std::string> said;
  } cases[] = {
      {"abc", "Quennet_CODE39_CS3", "CHAR", {"The text \"abc\" cannot be used."}},
      {long39,
       "Quennet_CODE39_CS3",
       "STRE",
       {"\"" + long39 + "\"", "at most 64 characters, and a line break counts"}},
      {"12345", "Quennet_JAN_CS3", "STRE", {"The text \"12345\" cannot be used."}},
      {"12A4", "Quennet_NW7_CS3", "CHAR", {"\"12A4\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plugin + " " + c.text);
    ASSERT_EQ(quennet({"new", "t.svg", "--text", "100,700:" + c.text}).status, 0);
    Result r = quennet({"filter", "t.svg", c.plugin, "-o", "o.svg"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.code), std::string::npos) << r.err;
    for (const auto& s : c.said) EXPECT_NE(r.err.find(s), std::string::npos) << s << "\n" << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "o.svg"));
  }
}

// Host errors say what to change; every status is one of the documented four,
// and the same fault gets the same status from every command.
TEST_F(Cli, ErrorsSayWhyAndExitWithTheDocumentedStatuses) {
  document();
  fs::create_directory(dir.path() / "folder.svg");
  ASSERT_EQ(::mkfifo((dir.path() / "ff.svg").c_str(), 0600), 0);  // no writer ever comes
  fs::create_directory(dir.path() / "sv\xE2\x82\xAC");
  std::ofstream(dir.path() / "one.tsv", std::ios::binary)
      << "JAN\t0\t0\t0\t100\t22.86\tOFF\t0\tON\tON\tON\t\t\t\t\x89"
         "E\tOFF\tOFF\t"
         "490123456789\tm\r";
  const bool socket = testsupport::makeSocketFile(dir.path() / "sock");
  // A barcode, for information output to have a line to write.
  ASSERT_EQ(quennet({"filter", "d.svg", "Quennet_JAN_CS3", "-o", "jan.svg"}).status, 0);
  // A full disk where one line's document is to be saved.
  fs::create_directory(dir.path() / "full");
  fs::create_symlink("/dev/full", dir.path() / "full" / "490123456789.ai");
  struct Case {
    std::string args;  // after the program and its plug-in folder
    int status;
    std::string said;  // on standard error (standard output for help)
  } cases[] = {
      {"export nosuch.svg x.pdf", 2, "cannot open nosuch.svg: No such file or directory"},
      {"export folder.svg x.pdf", 2, "folder.svg is a folder, not a regular file"},
      {"list ff.svg", 2, "ff.svg is a pipe, not a regular file"},
      {"export /dev/zero x.pdf", 2, "/dev/zero is a character device, not a regular file"},
      {"export d.svg x.png --dpi 3000", 2, "this page takes at most --dpi 2034"},
      {"about JAN", 2, "no plug-in named JAN (quennet plugins lists the loaded ones)"},
      {"filter d.svg JAN", 2, "no plug-in named JAN (quennet plugins lists the loaded ones)"},
      {"filter d.svg", 64, "PLUGIN is required"},
      {"frobnicate", 64, "frobnicate"},
      {"--no-such-option plugins", 64, "no-such-option"},
      {"export d.svg x.png --dpi many", 64, "many"},
      {"help", 0, "filter"},
      {"help export", 0, "--dpi"},
      {"help help", 0, "COMMAND"},
      {"help frobnicate", 64, "no command named frobnicate"},
      // A bad argument is the command line's fault, whichever command reads it.
      {"new x.svg --text abc", 64, "--text needs X,Y[,left|center|right]:TEXT, got abc"},
      {"new x.svg --text 1,2,middle:5", 64, "justification must be left, center or right"},
      {"play d.svg Quennet_JAN_CS3 aa01", 64, "\"aa01\": expected KEY=VALUE"},
      {"play d.svg Quennet_JAN_CS3 aa99=1", 64, "has no key aa99"},
      {"auto info.tsv", 64, "name the document to write with -o OUT.svg"},
      {"auto info.tsv --save folder.svg -o x.svg", 64, "-o has no use"},
      {"--dialog nonsense filter d.svg Quennet_JAN_CS3", 64, "dialog action \"nonsense\""},
      {"filter d.svg Quennet_JAN_CS3 --dialog nonsense", 64, "dialog action \"nonsense\""},
      // A file or a name the host cannot use is the host's, whichever command.
      {"list nosuch.svg", 2, "nosuch.svg"},
      {"auto nosuch.tsv -o x.svg", 2, "cannot open nosuch.tsv: No such file or directory"},
      {"script nosuch.qs", 2, "cannot open nosuch.qs: No such file or directory"},
      {"script folder.svg", 2, "folder.svg is a folder, not a regular file"},
      {"info d.svg \"a\xE2\x82\xAC.tsv\"", 2, "U+20AC"},
      {"auto \"a\xE2\x82\xAC.tsv\" -o x.svg", 2, "U+20AC"},
      {"auto one.tsv --save \"sv\xE2\x82\xAC\"", 2, "U+20AC"},
      // A folder to write in that is not there, whichever command.
      {"new nodir/x.svg", 2, "nodir"},
      {"export d.svg nodir/o.png", 2, "nodir"},
      {"info d.svg nodir/o.tsv", 2, "cannot write nodir/o.tsv: its folder nodir does not exist"},
      {"auto one.tsv --save nodir", 2, "cannot save into nodir: it does not exist"},
      {"auto one.tsv --save d.svg", 2, "cannot save into d.svg: it is not a folder"},
      // A file that cannot be written is the host's, whichever command, and
      // whoever writes it (the host, or a plug-in through the host's calls).
      {"info jan.svg /dev/full", 2, "/dev/full: No space left on device"},
      {"info jan.svg /sys/o.tsv", 2, "cannot write /sys/o.tsv: cannot create it in its folder"},
      {"info jan.svg d.svg/o.tsv", 2, "cannot write d.svg/o.tsv: its folder d.svg is not a folder"},
      {"info jan.svg folder.svg", 2, "/folder.svg: it is a folder"},
      {"auto one.tsv -o /dev/full", 2, "cannot write /dev/full: No space left on device"},
      {"auto one.tsv -o /sys/o.svg", 2, "cannot write /sys/o.svg: cannot create it in its folder"},
      {"auto one.tsv -o d.svg/o.svg", 2, "cannot write d.svg/o.svg: cannot create it"},
      {"auto one.tsv -o folder.svg", 2, "cannot write folder.svg: it is a folder"},
      {"auto one.tsv --save full", 2,
       "line 1 of one.tsv: cannot write " + (dir.path() / "full/490123456789.ai").string() +
           ": No space left on device"},
      {"auto one.tsv --save /sys", 2,
       "line 1 of one.tsv: cannot write /sys/490123456789.ai: cannot create it in its folder"},
      {"filter d.svg Quennet_BarAuto_CS3 --dialog \"click 5;file one.tsv;click 7;click 8;folder "
       "full;ok\"",
       2, "cannot write " + (dir.path() / "full/490123456789.ai").string()},
      // An output extension is part of the command line.
      {"export d.svg o.xyz", 64, "no output format for the extension \".xyz\""},
      // A plug-in that refuses the host's version: the plug-in's error.
      {"--host-version 13 filter d.svg Quennet_JAN_CS3", 1, "!ver"},
      {socket ? "list sock" : "list nosuch.svg", 2, socket ? "sock is a socket" : "nosuch.svg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string cmd = "cd " + quote(dir.path().string()) + " && " + quote(QUENNET_BINARY) +
                            " --plugins " + quote(testsupport::pluginDir().string()) + " --prefs " +
                            quote(prefs.string()) + " " + c.args + " >out.txt 2>err.txt";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), c.status);
    const std::string said = slurp(dir.path() / (c.status == 0 ? "out.txt" : "err.txt"));
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
  EXPECT_FALSE(fs::exists(dir.path() / "x.svg"));
  // `help COMMAND` is that command's --help.
  Result viaHelp = quennet({"help", "filter"});
  Result viaFlag = quennet({"filter", "--help"});
  EXPECT_EQ(viaHelp.out, viaFlag.out);

  // A plug-in folder that is not there is named, with how to choose another.
  const std::string cmd = "cd " + quote(dir.path().string()) + " && " + quote(QUENNET_BINARY) +
                          " --plugins /nonexistent/plugins plugins 2>err.txt";
  const int raw = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  const std::string err = slurp(dir.path() / "err.txt");
  EXPECT_NE(err.find("cannot read the plug-in folder /nonexistent/plugins"), std::string::npos)
      << err;
  EXPECT_NE(err.find("--plugins DIR"), std::string::npos) << err;
  EXPECT_EQ(err.find("filesystem error"), std::string::npos) << err;
}

// `--name=` with nothing after `=` is an empty value, whatever the option:
// refused as a command line the program cannot take, never given the next
// word (which would make `--output= d.svg` write over d.svg).
TEST_F(Cli, AnEmptyValueAfterEqualsIsRefusedAndTakesNoWord) {
  document();
  fs::copy_file(dir.path() / "d.svg", dir.path() / "keep.svg");
  std::ofstream(dir.path() / "s.qs") << "open d.svg\n";
  const auto entries = [&] {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename() != "stdout.txt" && e.path().filename() != "stderr.txt")
        files[e.path().filename().string()] = e.is_regular_file() ? slurp(e.path()) : "";
    return files;
  };
  const auto before = entries();
  const std::string file = ": an empty name names no file (nothing follows '=')";
  const std::string value = ": an empty value (nothing follows '=')";
  struct Case {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {{"--prefs=", "list", "d.svg"}, "--prefs" + file},
      {{"--plugins=", "list", "d.svg"}, "--plugins" + value},
      {{"--dialog=", "ok", "filter", "d.svg", "Quennet_JAN_CS3", "-o", "keep.svg"},
       "--dialog" + value},
      {{"--host-version=", "14", "list", "d.svg"}, "--host-version" + value},
      {{"filter", "d.svg", "Quennet_JAN_CS3", "--output=", "keep.svg"}, "--output" + file},
      {{"filter", "d.svg", "Quennet_JAN_CS3", "--select=", "1", "-o", "keep.svg"},
       "--select" + value},
      {{"filter", "d.svg", "Quennet_JAN_CS3", "--dialog=", "ok", "-o", "keep.svg"},
       "--dialog" + value},
      {{"play", "d.svg", "Quennet_JAN_CS3", "--output=", "keep.svg"}, "--output" + file},
      {{"memo", "d.svg", "--set=", "x", "-o", "keep.svg"}, "--set" + value},
      {{"memo", "d.svg", "--set", "x", "--output=", "keep.svg"}, "--output" + file},
      {{"info", "d.svg", "--select=", "keep.tsv"}, "--select" + value},
      {{"auto", "s.qs", "--save=", "sv"}, "--save" + file},
      {{"auto", "s.qs", "--format=", "pdf", "-o", "keep.svg"}, "--format" + value},
      {{"auto", "s.qs", "--output=", "keep.svg"}, "--output" + file},
      {{"export", "d.svg", "--dpi=", "keep.png"}, "--dpi" + value},
      {{"new", "keep.svg", "--text=", "100,700:1"}, "--text" + value},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(commandLine(c.args));
    Result r = quennet(c.args);
    EXPECT_EQ(r.status, 64) << r.err;
    EXPECT_NE(r.err.find("quennet: " + c.said), std::string::npos) << r.err;
    EXPECT_TRUE(entries() == before) << "a file was written";
  }
}

// Preferences that cannot be saved leave the run's work done: a warning
// names the file and why, and every command exits as its own work warrants.
TEST_F(Cli, PreferencesThatCannotBeSavedAreAWarningInEveryCommand) {
  document();
  ASSERT_EQ(quennet({"filter", "d.svg", "Quennet_JAN_CS3", "-o", "jan.svg"}).status, 0);
  std::ofstream(dir.path() / "one.tsv", std::ios::binary)
      << "JAN\t0\t0\t0\t100\t22.86\tOFF\t0\tON\tON\tON\t\t\t\t\x89"
         "E\tOFF\tOFF\t"
         "490123456789\tm\r";
  std::ofstream(dir.path() / "s.qs")
      << "open d.svg\nselect all\nfilter Quennet_JAN_CS3\nsave s.svg\n";
  fs::create_directory(dir.path() / "home");
  std::ofstream(dir.path() / "home" / ".config") << "a file where a folder would go\n";
  // Within 20 bytes of the limit: whatever the run stores takes it past.
  std::string atLimit = "quennet-preferences 1\n[S]\n";
  for (int i = 0; atLimit.size() + 20 <= 1024 * 1024; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "real k%07d = 1.5\n", i);
    atLimit += line;
  }
  struct Where {
    std::string setting;  // before the program on the command line
    std::string file;     // named in the warning
    std::string why;
  };
  const std::string env = "env -u QUENNET_PREFS -u XDG_CONFIG_HOME ";
  const Where places[] = {
      {env + "QUENNET_PREFS=d.svg/prefs", "d.svg/prefs", "Not a directory"},
      {env + "HOME=" + quote((dir.path() / "home").string()),
       (dir.path() / "home" / ".config" / "quennet" / "preferences").string(), "Not a directory"},
      {env + "QUENNET_PREFS=full", "full", "more than the 1 MiB"},
      {env + "QUENNET_PREFS=notes", "notes", "notes is not a preferences file"},
  };
  struct Command {
    std::vector<std::string> args;
    const char* writes;  // "": prints only
  } commands[] = {
      {{"filter", "d.svg", "Quennet_JAN_CS3", "-o", "o.svg"}, "o.svg"},
      {{"play", "jan.svg", "Quennet_JAN_CS3", "--select", "1", "-o", "o.svg", "aa01=0", "aa02=0",
        "aa03=0", "aa04=150", "aa05=22.86", "aa06=1", "aa07=1", "aa08=0", "aa09=1", "aa10=0",
        "aa11="},
       "o.svg"},
      {{"memo", "jan.svg", "--set", "m", "-o", "o.svg"}, "o.svg"},
      {{"info", "jan.svg", "o.tsv"}, "o.tsv"},
      {{"auto", "one.tsv", "-o", "o.svg"}, "o.svg"},
      {{"script", "s.qs"}, "s.svg"},
      {{"export", "jan.svg", "o.pdf"}, "o.pdf"},
      {{"list", "d.svg"}, ""},
      {{"plugins"}, ""},
  };
  for (const Where& w : places)
    for (const Command& c : commands) {
      // Every command once; the other places with a command that writes a
      // document and one that only prints.
      if (&w != places && c.args.front() != "filter" && c.args.front() != "list") continue;
      SCOPED_TRACE(w.setting + " " + c.args.front());
      std::ofstream(dir.path() / "full", std::ios::binary) << atLimit;
      std::ofstream(dir.path() / "notes") << "notes of mine\n";
      for (const char* out : {"o.svg", "o.tsv", "o.pdf", "s.svg"}) fs::remove(dir.path() / out);
      std::string cmd = "cd " + quote(dir.path().string()) + " && " + w.setting + " " +
                        quote(QUENNET_BINARY) + " --plugins " +
                        quote(testsupport::pluginDir().string());
      for (const auto& a : c.args) cmd += " " + quote(a);
      cmd += " >stdout.txt 2>stderr.txt";
      const int raw = std::system(cmd.c_str());
      const std::string err = slurp(dir.path() / "stderr.txt");
      ASSERT_TRUE(WIFEXITED(raw));
      EXPECT_EQ(WEXITSTATUS(raw), 0) << err;
      EXPECT_NE(err.find("quennet: warning: cannot write preferences file " + w.file + ": "),
                std::string::npos)
          << err;
      EXPECT_NE(err.find(w.why), std::string::npos) << err;
      if (*c.writes) {
        EXPECT_TRUE(fs::exists(dir.path() / c.writes)) << err;
      }
      EXPECT_TRUE(slurp(dir.path() / "full") == atLimit) << "the file past its limit was written";
      EXPECT_EQ(slurp(dir.path() / "notes"), "notes of mine\n");
    }
}

// A stop while the document goes into a pipe (a FIFO, or standard output
// read by the next program): the run fails, saying which target is cut and
// how many bytes its reader got, rather than ending silently with the signal.
TEST_F(Cli, AStopWhileWritingIntoAPipeSaysWhatWentOutAndFails) {
  // Far more than a pipe holds: the program is still writing when stopped.
  std::vector<std::string> args = {"new", "big.svg"};
  for (int i = 0; i < 600; ++i)
    args.insert(args.end(), {"--text", std::to_string(20 + i % 5 * 100) + "," +
                                           std::to_string(20 + i / 5 * 6) + ":490123456789"});
  ASSERT_EQ(quennet(args).status, 0);
  ASSERT_GT(fs::file_size(dir.path() / "big.svg"), 300u << 10);
  ASSERT_EQ(::mkfifo((dir.path() / "fifo.svg").c_str(), 0600), 0);
  for (const std::string target : {"fifo.svg", "/dev/stdout"}) {
    SCOPED_TRACE(target);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string err = (dir.path() / "stderr.txt").string();
    const std::string plugins = testsupport::pluginDir().string();
    const pid_t child = ::fork();
    if (child == 0) {
      if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
      const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(errFd, 2);
      ::dup2(ends[1], 1);
      ::close(ends[0]);
      // The filter on one text: the whole document then goes out.
      ::execl(QUENNET_BINARY, QUENNET_BINARY, "--plugins", plugins.c_str(), "--prefs", "prefs",
              "filter", "big.svg", "Quennet_JAN_CS3", "--select", "1", "-o", target.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ASSERT_GT(child, 0);
    ::close(ends[1]);
    const int in =
        target == "fifo.svg" ? ::open((dir.path() / "fifo.svg").c_str(), O_RDONLY) : ends[0];
    ASSERT_GE(in, 0);
    // The first byte says the writing has begun; then the stop.
    std::string got(1, '\0');
    ASSERT_EQ(::read(in, got.data(), 1), 1);
    ASSERT_EQ(::kill(child, SIGTERM), 0);
    char buffer[65536];
    for (ssize_t n; (n = ::read(in, buffer, sizeof buffer)) > 0;) got.append(buffer, n);
    if (in != ends[0]) ::close(in);
    ::close(ends[0]);
    int raw = 0;
    ASSERT_EQ(::waitpid(child, &raw, 0), child);
    const std::string said = slurp(err);
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
    EXPECT_EQ(WEXITSTATUS(raw), 2) << said;
    EXPECT_LT(got.size(), fs::file_size(dir.path() / "big.svg"));
    EXPECT_NE(said.find("the run was stopped (SIGTERM) while it was being written; " + target +
                        " is incomplete: " + std::to_string(got.size()) + " bytes went out"),
              std::string::npos)
        << said;
  }
}

// An output that is a file the run reads, by its own name or through a link,
// is refused before anything is written, naming the input; a document saved
// over the document it was read from is a save, and stays one.
TEST_F(Cli, NoOutputOverwritesAFileItsRunReads) {
  document();
  ASSERT_EQ(quennet({"filter", "d.svg", "Quennet_JAN_CS3", "-o", "jan.svg"}).status, 0);
  ASSERT_EQ(quennet({"info", "jan.svg", "s.tsv"}).status, 0);
  const fs::path d = dir.path();
  fs::create_hard_link(d / "jan.svg", d / "hard.svg");
  fs::create_symlink("jan.svg", d / "sym.svg");
  fs::create_symlink("jan.svg", d / "link.pdf");
  fs::create_hard_link(d / "s.tsv", d / "hard.tsv");
  fs::create_symlink("s.tsv", d / "sym.tsv");
  // An information file named as the document its one line is saved to.
  fs::create_directory(d / "saved");
  fs::copy_file(d / "s.tsv", d / "saved" / "490123456789.ai");
  std::ofstream(d / "self.qs") << "open jan.svg\nsave self.qs\n";
  std::ofstream(d / "read.qs") << "open d.svg\n"
                                  "filter Quennet_BarAuto_CS3 --dialog \"click 5;file s.tsv;ok\"\n"
                                  "save sym.tsv\n";
  // A plug-in's own output, written through the host's File Manager.
  std::ofstream(d / "out.qs")
      << "open jan.svg\nselect all\n"
         "filter Quennet_OutInfo_CS3 --dialog \"click 4;file sym.svg;ok\"\n";
  const std::vector<fs::path> inputs = {"jan.svg", "s.tsv",   "saved/490123456789.ai",
                                        "self.qs", "read.qs", "out.qs"};
  std::map<fs::path, std::string> before;
  for (const auto& f : inputs) before[f] = slurp(d / f);

  const std::string doc = ", the document this run reads, which it would overwrite";
  const std::string info = ", the information file this run reads, which it would overwrite";
  struct Case {
    std::vector<std::string> args;
    int status;  // a script's failed line is the script's failure
    std::string said;
  } cases[] = {
      {{"info", "jan.svg", "jan.svg"},
       2,
       "cannot write jan.svg: it is the document this run reads"},
      {{"info", "jan.svg", "hard.svg"},
       2,
       "cannot write hard.svg: it is the same file as jan.svg" + doc},
      {{"info", "jan.svg", "sym.svg"},
       2,
       "cannot write sym.svg: it is the same file as jan.svg" + doc},
      {{"export", "jan.svg", "link.pdf"},
       2,
       "cannot write link.pdf: it is the same file as jan.svg" + doc},
      {{"auto", "s.tsv", "-o", "s.tsv"}, 2, "cannot write s.tsv: it is the information file"},
      {{"auto", "s.tsv", "-o", "hard.tsv"},
       2,
       "cannot write hard.tsv: it is the same file as s.tsv" + info},
      {{"auto", "s.tsv", "-o", "sym.tsv"},
       2,
       "cannot write sym.tsv: it is the same file as s.tsv" + info},
      {{"auto", "saved/490123456789.ai", "--save", "saved"},
       2,
       "line 1 of saved/490123456789.ai: cannot write " + (d / "saved/490123456789.ai").string() +
           ": it is the same file as saved/490123456789.ai" + info},
      {{"script", "self.qs"},
       2,
       "self.qs:2: cannot write self.qs: it is the script this run reads"},
      {{"script", "out.qs"},
       2,
       "cannot write " + (d / "sym.svg").string() + ": it is the same file as jan.svg" + doc},
      {{"script", "read.qs"},
       2,
       "read.qs:3: cannot write sym.tsv: it is the same file as " + (d / "s.tsv").string() +
           ", a file this run reads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    Result r = quennet(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    for (const auto& f : inputs) EXPECT_TRUE(slurp(d / f) == before[f]) << f << " was written";
  }
  EXPECT_TRUE(fs::is_symlink(d / "sym.svg"));
  EXPECT_TRUE(fs::is_symlink(d / "link.pdf"));
  EXPECT_TRUE(fs::is_symlink(d / "sym.tsv"));

  // A document over the document read: the same kind of file, as asked.
  fs::copy_file(d / "d.svg", d / "own.svg");
  std::ofstream(d / "save.qs")
      << "open jan.svg\nsave\nexport jan.pdf\nexport jan.pdf\nsave sym.svg\n";
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"filter", "own.svg", "Quennet_JAN_CS3", "-o", "own.svg"},
           {"export", "jan.svg", "jan.svg"},
           {"export", "jan.svg", "sym.svg"},
           {"auto", "s.tsv", "jan.svg"},
           {"script", "save.qs"}}) {
    SCOPED_TRACE(args.back());
    Result r = quennet(args);
    EXPECT_EQ(r.status, 0) << r.err;
  }
  Result listed = quennet({"list", "own.svg"});
  EXPECT_NE(listed.out.find("TB_KIND=JAN"), std::string::npos) << listed.out;
  EXPECT_TRUE(fs::is_symlink(d / "sym.svg"));
  EXPECT_EQ(quennet({"list", "jan.svg"}).status, 0);
}

// A plain SVG, and a document that draws what the model has no place for,
// are never written over: a save onto the file read exits 2, writes
// nothing, and asks for another output; naming one keeps the drawing.
TEST_F(Cli, NothingTheUserDrewIsLostBySavingOverTheFileRead) {
  document();
  const fs::path d = dir.path();
  std::ofstream(d / "label.svg")
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
         "<rect x=\"10\" y=\"10\" width=\"280\" height=\"180\" rx=\"8\" fill=\"#ffe0e0\" "
         "stroke=\"#c00000\"/>\n"
         "<text x=\"40\" y=\"150\">490123456789</text>\n</svg>\n";
  std::string native = slurp(d / "d.svg");
  native.insert(native.rfind("</svg>"), "<image width=\"5\" height=\"5\" href=\"x.png\"/>\n");
  std::ofstream(d / "imaged.svg") << native;
  ASSERT_EQ(quennet({"filter", "d.svg", "Quennet_JAN_CS3", "-o", "jan.svg"}).status, 0);
  ASSERT_EQ(quennet({"info", "jan.svg", "s.tsv"}).status, 0);
  std::ofstream(d / "save.qs") << "open label.svg\nsave\n";
  const std::vector<fs::path> inputs = {"label.svg", "imaged.svg"};
  std::map<fs::path, std::string> before;
  for (const auto& f : inputs) before[f] = slurp(d / f);

  const std::string refused = "a save over it would lose what the document model could not keep";
  struct Case {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {{"filter", "label.svg", "Quennet_JAN_CS3", "--select", "2"}, "a plain SVG"},
      {{"filter", "imaged.svg", "Quennet_JAN_CS3"}, "draws what the document model has no place"},
      {{"export", "label.svg", "label.svg"}, refused},
      {{"memo", "label.svg", "--set", "x"}, refused},
      {{"auto", "s.tsv", "label.svg"}, refused},
      {{"play", "label.svg", "Quennet_JAN_CS3", "--select", "2", "aa01=0", "aa02=0", "aa03=0",
        "aa04=150", "aa05=22.86", "aa06=1", "aa07=1", "aa08=0", "aa09=1", "aa10=0", "aa11="},
       refused},
      {{"script", "save.qs"}, "save.qs:2: cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    Result r = quennet(c.args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("name an output with -o"), std::string::npos) << r.err;
    for (const auto& f : inputs) EXPECT_TRUE(slurp(d / f) == before[f]) << f << " was written";
  }

  Result r = quennet({"filter", "label.svg", "Quennet_JAN_CS3", "--select", "2", "-o", "out.svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  Result listed = quennet({"list", "out.svg"});
  EXPECT_EQ(listed.out.rfind("1\tpath", 0), 0u) << listed.out;
  EXPECT_NE(listed.out.find("TB_KIND=JAN"), std::string::npos) << listed.out;
}

// An empty preferences file name is refused as every empty name is, not
// taken for no name: the default file is neither read nor written.
TEST_F(Cli, AnEmptyPreferencesFileNameIsACommandLineError) {
  document();
  const fs::path config = dir.path() / "config";
  const std::string cmd = "cd " + quote(dir.path().string()) +
                          " && env -u QUENNET_PREFS XDG_CONFIG_HOME=" + quote(config.string()) +
                          " " + quote(QUENNET_BINARY) + " --plugins " +
                          quote(testsupport::pluginDir().string()) +
                          " --prefs '' filter d.svg Quennet_JAN_CS3 -o out.svg 2>err.txt";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 64);
  const std::string err = slurp(dir.path() / "err.txt");
  EXPECT_NE(err.find("--prefs: an empty name names no file"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir.path() / "out.svg"));
  EXPECT_FALSE(fs::exists(config));
}

}  // namespace

namespace {

// `bytes` with the first `from` after the n-th `at` replaced by `to`.
std::string edited(std::string bytes, const std::string& at, size_t n, const std::string& from,
                   const std::string& to) {
  size_t p = bytes.find(at);
  for (size_t i = 1; i < n && p != std::string::npos; ++i) p = bytes.find(at, p + 1);
  p = bytes.find(from, p);
  if (p == std::string::npos) return bytes;
  return bytes.replace(p, from.size(), to);
}

}  // namespace

// A document brought back from another editor: a bar that lost its class is
// refused, naming it; what the model has no place for is said, not dropped
// without a word.
TEST_F(Cli, ABarcodeNeverLosesABarWithoutAWord) {
  document();
  Result r = quennet({"filter", "d.svg", "Quennet_JAN_CS3", "-o", "jan.svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string jan = slurp(dir.path() / "jan.svg");
  struct Case {
    const char* name;
    std::string bytes;
    int status;
    std::string said;
  } cases[] = {
      {"class removed from a bar", edited(jan, "<path q:tags=", 5, " class=\"s0\"", ""), 2,
       "x.svg: an element carrying q:tags whose kind cannot be read (no q:kind, nor the class of "
       "a q:style) (element <path> at line "},
      {"class renamed on a bar", edited(jan, "<path q:tags=", 5, " class=", " klass="), 2,
       "(element <path> at line "},
      {"an image placed by hand",
       edited(jan, "<path q:tags=", 1, "<path", "<image width=\"1\" height=\"1\"/><path"), 0,
       "quennet: warning: x.svg: 1 element the document model has no place for was left out: 1 "
       "<image> (at line "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.bytes, jan);
    std::ofstream(dir.path() / "x.svg", std::ios::binary) << c.bytes;
    fs::remove(dir.path() / "again.svg");
    for (std::vector<std::string> args : {std::vector<std::string>{"export", "x.svg", "again.svg"},
                                          std::vector<std::string>{"list", "x.svg"}}) {
      r = quennet(args);
      EXPECT_EQ(r.status, c.status) << r.err;
      EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    EXPECT_EQ(fs::exists(dir.path() / "again.svg"), c.status == 0);
  }
}
