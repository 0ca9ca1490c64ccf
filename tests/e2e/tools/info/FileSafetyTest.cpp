// What `quennet` does to the files it writes when runs share a folder, when
// the target is not a plain file, when a path is odd, and when the
// preferences file named is something else: information output and automatic
// generation run as a user runs them, as separate processes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <thread>

#include "AtomicFile.h"
#include "Documents.h"
#include "FilterFixture.h"
#include "InfoLines.h"

namespace fs = std::filesystem;
using infotest::slurp;

namespace {

constexpr const char* kNative = "Adobe Illustrator Any Format Writer";

class FileSafety : public testsupport::FilterFixture {
 protected:
  fs::path docA, docB;
  std::string linesA, linesB;  // what `quennet info` writes for each, byte for byte

  void SetUp() override {
    start({"Quennet_JAN_CS3"});
    docA = makeDocument("a.svg", {"490123456789", "453140010000", "490000000001"});
    docB = makeDocument("b.svg", {"912345678904", "400638133393"});
    ASSERT_EQ(quennet({"info", docA.string(), "refA.tsv"}), 0) << said();
    ASSERT_EQ(quennet({"info", docB.string(), "refB.tsv"}), 0) << said();
    linesA = slurp(dir.path() / "refA.tsv");
    linesB = slurp(dir.path() / "refB.tsv");
    ASSERT_EQ(infotest::readInfo(linesA).lines.size(), 3u);
    ASSERT_EQ(infotest::readInfo(linesB).lines.size(), 2u);
    fs::remove(dir.path() / "refA.tsv");
    fs::remove(dir.path() / "refB.tsv");
  }

  // A document of JAN barcodes, checked against the lines its groups make.
  fs::path makeDocument(const std::string& name, const std::vector<std::string>& numbers) {
    start({"Quennet_JAN_CS3"});
    float y = 750;
    for (const auto& n : numbers) text(100, y -= 120, n, host::text::Justification::Left, true);
    EXPECT_EQ(run("Quennet_JAN_CS3", "ok"), kNoErr);
    fs::path file = dir.path() / name;
    host->documents().write(file, kNative, false);
    return file;
  }

  // Starts quennet in the test's folder with its own preferences; standard
  // error goes to `err`, standard output to `out` (a descriptor, or none).
  pid_t spawn(const std::vector<std::string>& args, const fs::path& err, int out = -1,
              const fs::path& prefs = {}) {
    std::vector<std::string> argv = {QUENNET_BINARY, "--prefs",
                                     (prefs.empty() ? dir.path() / "prefs" : prefs).string()};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
    int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int o = out >= 0 ? out : ::open("/dev/null", O_WRONLY);
    if (e < 0 || o < 0 || ::dup2(e, 2) < 0 || ::dup2(o, 1) < 0) ::_exit(126);
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    ::execv(raw[0], raw.data());
    ::_exit(127);
  }
  static int wait(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int quennet(const std::vector<std::string>& args, const fs::path& prefs = {}) {
    return wait(spawn(args, dir.path() / "stderr.txt", -1, prefs));
  }
  std::string said() { return slurp(dir.path() / "stderr.txt"); }

  std::set<std::string> entries() {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.insert(e.path().filename());
    return names;
  }
};

// Two runs at once into one folder, again and again: each exits 0 with its
// own document's lines, byte for byte, and nothing else is left behind. A
// user's own file with the name the tool once used for its work stays.
TEST_F(FileSafety, ParallelInformationOutputIntoOneFolderGivesEachRunItsOwnFile) {
  const fs::path outA = dir.path() / "outA.tsv", outB = dir.path() / "outB.tsv";
  const fs::path own = dir.path() / ".Quennet_OutInfo.part";
  std::ofstream(own) << "the user's own file";
  const std::set<std::string> before = entries();
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove(outA);
    fs::remove(outB);
    pid_t a = spawn({"info", docA.string(), "outA.tsv"}, dir.path() / "errA.txt");
    pid_t b = spawn({"info", docB.string(), "outB.tsv"}, dir.path() / "errB.txt");
    EXPECT_EQ(wait(a), 0) << slurp(dir.path() / "errA.txt");
    EXPECT_EQ(wait(b), 0) << slurp(dir.path() / "errB.txt");
    EXPECT_TRUE(slurp(outA) == linesA);
    EXPECT_TRUE(slurp(outB) == linesB);
    std::set<std::string> expected = before;
    expected.insert({"outA.tsv", "outB.tsv", "errA.txt", "errB.txt"});
    EXPECT_EQ(entries(), expected);
    if (HasFailure()) break;
  }
  EXPECT_EQ(slurp(own), "the user's own file");

