// What the program reads as a user names it: information files and
// preferences files of every kind of object, text that would be altered on
// its way in, and preferences that only a run that succeeded may write.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>

#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

using testsupport::slurp;
const auto& quote = testsupport::shellQuote;

// One line of a barcode information file: a JAN barcode at the defaults
// with the memo and arrangement given (bytes as they stand; 右 in Shift-JIS).
std::string janLine(const std::string& memo, const std::string& arrangement = "\x89\x45") {
  return "JAN\t0.0000\t0.0000\t0.0000\t100.0000\t22.8600\tOFF\t0.0000\tON\tON\tON\t\t\t\t" +
         arrangement + "\tOFF\tOFF\t490123456789\t" + memo + "\r";
}

class InputFiles : public ::testing::Test {
 protected:
  testsupport::TempDir dir;

  struct Result {
    int status;  // 124: still running after the time given
    std::string out, err;
  };
  // The program in the test's folder; `args` are shell words. A run that
  // would wait for good is ended and shows as status 124.
  Result quennet(const std::string& args, const fs::path& prefs = {}) {
    const fs::path out = dir.path() / "stdout.txt", err = dir.path() / "stderr.txt";
    const std::string cmd =
        "cd " + quote(dir.path().string()) + " && timeout 20 " + quote(QUENNET_BINARY) +
        " --plugins " + quote(testsupport::pluginDir().string()) + " --prefs " +
        quote((prefs.empty() ? dir.path() / "prefs" : prefs).string()) + " " + args + " >" +
        quote(out.string()) + " 2>" + quote(err.string()) + " </dev/null";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
  }
  fs::path file(const std::string& name, const std::string& bytes) {
    const fs::path p = dir.path() / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  void document() { ASSERT_EQ(quennet("new d.svg --text 100,700:490123456789").status, 0); }

  // Objects that are no regular file, each made in the test's folder, with
  // the phrase a message uses for it; a kind the machine does not let the
  // test make is left out.
  struct Odd {
    std::string name, kind;
    std::function<bool(const struct stat&)> still;
  };
  std::vector<Odd> oddObjects(const std::string& prefix) {
    std::vector<Odd> odd;
    const fs::path pipe = dir.path() / (prefix + "pipe");
    if (::mkfifo(pipe.c_str(), 0644) == 0)
      odd.push_back(
          {pipe.filename(), "a pipe", [](const struct stat& st) { return S_ISFIFO(st.st_mode); }});
    fs::create_directory(dir.path() / (prefix + "folder"));
    odd.push_back(
        {prefix + "folder", "a folder", [](const struct stat& st) { return S_ISDIR(st.st_mode); }});
    const fs::path socketPath = dir.path() / (prefix + "socket");
    if (testsupport::makeSocketFile(socketPath))
      odd.push_back({socketPath.filename(), "a socket",
                     [](const struct stat& st) { return S_ISSOCK(st.st_mode); }});
    return odd;
  }
  // A device of the test's own giving endless zeros, when the machine lets
  // the test make one.
  bool zeroDevice(const fs::path& p) {
    return ::mknod(p.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;
  }
  static bool statOf(const fs::path& p, struct stat& st) { return ::lstat(p.c_str(), &st) == 0; }
};

// Automatic generation reads its file twice (the host checks its text, the
// tool reads its lines): whatever is no regular file is refused at once,
// saying what it is, and nothing is written.
TEST_F(InputFiles, AnInformationFileThatIsNoRegularFileIsRefusedAtOnce) {
  document();
  std::vector<Odd> odd = oddObjects("info-");
  if (zeroDevice(dir.path() / "zero"))
    odd.push_back(
        {"zero", "a character device", [](const struct stat& st) { return S_ISCHR(st.st_mode); }});
  for (const Odd& o : odd) {
    SCOPED_TRACE(o.name);
    Result r = quennet("auto " + quote(o.name) + " -o out.svg");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(o.name + " is " + o.kind + ", not a regular file"), std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "out.svg"));
    // Chosen in the tool's own dialog, the tool says "SIZE" and the host why.
    r = quennet("filter d.svg Quennet_BarAuto_CS3 -o out.svg --dialog " +
                quote("click 5;file " + o.name + ";ok"));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("SIZE"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(o.name + " is " + o.kind + ", not a regular file"), std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "out.svg"));
  }

  // A file the user may not read, chosen in the tool's dialog, is the tool's
  // "SIZE", and the host says which file and why; named to `auto`, the host
  // refuses it as any command refuses a file it cannot read (root reads any
  // file: nothing to see there).
  if (::geteuid() != 0) {
    const fs::path locked = file("locked.tsv", janLine("x"));
    fs::permissions(locked, fs::perms::none);
    Result r = quennet("filter d.svg Quennet_BarAuto_CS3 -o out.svg --dialog " +
                       quote("click 5;file locked.tsv;ok"));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("SIZE"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("locked.tsv: Permission denied"), std::string::npos) << r.err;
    r = quennet("auto locked.tsv -o out.svg");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("cannot open locked.tsv: Permission denied"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "out.svg"));
  }

  // A file beyond the size read is refused before anything is made (a
  // sparse file: no disk is used).
  const fs::path large = dir.path() / "large.tsv";
  { std::ofstream(large) << janLine("x"); }
  fs::resize_file(large, 64u * 1024 * 1024 + 1);
  Result r = quennet("auto large.tsv -o out.svg");
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("large.tsv is larger than 64 MiB"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir.path() / "out.svg"));
}

