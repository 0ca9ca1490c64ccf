// `quennet script`: a file of commands run in one session with the real
// plug-ins, both as the program and in process.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <fstream>
#include <random>
#include <sstream>

#include "ActionManager.h"
#include "Decode.h"
#include "Document.h"
#include "Documents.h"
#include "Encoding.h"
#include "NativeFormat.h"
#include "Script.h"
#include "Session.h"
#include "TestSupport.h"

// The file systems the program flushed, by the inode of the folder it
// flushed each through. The test program's definition comes before the C
// library's, and passes the call on.
namespace flushed {
std::vector<ino_t> folders;
}  // namespace flushed

extern "C" int syncfs(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) == 0) flushed::folders.push_back(st.st_ino);
  return static_cast<int>(::syscall(SYS_syncfs, fd));
}

namespace {

namespace fs = std::filesystem;
using host::doc::Art;
using host::doc::ArtKind;
using host::doc::Document;

using testsupport::shellQuote;
using testsupport::slurp;
const auto& quote = testsupport::shellQuote;

// Top-level barcode groups of a document, in document order.
std::vector<Art*> groups(Document& d) {
  std::vector<Art*> out;
  d.forEachArt([&](Art& a) {
    if (a.kind == ArtKind::Group && a.parent->kind == ArtKind::LayerRoot) out.push_back(&a);
  });
  return out;
}

std::string tag(const Art& a, const char* name) {
  const auto* t = a.findTag(name);
  return t ? t->value : "(none)";
}

class Script : public ::testing::Test {
 protected:
  testsupport::TempDir dir;

  struct Result {
    int status;
    std::string err;
  };
  // The program, as a user runs it, in the temporary folder.
  Result program(const std::string& script) {
    std::ofstream(dir.path() / "run.qs", std::ios::binary) << script;
    return programOn("run.qs");
  }
  Result programOn(const std::string& scriptFile) {
    fs::path err = dir.path() / "stderr.txt";
    std::string cmd = "cd " + shellQuote(dir.path().string()) + " && " +
                      shellQuote(QUENNET_BINARY) + " --plugins " +
                      shellQuote(testsupport::pluginDir().string()) + " --prefs " +
                      shellQuote((dir.path() / "prefs").string()) + " script " +
                      shellQuote(scriptFile) + " 2>" + shellQuote(err.string()) + " >/dev/null";
    int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(err)};
  }

  // In process: the session stays for the test to look into.
  std::unique_ptr<quennet::Session> session;
  Result inProcess(const std::string& script) {
    quennet::GlobalOptions g;
    g.pluginDir = testsupport::pluginDir();
    g.prefsFile = dir.path() / "prefs";
    session.reset();
    session = std::make_unique<quennet::Session>(g);
    std::ostringstream err;
    int status = quennet::runScript(*session, script, "t.qs", err);
    return {status, err.str()};
  }
  Document& current() { return session->host().documents().requireCurrent(); }

  // A document of two point texts: 1 "453140010000" (no memo), then 2
  // "490123456789" carrying a typed memo. Converting 2 leaves 1 numbered 1.
  fs::path twoTexts() {
    Document d;
    auto add = [&](float y, const char* digits) -> Art& {
      Art& f = d.newPointText(kPlaceBelowAll, nullptr, kHorizontalTextOrientation, {100, y});
      *f.text->story = host::text::Story(host::text::utf8ToUtf16(digits), {});
      return f;
    };
    add(300, "453140010000");
    add(700, "490123456789").setTag("TB_MEMO", "typed memo");
    fs::path file = dir.path() / "in.svg";
    std::ofstream(file, std::ios::binary) << host::doc::writeNative(d);
    return file;
  }
};