  // That name is a name like any other.
  ASSERT_EQ(quennet({"info", docA.string(), own.filename().string()}), 0) << said();
  EXPECT_TRUE(slurp(own) == linesA);
}

// A FIFO or /dev/stdout on a pipe takes the lines and stays what it is; so
// does /dev/null. A folder or a socket is refused with a message saying what
// it is, and stays as it was.
TEST_F(FileSafety, TargetsThatAreNotPlainFilesAreWrittenInPlaceOrRefused) {
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = slurp(fifo); });
  EXPECT_EQ(quennet({"info", docA.string(), fifo.string()}), 0) << said();
  reader.join();
  EXPECT_TRUE(received == linesA);
  EXPECT_TRUE(fs::is_fifo(fifo));

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  pid_t p = spawn({"info", docA.string(), "/dev/stdout"}, dir.path() / "stderr.txt", pipeFds[1]);
  ::close(pipeFds[1]);
  std::string piped;
  char buf[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) piped.append(buf, n);
  ::close(pipeFds[0]);
  EXPECT_EQ(wait(p), 0) << said();
  EXPECT_TRUE(piped == linesA);

  const fs::path null = dir.path() / "null";
  if (std::string why = testsupport::makeNullDevice(null); why.empty()) {
    EXPECT_EQ(quennet({"info", docA.string(), null.string()}), 0) << said();
    struct stat st {};
    ASSERT_EQ(::stat(null.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(st.st_rdev, ::makedev(1, 3));
  } else {
    std::cerr << "not tried with a null device: " << why << "\n";
  }

  const fs::path folder = dir.path() / "folder", socketPath = dir.path() / "socket";
  fs::create_directory(folder);
  ASSERT_TRUE(testsupport::makeSocketFile(socketPath));
  for (auto [target, says] :
       {std::pair{folder, "it is a folder"}, std::pair{socketPath, "it is a socket"}}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(quennet({"info", docA.string(), target.string()}), 2);
    EXPECT_NE(said().find(says), std::string::npos) << said();
  }
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_TRUE(fs::is_socket(socketPath));
}

// The rule documents follow: mode, owner and group stay, a link is written
// through and stays a link.
TEST_F(FileSafety, InformationOutputKeepsTheAttributesOfTheFileItReplaces) {
  const fs::path file = dir.path() / "private.tsv", link = dir.path() / "link.tsv";
  std::ofstream(file) << "old lines\r";
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(file.c_str(), 4321, 8765), 0);
  }
  fs::create_symlink("private.tsv", link);

  ASSERT_EQ(quennet({"info", docA.string(), link.string()}), 0) << said();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(slurp(file) == linesA);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  if (root) {
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
  }
}

// Any name a file system holds is the name written: blanks at either end,
// quotes, and the characters of the dialog answers' own syntax.
TEST_F(FileSafety, InformationOutputWritesExactlyThePathGiven) {
  std::ofstream(dir.path() / "notes.tsv") << "keep\r";
  for (const std::string name : {" notes.tsv", "notes.tsv ", "a;b.tsv", "say \"hi\".tsv",
                                 "p;click 7;click 8;folder X;click 16", "ok;cancel"}) {
    SCOPED_TRACE("[" + name + "]");
    ASSERT_EQ(quennet({"info", docA.string(), (dir.path() / name).string()}), 0) << said();
    EXPECT_TRUE(slurp(dir.path() / name) == linesA);
  }
  EXPECT_EQ(slurp(dir.path() / "notes.tsv"), "keep\r");
  EXPECT_FALSE(fs::exists(dir.path() / "X"));
}