// A preferences file that is no regular file is reported, used as empty and
// stays what it is: no run waits on it, grows without end, or replaces it.
TEST_F(InputFiles, APreferencesFileThatIsNoRegularFileIsReportedAndLeftAlone) {
  document();
  std::vector<Odd> odd = oddObjects("prefs-");
  for (const Odd& o : odd) {
    SCOPED_TRACE(o.name);
    Result r = quennet("filter d.svg Quennet_JAN_CS3 -o out.svg", dir.path() / o.name);
    EXPECT_NE(r.status, 124) << "the run waited";
    EXPECT_NE(r.err.find("cannot read preferences file " + (dir.path() / o.name).string()),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(o.kind + ", not a regular file"), std::string::npos) << r.err;
    struct stat st;
    ASSERT_TRUE(statOf(dir.path() / o.name, st));
    EXPECT_TRUE(o.still(st));
  }
  if (zeroDevice(dir.path() / "zero")) {
    Result r = quennet("filter d.svg Quennet_JAN_CS3 -o out.svg", dir.path() / "zero");
    EXPECT_NE(r.status, 124) << "the run read on";
    EXPECT_NE(r.err.find("is larger than 1 MiB"), std::string::npos) << r.err;
    struct stat st;
    ASSERT_TRUE(statOf(dir.path() / "zero", st));
    EXPECT_TRUE(S_ISCHR(st.st_mode));
  }
}