TEST_F(Script, ARecordedRunReplaysOnAnotherTextAndTheResultIsExported) {
  fs::path in = twoTexts();
  Result r = program(R"(# record on the second text, replay on the first
open in.svg
select 2
record start
filter Quennet_JAN_CS3 --dialog "13=120;click 16;17=-2;ok"
record stop
select 1
replay 1
save
export out.svg
export out.png --dpi 300
)");
  ASSERT_EQ(r.status, 0) << r.err;
  // The replay ran without the parameter dialog: only the recorded run showed it.
  size_t dialogs = 0;
  for (size_t at = 0; (at = r.err.find("Quennet_JAN_CS3 (", at)) != std::string::npos; ++at)
    ++dialogs;
  EXPECT_EQ(dialogs, 1u) << r.err;

  EXPECT_EQ(slurp(dir.path() / "out.svg"), slurp(in))
      << "save without a name writes the opened file";
  auto doc = host::doc::readDocumentFile(dir.path() / "out.svg");
  auto g = groups(*doc);
  ASSERT_EQ(g.size(), 2u);
  Art* recorded = tag(*g[0], "TB_INPUT") == "490123456789" ? g[0] : g[1];
  Art* replayed = recorded == g[0] ? g[1] : g[0];
  EXPECT_EQ(tag(*replayed, "TB_INPUT"), "453140010000");
  AIRealRect a = doc->bounds(*recorded), b = doc->bounds(*replayed);
  EXPECT_NEAR(b.right - b.left, a.right - a.left, 1e-3);
  EXPECT_NEAR(b.top - b.bottom, a.top - a.bottom, 1e-3);
  EXPECT_EQ(tag(*recorded, "TB_KAKUDAI"), "120.0000");
  for (const char* key : {"TB_KAKUDAI", "TB_BEARA", "TB_BEARA_FLG", "TB_TONBO_FLG"})
    EXPECT_EQ(tag(*replayed, key), tag(*recorded, key)) << key;
  ASSERT_NE(recorded->first, nullptr);
  ASSERT_NE(replayed->first, nullptr);
  EXPECT_EQ(tag(*recorded->first, "TB_MEMO"), "typed memo");
  EXPECT_EQ(tag(*replayed->first, "TB_MEMO"), "") << "the memo is never recorded";

  std::vector<std::string> scanned;
  for (const auto& d : testsupport::zxingDecode(dir.path() / "out.png"))
    scanned.push_back(d.format + ":" + d.text);
  std::sort(scanned.begin(), scanned.end());
  EXPECT_EQ(scanned, (std::vector<std::string>{"EAN-13:4531400100008", "EAN-13:4901234567894"}));
}

TEST_F(Script, TheShippedExampleConvertsTheSampleTexts) {
  fs::copy(QUENNET_EXAMPLES_DIR, dir.path() / "examples");
  Result r = programOn("examples/record-and-replay.qs");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> scanned;
  for (const auto& d : testsupport::zxingDecode(dir.path() / "sample-barcodes.png"))
    scanned.push_back(d.text);
  std::sort(scanned.begin(), scanned.end());
  EXPECT_EQ(scanned, (std::vector<std::string>{"4531400100008", "4901234567894", "9784900000001"}));
  EXPECT_GT(fs::file_size(dir.path() / "sample-barcodes.pdf"), 1000u);
}

TEST_F(Script, ReplayWithDialogShowsTheRecordedValuesForNewAnswers) {
  Result r = inProcess(R"(new
text 100,300:453140010000
text 100,700:490123456789
select 2
record start
filter Quennet_JAN_CS3 --dialog ok
record stop
select 1
dialog "13=150;ok"
replay 1 --dialog
)");
  ASSERT_EQ(r.status, 0) << r.err;
  auto g = groups(current());
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(tag(*g[0], "TB_KAKUDAI"), "150.0000") << "the replayed run took the new answer";
  EXPECT_EQ(tag(*g[1], "TB_KAKUDAI"), "100.0000");
  EXPECT_EQ(session->host().actions().actions().size(), 1u);
}

TEST_F(Script, AFailingLineStopsTheScriptWithItsNumber) {
  Result r = program(R"(new
text 100,700:490123456789

# an eleven-digit text cannot be a JAN
text 100,300:49012345678
select all
filter Quennet_JAN_CS3
save out.svg
)");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Error Dialog"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("run.qs:7: Quennet_JAN_CS3 stopped with the error STRE\n"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir.path() / "out.svg")) << "nothing after the failing line ran";
}