// The information file and the folder of `auto` reach its dialog as they
// are: a name that reads like dialog answers answers nothing.
TEST_F(FileSafety, AutomaticGenerationTakesItsPathsExactly) {
  const std::string infoName = "p;click 7;click 8;folder X;click 16";
  std::ofstream(dir.path() / infoName, std::ios::binary) << linesA;
  std::ofstream(dir.path() / " info.tsv ", std::ios::binary) << linesB;
  ASSERT_EQ(quennet({"auto", infoName, "-o", "piled.svg"}), 0) << said();
  EXPECT_FALSE(fs::exists(dir.path() / "X"));
  ASSERT_EQ(quennet({"info", "piled.svg", "piled.tsv"}), 0) << said();
  EXPECT_EQ(infotest::readInfo(slurp(dir.path() / "piled.tsv")).lines.size(), 3u);

  const std::string folder = "saved; \"x\" ";
  fs::create_directory(dir.path() / folder);
  ASSERT_EQ(quennet({"auto", " info.tsv ", "--save", folder, "--format", "pdf"}), 0) << said();
  std::set<std::string> saved;
  for (const auto& e : fs::directory_iterator(dir.path() / folder))
    saved.insert(e.path().filename());
  EXPECT_EQ(saved, (std::set<std::string>{"912345678904.pdf", "400638133393.pdf"}));
}

// A document named as the preferences file by mistake is no preferences file:
// the run says so and the document stays exactly as it was, not set aside.
TEST_F(FileSafety, ADocumentNamedAsThePreferencesFileIsLeftUntouched) {
  const std::string before = slurp(docB);
  quennet({"filter", docA.string(), "Quennet_JAN_CS3", "-o", "out.svg"}, docB);
  EXPECT_NE(said().find("is not a preferences file"), std::string::npos) << said();
  EXPECT_TRUE(slurp(docB) == before);
  EXPECT_FALSE(fs::exists(docB.string() + ".damaged"));
}