// A run that fails writes no preferences, however it fails; the same run
// that succeeds does.
TEST_F(InputFiles, PreferencesAreWrittenOnlyByARunThatSucceeded) {
  document();
  const fs::path prefs = dir.path() / "prefs";
  ASSERT_EQ(quennet("filter d.svg Quennet_JAN_CS3 -o first.svg --dialog " +
                    quote("Magnification (%)=120;ok"))
                .status,
            0);
  const std::string before = slurp(prefs);
  ASSERT_NE(before.find("120"), std::string::npos) << before;
  file("fails.qs",
       "open d.svg\nselect all\nfilter Quennet_JAN_CS3 --dialog "
       "\"Magnification (%)=150;ok\"\nsave /nonexistent/x.svg\n");
  struct Case {
    std::string args;
    int status;
  } cases[] = {
      {"filter d.svg Quennet_JAN_CS3 -o /nonexistent/x.svg --dialog " +
           quote("Magnification (%)=150;ok"),
       2},
      {"--dialog " + quote("Magnification (%)=150;ok") +
           " filter d.svg Quennet_JAN_CS3 -o /nonexistent/x.svg",
       2},
      {"play d.svg Quennet_JAN_CS3 --select 1 -o /nonexistent/x.svg aa01=0 aa02=0 aa03=0 "
       "aa04=150 aa05=22.86 aa06=1 aa07=1 aa08=0 aa09=1 aa10=0 aa11=",
       2},
      {"script fails.qs", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Result r = quennet(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(slurp(prefs), before);
  }
  ASSERT_EQ(quennet("filter d.svg Quennet_JAN_CS3 -o second.svg --dialog " +
                    quote("Magnification (%)=150;ok"))
                .status,
            0);
  EXPECT_NE(slurp(prefs).find("150"), std::string::npos);
}

// Text that would reach the barcodes other than it was written is refused
// with its place, or, for a file that reads as UTF-8, named.
TEST_F(InputFiles, TextThatWouldBeAlteredIsRefusedOrNamed) {
  // A zero byte would end the memo there.
  file("nul.tsv", janLine("a") + janLine(std::string("a\0b", 3)));
  Result r = quennet("auto nul.tsv -o out.svg");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("Line 2 of the barcode information file: field 19 (the memo) holds a zero "
                       "byte (byte 2)"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir.path() / "out.svg"));

  // A file that reads as UTF-8 is said to be one, whether its text is also
  // Shift-JIS (made as asked) or not (refused).
  const std::string utf8 = janLine("\xE8\xA6\x8B\xE6\x9C\xAC", "\xE5\x8F\xB3");  // 見本, 右
  struct Utf8Case {
    const char* name;
    std::string bytes;
    int status;
    int line;  // the first to hold more than ASCII
  };
  const Utf8Case utf8Cases[] = {
      // 隕区悽 and 蜿ｳ in Shift-JIS.
      {"utf8.tsv", janLine("plain", "R") + utf8, 0, 2},
      // The byte-order mark is no Windows-31J.
      {"bom.tsv", "\xEF\xBB\xBF" + janLine("plain", "R") + utf8, 1, 1},
      {"crlf-bom.tsv", "\r\n\xEF\xBB\xBF" + utf8, 1, 2},
  };
  for (const Utf8Case& c : utf8Cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir.path() / "out.svg");
    file(c.name, c.bytes);
    r = quennet(std::string("auto ") + c.name + " -o out.svg");
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(std::string("note: ") + c.name + " reads as UTF-8 text (line " +
                         std::to_string(c.line) + " is the first to hold more than ASCII); " +
                         "information files are Windows-31J (Shift-JIS)"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("save it as Windows-31J"), std::string::npos) << r.err;
    EXPECT_EQ(fs::exists(dir.path() / "out.svg"), c.status == 0);
  }
  // Shift-JIS text is not taken for UTF-8.
  file("sjis.tsv", janLine("\x8C\xA9\x96\x7B"));
  r = quennet("auto sjis.tsv -o out.svg");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("UTF-8"), std::string::npos) << r.err;

  // A lone surrogate in a plain SVG's text is no character XML has: the
  // document is refused, naming the reference and where it is.
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"595\" height=\"842\">"
      "<text x=\"100\" y=\"100\">4901&#xD800;23456789</text></svg>";
  file("plain.svg", svg);
  r = quennet("filter plain.svg Quennet_JAN_CS3 -o plain-out.svg");
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("plain.svg: not a well-formed XML document: the character reference "
                       "&#xD800; names no character XML can hold at line 1, column 92"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir.path() / "plain-out.svg"));
}