// Each script fails at the given line with a message holding the fragment, and
// the line after it ("record start") never runs.
TEST_F(Script, BadLinesAreReportedAndEndTheScript) {
  struct Case {
    const char* script;
    int line;
    const char* fragment;
  };
  const Case cases[] = {
      {"frobnicate", 1, "unknown command \"frobnicate\""},
      {"new\nfilter Quennet_JAN_CS3 --dialog 13=1;ok", 2, "';' outside quotes"},
      {"new\ntext \"100,700:49", 2, "unclosed double quote"},
      {"text 1,2:x", 1, "no document"},
      {"new\nfilter", 2, "usage: filter PLUGIN"},
      {"new\nfilter Quennet_JAN_CS3 --dialog", 2, "--dialog needs a value"},
      {"new\nfilter Quennet_JAN_CS3 --dpi 3", 2, "unknown option --dpi"},
      {"new\nfilter Quennet_Nothing_CS3", 2, "no plug-in named Quennet_Nothing_CS3"},
      {"new\ntext 1,2:490123456789\nselect 1\nfilter Quennet_JAN_CS3 --dialog \"99=1\"", 4,
       "dialog script"},
      {"new\ntext 1,2:490123456789\nselect 1\nfilter Quennet_JAN_CS3 --dialog cancel", 4,
       "Quennet_JAN_CS3: the dialog was cancelled"},
      {"new\nfilter Quennet_JAN_CS3", 2, "stopped with the error !sel"},
      {"new\nselect 3", 2, "not an art number"},
      {"new\ntext 1,x:2", 2, "bad coordinate"},
      {"replay 1", 1, "no recorded action \"1\" (0 recorded"},
      {"record start\nrecord stop\nreplay 2", 3, "(1 recorded"},
      {"replay 1x", 1, "no recorded action"},
      {"record stop", 1, "not recording"},
      {"record start\nrecord start", 2, "already recording"},
      {"record pause", 1, "usage: record start|stop"},
      {"play Quennet_JAN_CS3 aa04=big", 1, "aa04"},
      {"play Quennet_Nothing_CS3", 1, "no action event"},
      {"new\nsave", 2, "save needs a file name"},
      {"new\nexport out.tiff", 2, ".tiff"},
      {"new\nexport out.png --dpi 0", 2, "--dpi takes a number"},
      {"open missing.svg", 1, "missing.svg"},
      {"dialog \"click\"", 1, "click"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Result r = inProcess(std::string(c.script) + "\nrecord start\n");
    EXPECT_EQ(r.status, 1);
    std::string prefix = "t.qs:" + std::to_string(c.line) + ": ";
    EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
  }
}

// A line that cannot write its file fails with the host's status, as the
// command it stands for does, whether the host writes the file or a plug-in
// writes it through the host; the line after it never runs.
TEST_F(Script, ALineThatCannotWriteItsFileIsTheHostsFailure) {
  const std::string barcode =
      "new\ntext 100,700:490123456789\nselect 1\nfilter Quennet_JAN_CS3\nselect all\n";
  // A folder no file can be made in: a path through a regular file.
  std::ofstream(dir.path() / "plain") << "a file, not a folder\n";
  const std::string through = (dir.path() / "plain" / "x.pdf").string();
  struct Case {
    std::string script;
    int line;
    std::string fragment;
  } cases[] = {
      {"new\nsave /dev/full", 2, "cannot write /dev/full"},
      {"new\nexport " + quote(through), 2,
       "cannot write " + through + ": cannot create it in its folder"},
      {barcode + "filter Quennet_OutInfo_CS3 --dialog \"click 4;file /dev/full;ok\"", 6,
       "stopped with the error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Result r = inProcess(c.script + "\nrecord start\n");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("t.qs:" + std::to_string(c.line) + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
  }
}

// A script whose last line fails keeps the files its earlier lines wrote, and
// they are on the disk before it says the line failed, as after a script that
// ran to its end: the file system holding them is flushed before runScript
// returns, with the session still open.
TEST_F(Script, AFailedScriptFlushesWhatItsEarlierLinesWrote) {
  const fs::path saved = dir.path() / "a.svg";
  struct stat st {};
  ASSERT_EQ(::stat(dir.path().c_str(), &st), 0);
  const ino_t folder = st.st_ino;
  for (const std::string& last :
       {std::string("select 5"), "open " + quote((dir.path() / "missing.svg").string())}) {
    SCOPED_TRACE(last);
    flushed::folders.clear();
    Result r = inProcess("new\ntext 100,700:490123456789\nsave " + quote(saved.string()) + "\n" +
                         last + "\n");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("t.qs:4: "), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_NE(std::find(flushed::folders.begin(), flushed::folders.end(), folder),
              flushed::folders.end())
        << "the saved file was not flushed";
    fs::remove(saved);
  }
}

// An empty name (an unset variable in the script's maker) is said to be one,
// whether the document was opened or not, and writes nothing.
TEST_F(Script, AnEmptyNameIsRefusedAsEmpty) {
  const fs::path opened = twoTexts();
  const std::string before = slurp(opened);
  const std::string open = "open " + quote(opened.string()) + "\n";
  for (const std::string& script :
       std::vector<std::string>{open + "save \"\"", "new\nsave \"\"", open + "export \"\""}) {
    SCOPED_TRACE(script);
    Result r = inProcess(script + "\nrecord start\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "t.qs:2: an empty name names no file\n");
    EXPECT_EQ(slurp(opened), before);
  }
}

// What a script line cannot mean is named: a byte-order mark before the
// first command (invisible in the command's name), bytes that are no UTF-8
// in a line of text, an option's value that is empty or the next option.
// Nothing after such a line runs, and nothing is written.
TEST_F(Script, ALineThatCannotBeMeantIsNamedAndStopsTheScript) {
  struct Case {
    std::string script;
    int line;
    std::string said;
  } cases[] = {
      {"\xEF\xBB\xBFnew\nsave out.svg", 1,
       "the script starts with a byte-order mark (U+FEFF, the bytes 0xEF 0xBB 0xBF)"},
      {"\xFF\xFEn\0e\0w\0", 1,
       "the script starts with a UTF-16 byte-order mark (the bytes 0xFF 0xFE)"},
      {"new\n\xEF\xBB\xBFsave out.svg", 2, "the line starts with a byte-order mark (U+FEFF"},
      {"new\ntext 0,0:12\xFF"
       "34\nsave out.svg",
       2, "byte 12 of the line (0xFF) is not UTF-8"},
      {"new\npalette type \"a\xE6\x97\"\nsave out.svg", 2,
       "byte 16 of the line (0xE6) is not UTF-8"},
      {"new\nplay Quennet_JAN_CS3 aa11=\xC0\xAF\nsave out.svg", 2,
       "byte 27 of the line (0xC0) is not UTF-8"},
      {"new\ndialog \"13=\xFF;ok\"\nsave out.svg", 2,
       "the value of dialog action 1: byte 1 (0xFF) is not UTF-8"},
      {"new\nfilter Quennet_JAN_CS3 --dialog \"\"\nsave out.svg", 2,
       "--dialog: an empty value (give it a value, or leave it out)"},
      {"new\nexport out.png --dpi --dpi\n", 2, "--dpi: the value \"--dpi\" is an option's name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Result r = program(c.script);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("run.qs:" + std::to_string(c.line) + ": " + c.said), std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "out.svg"));
    EXPECT_FALSE(fs::exists(dir.path() / "out.png"));
  }
  // A file's name is bytes, not text: it is taken as it is.
  Result named = program("new\nsave \xFF.svg\n");
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_TRUE(fs::exists(dir.path() / "\xFF.svg"));
}

TEST_F(Script, WordsSplitAsAShellSplitsThem) {
  using V = std::vector<std::string>;
  EXPECT_EQ(quennet::splitWords("  filter  X\t--dialog \"13=1; ok\"  "),
            (V{"filter", "X", "--dialog", "13=1; ok"}));
  EXPECT_EQ(quennet::splitWords(R"(text "1,2:a \"b\" \\ c" '1,2:x"y;z' a\ b""c)"),
            (V{"text", "1,2:a \"b\" \\ c", "1,2:x\"y;z", "a bc"}));
  EXPECT_EQ(quennet::splitWords("play E aa11=\"\" \"\""), (V{"play", "E", "aa11=", ""}));
  EXPECT_EQ(quennet::splitWords("text 1,2:#1 # comment \"unclosed"), (V{"text", "1,2:#1"}));
  EXPECT_EQ(quennet::splitWords("   # only a comment"), V{});
  EXPECT_EQ(quennet::splitWords("save out.svg\r"), (V{"save", "out.svg"}));
  for (const char* bad : {"a \"b", "a 'b", "a\\", "a;b", "a ; b"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(quennet::splitWords(bad), std::invalid_argument);
  }
}

// Garbage never crashes the host: each script ends with 0 or with one
// "t.qs:LINE: message" line. Hand-picked garbage first, then random scripts
// made of the commands' own words.
TEST_F(Script, GarbageNeverCrashes) {
  std::vector<std::string> scripts = {
      std::string("new\0text 1,2:\0\0", 16),
      std::string(1, '\0'),
      "\xff\xfe\xfd\n\x80",
      "new\ntext 1,2:\xff\xfe\xc3\n select all\nfilter Quennet_JAN_CS3",
      std::string(100000, 'x'),
      "new\ntext " + std::string(50000, '9') + ",1:1",
      "new\ntext 1e999,1:1",
      "new\ntext nan,1:1",
      "new\ntext -0,-0,,:",
      "new\nselect ,,,",
      "new\nselect -1",
      "new\nselect 99999999999999999999999",
      "replay 18446744073709551616",
      "replay -1",
      "replay \"\"",
      "open \"\"",
      "open .",
      "open /dev/null",
      "export",
      "new\nexport \"\"",
      "new\nexport .svg",
      "new\nexport /nonexistent-folder/x.pdf",
      "new\nexport x.png --dpi nan",
      "new\nexport x.png --dpi 1e400",
      "new\nsave /",
      "dialog \"\"",
      "dialog \"=\"",
      "dialog \"13=\"",
      "dialog \";;;\"",
      "play",
      "play adobe_closeDocument",
      "new\nplay adobe_closeDocument\nselect all",
      "new\nplay adobe_closeDocument\nfilter Quennet_JAN_CS3",
      "play Quennet_JAN_CS3 =",
      "play Quennet_JAN_CS3 aa01=1 aa01=2",
      "play Quennet_JAN_CS3 aa11=" + std::string(5000, 'm'),
      "record start\nrecord stop\nreplay 1\nreplay 1 --dialog",
      "--dialog",
      "\"\"",
      "''",
      "\\#",
      "#\\",
  };
  // Random scripts from a fixed seed, so a failure is repeatable.
  const std::vector<std::string> words = {
      "open",
      "new",
      "text",
      "select",
      "filter",
      "play",
      "record",
      "replay",
      "save",
      "export",
      "dialog",
      "all",
      "1",
      "2",
      "0",
      "start",
      "stop",
      "--dialog",
      "--dpi",
      "\"ok\"",
      "cancel",
      "100,700:490123456789",
      "1,2:abc",
      "Quennet_JAN_CS3",
      "Quennet_JAN_OCR_CS3",
      "Quennet_CODE39_CS3",
      "aa04=150",
      "aa11=x",
      "out.svg",
      "out.pdf",
      "out.eps",
      "\"13=120;ok\"",
      "\"click 16\"",
      "\"",
      "#",
      "1,2",
      "72",
  };
  std::mt19937 rng(20240611);
  for (int i = 0; i < 150; ++i) {
    std::string s;
    int lines = 1 + static_cast<int>(rng() % 12);
    for (int l = 0; l < lines; ++l) {
      int n = 1 + static_cast<int>(rng() % 5);
      for (int w = 0; w < n; ++w) s += words[rng() % words.size()] + " ";
      s += "\n";
    }
    scripts.push_back(s);
  }
  const fs::path cwd = fs::current_path();
  fs::current_path(dir.path());  // files the scripts write land in the temporary folder
  // "t.qs:LINE: message\n", the message on one line.
  auto oneReport = [](const std::string& err) {
    if (err.rfind("t.qs:", 0) != 0) return false;
    size_t i = 5;
    while (i < err.size() && std::isdigit(static_cast<unsigned char>(err[i]))) ++i;
    return i > 5 && err.compare(i, 2, ": ") == 0 && err.size() > i + 3 &&
           err.find('\n') == err.size() - 1;
  };
  for (const auto& s : scripts) {
    SCOPED_TRACE(s.substr(0, 200));
    Result r = inProcess(s);
    EXPECT_TRUE(r.status == 0 || r.status == 1 || r.status == 2) << r.status;
    if (!r.err.empty()) {
      EXPECT_TRUE(oneReport(r.err)) << r.err.substr(0, 300);
    }
  }
  fs::current_path(cwd);
}

}  // namespace