// A name for the program's own output is written through the descriptor the
// shell gave it: `>>` appends, and what the program prints on that stream
// stays with it, in order. The file itself is never replaced.
TEST_F(FileSafety, OutputNamedByTheProgramsOwnStreamsGoesThroughThem) {
  const fs::path log = dir.path() / "log.txt";
  for (const std::string name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
    SCOPED_TRACE(name);
    std::ofstream(log) << "kept\n";
    struct stat before {};
    ASSERT_EQ(::stat(log.c_str(), &before), 0);
    int out = ::open(log.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(out, 0);
    pid_t p = spawn({"info", docA.string(), name}, dir.path() / "stderr.txt", out);
    ::close(out);
    EXPECT_EQ(wait(p), 0) << said();
    EXPECT_TRUE(slurp(log) == "kept\n" + linesA) << slurp(log);
    struct stat after {};
    ASSERT_EQ(::stat(log.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
  }

  // The standard error the host writes its messages to.
  const fs::path err = dir.path() / "err.txt";
  EXPECT_EQ(wait(spawn({"info", docA.string(), "/dev/stderr"}, err)), 0) << slurp(err);
  EXPECT_NE(slurp(err).find(linesA), std::string::npos) << slurp(err);

  // The memo palette, printed after the document is written.
  int out = ::open(log.c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(out, 0);
  pid_t p = spawn({"memo", docA.string(), "--set", "Lot 7", "-o", "/dev/stdout"},
                  dir.path() / "stderr.txt", out);
  ::close(out);
  EXPECT_EQ(wait(p), 0) << said();
  const std::string both = slurp(log);
  EXPECT_EQ(both.rfind("<?xml", 0), 0u) << both.substr(0, 200);
  const size_t end = both.find("</svg>");
  ASSERT_NE(end, std::string::npos);
  EXPECT_NE(both.find("Lot 7", end), std::string::npos) << both.substr(end);
}

// An empty name (a script's unset variable) is a command line the program
// cannot take, not "no name": the document it read stays as it was.
TEST_F(FileSafety, AnEmptyOutputNameIsRefusedAndWritesNothing) {
  const std::string before = slurp(docA);
  std::ofstream(dir.path() / "info.tsv", std::ios::binary) << linesB;
  fs::create_directory(dir.path() / "saved");
  std::set<std::string> files = entries();
  files.erase("stderr.txt");
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const char* empty = "--output: an empty name names no file";
  for (const Case& c : std::vector<Case>{
           {{"filter", docA.string(), "Quennet_JAN_CS3", "-o", ""}, empty},
           {{"play", docA.string(), "Quennet_JAN_CS3", "-o", ""}, empty},
           {{"memo", docA.string(), "--set", "x", "-o", ""}, empty},
           {{"memo", docA.string(), "--set", "x", "--output="}, "--output"},
           {{"auto", "info.tsv", docA.string(), "-o", ""}, empty},
           {{"auto", "info.tsv", docA.string(), "--save", ""}, "--save: an empty name"},
           {{"info", docA.string(), ""}, "OUT: an empty name"},
           {{"export", docA.string(), ""}, "OUT: an empty name"},
           {{"new", ""}, "OUT: an empty name"}}) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    EXPECT_EQ(quennet(c.args), 64) << said();
    EXPECT_NE(said().find(c.says), std::string::npos) << said();
    EXPECT_TRUE(slurp(docA) == before);
    std::set<std::string> now = entries();
    now.erase("stderr.txt");
    EXPECT_EQ(now, files);
  }
}

// A file that cannot be written is named with the reason, whatever the
// format; automatic generation also says which line's file it was.
TEST_F(FileSafety, AFileThatCannotBeWrittenIsNamedWithTheReasonAndTheLine) {
  auto fullDevice = [](const fs::path& at) {
    return ::mknod(at.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0;
  };
  if (!fullDevice(dir.path() / "probe")) GTEST_SKIP() << "cannot make a device";
  for (const std::string ext : {"svg", "pdf", "eps"}) {
    SCOPED_TRACE(ext);
    const fs::path full = dir.path() / ("full." + ext);
    ASSERT_TRUE(fullDevice(full));
    EXPECT_EQ(quennet({"export", docA.string(), full.filename().string()}), 2) << said();
    EXPECT_NE(said().find("full." + ext + ": No space left on device"), std::string::npos)
        << said();
  }

  std::ofstream(dir.path() / "info.tsv", std::ios::binary) << linesB;
  const auto lines = infotest::readInfo(linesB).lines;
  ASSERT_EQ(lines.size(), 2u);
  const std::string first = lines[0][kInfoInput], second = lines[1][kInfoInput];
  struct Case {
    const char* what;
    std::function<bool(const fs::path&)> block;
    const char* says;
  };
  for (const Case& c :
       {Case{"a full disk", fullDevice, "No space left on device"},
        Case{"a folder in the file's place",
             [](const fs::path& at) { return fs::create_directory(at); }, "it is a folder"}}) {
    SCOPED_TRACE(c.what);
    const fs::path saved = dir.path() / "saved";
    fs::remove_all(saved);
    fs::create_directory(saved);
    ASSERT_TRUE(c.block(saved / (second + ".eps")));
    EXPECT_EQ(quennet({"auto", "info.tsv", "--save", "saved", "--format", "eps"}), 2) << said();
    const std::string line =
        "line 2 of info.tsv: cannot write " + (saved / (second + ".eps")).string();
    EXPECT_NE(said().find(line), std::string::npos) << said();
    EXPECT_NE(said().find(c.says), std::string::npos) << said();
    EXPECT_TRUE(fs::is_regular_file(saved / (first + ".eps")));
  }

  // A folder whose name has no platform form cannot be handed to the
  // plug-in: the host refuses it, as any name it cannot give, before the
  // plug-in runs.
  fs::create_directory(dir.path() / "sav\u20ACd");
  EXPECT_EQ(quennet({"auto", "info.tsv", "--save", "sav\u20ACd"}), 2) << said();
  EXPECT_TRUE(fs::is_empty(dir.path() / "sav\u20ACd"));
  EXPECT_NE(said().find("\"sav\u20ACd\": "), std::string::npos) << said();
  EXPECT_NE(said().find("U+20AC"), std::string::npos) << said();
}

}  // namespace