// A field the tool would take as other text or another number than it holds
// is refused on every road that reads the file, with the same message:
// automatic generation as `auto` runs it, chosen from the Filter menu and
// played. The lines before it are made, and as the run fails nothing is
// written; before, the Filter menu and the play stored a byte-order mark in
// the memo of every part and took "0x64" as 100.
TEST_F(InputFiles, AFieldTheToolCannotTakeIsRefusedOnEveryRoad) {
  document();
  const std::string bom = "\xEF\xBB\xBF";
  auto withField = [](size_t field, const std::string& value) {
    std::string l = janLine("m");
    size_t start = 0;
    for (size_t f = 1; f < field; ++f) start = l.find('\t', start) + 1;
    return l.replace(start, l.find('\t', start) - start, value);
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::string said;
  };
  const std::string file1 = "Line 1 of the barcode information file: ";
  const std::string file2 = "Line 2 of the barcode information file: ";
  const std::string mark =
      "opens with a UTF-8 byte-order mark (the bytes 0xEF 0xBB 0xBF); barcode information files "
      "are Shift-JIS (Windows-31J) text and have no mark";
  const Case cases[] = {
      {"bom.tsv", bom + janLine("plain"), file1 + "field 1 (the kind) " + mark},
      {"bom-sjis.tsv", bom + janLine("\x8C\xA9\x96\x7B"), file1 + "field 1 (the kind) " + mark},
      {"bom-later.tsv", janLine("a") + bom + janLine("b"), file2 + "field 1 (the kind) " + mark},
      {"bom-memo.tsv", janLine("a") + janLine(bom + "memo"), file2 + "field 19 (the memo) " + mark},
      {"hex.tsv", withField(5, "0x64"),
       file1 + "field 5 (magnification) \"0x64\" is no decimal number (it is hexadecimal, read "
               "as 100); numbers in barcode information files are decimal, such as 100.0000"},
      {"nul.tsv", janLine(std::string("a\0b", 3)),
       file1 + "field 19 (the memo) holds a zero byte (byte 2), which would cut the field there"},
      {"byte.tsv", janLine("a\x80"),
       file1 + "field 19 (the memo) holds the byte 0x80 (byte 2), which is no character of "
               "Shift-JIS (Windows-31J)"},
      // A lead byte and a trail byte that the platform encoding leaves
      // without a character.
      {"pair.tsv", janLine("\x85\x40"),
       file1 + "field 19 (the memo) holds the bytes 0x85 0x40 (byte 1), which are no character "
               "of Shift-JIS (Windows-31J)"},
      {"lead.tsv", withField(18, "4901234567894\x81"),
       file1 + "field 18 (the data) ends with the lead byte 0x81 (byte 14), which is no "
               "character without its second byte"},
  };
  for (const Case& c : cases) {
    file(c.name, c.bytes);
    const std::string name = c.name;
    const std::string roads[] = {
        "auto " + name + " -o out.svg",
        "filter d.svg Quennet_BarAuto_CS3 -o out.svg --dialog " +
            quote("click 5;file " + name + ";ok"),
        "play d.svg Quennet_BarAuto_CS3 -o out.svg aa01=0 aa02=0 aa03=" + name +
            " aa05=0 aa06=0 aa07=. aa09=0 aa10=PDF形式 aa11=コード aa12=0",
    };
    for (const std::string& road : roads) {
      SCOPED_TRACE(road);
      const Result r = quennet(road);
      EXPECT_EQ(r.status, 1) << r.err;
      EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("DERR"), std::string::npos) << r.err;
      EXPECT_FALSE(fs::exists(dir.path() / "out.svg"));
    }
  }
}

// A number the C library would read but a decimal reading would not
// (hexadecimal, infinities, "nan") is refused before its line is made,
// naming the line and field, in every number field, used by the kind or
// not. What the documentation promises of decimal numbers still holds.
TEST_F(InputFiles, NumbersNotWrittenInDecimalAreRefusedWithLineAndField) {
  auto line = [](size_t field, const std::string& value) {
    std::string l = janLine("m");
    size_t start = 0;
    for (size_t f = 1; f < field; ++f) start = l.find('\t', start) + 1;
    return l.replace(start, l.find('\t', start) - start, value);
  };
  struct Case {
    size_t field;
    const char* value;
    const char* name;
    const char* why;
  };
  const Case refused[] = {
      {5, "0x64", "magnification", "it is hexadecimal, read as 100"},
      {4, " -0X1p3", "bar width reduction", "it is hexadecimal, read as -8"},
      {6, "nan", "bar height", "it is not a number"},
      {8, "-INFINITY", "bearer width", "it is infinite"},
      {2, "inf", "offset X", "it is infinite"},
      {13, "0x.8", "narrow width", "it is hexadecimal, read as 0.5"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.value);
    file("bad.tsv", janLine("first") + line(c.field, c.value));
    const Result r = quennet("auto bad.tsv -o out.svg");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(
        r.err.find("Line 2 of the barcode information file: field " + std::to_string(c.field) +
                   " (" + c.name + ") \"" + c.value + "\" is no decimal number (" + c.why + ")"),
        std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "out.svg"));
  }
  // Decimal numbers, with an exponent or followed by other text, and fields
  // with no number at all.
  file("good.tsv", line(5, "1e2") + line(4, "12.5abc") + line(12, "0x") + line(13, "") +
                       line(3, "-.5") + line(14, "x64"));
  const Result r = quennet("auto good.tsv -o out.svg");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir.path() / "out.svg"));
}

}  // namespace
