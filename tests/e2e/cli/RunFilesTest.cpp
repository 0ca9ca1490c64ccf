// The files a run reads beside the user's documents (its preferences, the
// plug-ins' own files) are never written over, and a run stopped while it
// writes into a pipe ends by the stop, as the program run by a user.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Document.h"
#include "Encoding.h"
#include "NativeFormat.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

using testsupport::slurp;
const auto& quote = testsupport::shellQuote;

class RunFiles : public ::testing::Test {
 protected:
  testsupport::TempDir dir;

  struct Result {
    int status;
    std::string err;
  };
  // The program in the test's folder with `plugins` (the build's by
  // default). The environment is the test's own: no preferences of the
  // user's are read, and `env` adds NAME=VALUE words. `prefs` empty: no
  // --prefs, the preferences file is the one the environment names.
  Result quennet(const std::vector<std::string>& args, const std::string& prefs = "p.prefs",
                 const std::string& env = "", const fs::path& plugins = {}) {
    const fs::path err = dir.path() / "stderr.txt";
    std::string cmd = "cd " + quote(dir.path().string()) +
                      " && env -u QUENNET_PREFS HOME=" + quote(dir.path().string()) +
                      " XDG_CONFIG_HOME=" + quote((dir.path() / "config").string()) + " " + env +
                      " " + quote(QUENNET_BINARY) + " --plugins " +
                      quote((plugins.empty() ? testsupport::pluginDir() : plugins).string());
    if (!prefs.empty()) cmd += " --prefs " + quote(prefs);
    for (const auto& a : args) cmd += " " + quote(a);
    cmd += " >/dev/null 2>" + quote(err.string());
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(err)};
  }
  // A document of one twelve-digit text, and the same converted.
  void documents() {
    ASSERT_EQ(quennet({"new", "d.svg", "--text", "100,700:490123456789"}).status, 0);
    ASSERT_EQ(quennet({"filter", "d.svg", "Quennet_JAN_CS3", "-o", "jan.svg"}).status, 0);
  }
};

// An output that is the run's preferences file, whichever way the file is
// named to the run and whichever command writes, is refused like any other
// input: status 2, the preferences left as they were, nothing written, and
// no later run finds a document where its preferences were. The same holds
// for a preferences file not made yet.
TEST_F(RunFiles, NoOutputIsThePreferencesFile) {
  documents();
  ASSERT_EQ(quennet({"info", "jan.svg", "s.tsv"}).status, 0);
  fs::create_directories(dir.path() / "config" / "quennet");
  fs::copy_file(dir.path() / "p.prefs", dir.path() / "config" / "quennet" / "preferences");
  const std::map<fs::path, std::string> prefs = {
      {"p.prefs", slurp(dir.path() / "p.prefs")},
      {"config/quennet/preferences", slurp(dir.path() / "config/quennet/preferences")}};
  ASSERT_NE(prefs.begin()->second.find("quennet-preferences 1"), std::string::npos);
  for (const char* link : {"plink.svg", "plink.pdf"})
    fs::create_symlink("p.prefs", dir.path() / link);
  fs::create_symlink("fresh.prefs", dir.path() / "dangling.svg");
  std::ofstream(dir.path() / "save.qs") << "open jan.svg\nsave plink.svg\n";
  const std::string jan[] = {"aa01=0", "aa02=0", "aa03=0", "aa04=150", "aa05=22.86", "aa06=1",
                             "aa07=1", "aa08=0", "aa09=1", "aa10=0",   "aa11="};

  const std::string same = "it is the same file as ";
  const std::string what = "the preferences file of this run, which it would overwrite";
  struct Case {
    const char* how;
    std::vector<std::string> args;
    std::string prefs;  // --prefs, or empty
    std::string env;
    std::string said;
  } cases[] = {
      {"--prefs",
       {"filter", "d.svg", "Quennet_JAN_CS3", "-o", "p.prefs"},
       "p.prefs",
       "",
       "cannot write p.prefs: it is " + what},
      {"QUENNET_PREFS",
       {"filter", "d.svg", "Quennet_JAN_CS3", "-o", "p.prefs"},
       "",
       "QUENNET_PREFS=p.prefs",
       "cannot write p.prefs: it is " + what},
      {"the configuration folder",
       {"filter", "d.svg", "Quennet_JAN_CS3", "-o", "config/quennet/preferences"},
       "",
       "",
       "cannot write config/quennet/preferences: " + same +
           (dir.path() / "config/quennet/preferences").string() + ", " + what},
      {"a link",
       {"filter", "d.svg", "Quennet_JAN_CS3", "-o", "plink.svg"},
       "p.prefs",
       "",
       "cannot write plink.svg: " + same + "p.prefs, " + what},
      {"info",
       {"info", "jan.svg", "p.prefs"},
       "p.prefs",
       "",
       "cannot write p.prefs: it is " + what},
      {"export", {"export", "jan.svg", "plink.pdf"}, "p.prefs", "", "cannot write plink.pdf"},
      {"new",
       {"new", "plink.svg", "--text", "100,700:490123456789"},
       "p.prefs",
       "",
       "cannot write plink.svg"},
      {"memo",
       {"memo", "jan.svg", "--set", "x", "-o", "p.prefs"},
       "p.prefs",
       "",
       "cannot write p.prefs"},
      {"play",
       {"play", "d.svg", "Quennet_JAN_CS3", "--select", "1", "-o", "p.prefs"},
       "p.prefs",
       "",
       "cannot write p.prefs"},
      {"auto", {"auto", "s.tsv", "-o", "p.prefs"}, "p.prefs", "", "cannot write p.prefs"},
      {"a script's save",
       {"script", "save.qs"},
       "p.prefs",
       "",
       "save.qs:2: cannot write plink.svg: " + same + "p.prefs, " + what},
      {"not made yet",
       {"filter", "d.svg", "Quennet_JAN_CS3", "-o", "fresh.prefs"},
       "fresh.prefs",
       "",
       "cannot write fresh.prefs: it is " + what},
      {"not made yet, through a link",
       {"filter", "d.svg", "Quennet_JAN_CS3", "-o", "dangling.svg"},
       "fresh.prefs",
       "",
       "cannot write dangling.svg: " + same + "fresh.prefs, " + what},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.how);
    if (c.args.front() == "play") c.args.insert(c.args.end(), std::begin(jan), std::end(jan));
    const Result r = quennet(c.args, c.prefs, c.env);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing was written"), std::string::npos) << r.err;
    for (const auto& [file, content] : prefs)
      EXPECT_TRUE(slurp(dir.path() / file) == content) << file << " was written";
    EXPECT_FALSE(fs::exists(dir.path() / "fresh.prefs"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "plink.svg"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling.svg"));
  }
  const Result later = quennet({"filter", "d.svg", "Quennet_JAN_CS3", "-o", "later.svg"});
  EXPECT_EQ(later.status, 0) << later.err;
  EXPECT_EQ(later.err.find("not a preferences file"), std::string::npos) << later.err;
}

// The plug-ins' own files (their modules, resources and fonts) are inputs of
// every run that loads them: one written over would fail every run after it.
// Each is refused, named for what it is, and left as it was.
TEST_F(RunFiles, NoOutputIsAFileOfThePlugins) {
  // A copy of the plug-in folder, the system font linked beside them kept a
  // link: no run here writes into the build's own.
  const fs::path plugins = dir.path() / "plugins";
  fs::copy(testsupport::pluginDir(), plugins,
           fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  const std::string font = (plugins / "fonts" / "QuennetOCRB.otf").string();
  const std::string resource = (plugins / "resources" / "Quennet_Memo_CS3.xml").string();
  const std::string module = (plugins / "Quennet_Memo_CS3.so").string();
  ASSERT_TRUE(fs::is_regular_file(font) && fs::is_regular_file(resource) &&
              fs::is_regular_file(module));
  fs::create_symlink(module, dir.path() / "module.svg");
  ASSERT_EQ(
      quennet({"new", "d.svg", "--text", "100,700:490123456789"}, "p.prefs", "", plugins).status,
      0);
  ASSERT_EQ(quennet({"filter", "d.svg", "Quennet_JAN_CS3", "-o", "jan.svg"}, "p.prefs", "", plugins)
                .status,
            0);
  std::map<std::string, std::string> before;
  for (const auto& f : {font, resource, module}) before[f] = slurp(f);

  struct Case {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {{"filter", "d.svg", "Quennet_JAN_CS3", "-o", font},
       "cannot write " + font + ": it is a plug-in's font this run reads"},
      {{"info", "jan.svg", resource},
       "cannot write " + resource + ": it is a plug-in's resource file this run reads"},
      {{"filter", "d.svg", "Quennet_JAN_CS3", "-o", "module.svg"},
       "cannot write module.svg: it is the same file as " + module +
           ", a plug-in's module this run reads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Result r = quennet(c.args, "p.prefs", "", plugins);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    for (const auto& [file, content] : before) EXPECT_TRUE(slurp(file) == content) << file;
  }
  const Result later =
      quennet({"filter", "d.svg", "Quennet_JAN_CS3", "-o", "later.svg"}, "p.prefs", "", plugins);
  EXPECT_EQ(later.status, 0) << later.err;
}

// Starts the program in the test's folder with standard output into `out`
// and standard error into stderr.txt.
pid_t start(const fs::path& folder, int out, const std::vector<std::string>& args) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int err = ::open((folder / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (err < 0 || ::chdir(folder.c_str()) != 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
    ::_exit(120);
  const std::string plugins = testsupport::pluginDir().string();
  const std::string prefs = (folder / "p.prefs").string();
  std::vector<const char*> argv = {QUENNET_BINARY, "--plugins", plugins.c_str(), "--prefs",
                                   prefs.c_str()};
  for (const auto& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  // As a shell starts a command: every stop at its default.
  for (int s : {SIGTERM, SIGINT, SIGHUP}) ::signal(s, SIG_DFL);
  ::execv(QUENNET_BINARY, const_cast<char* const*>(argv.data()));
  ::_exit(121);
}

// Whether the process catches the signal: it is writing where a stop is noted.
bool catches(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigCgt:", 0) == 0)
      return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
  return false;
}

// Sends the stop once the program notes stops, and gives its wait status;
// -1 when it never got there or never ended (it is then killed).
int stopped(pid_t pid, int signal) {
  int status = 0;
  bool sent = false;
  for (int looks = 0; looks < 6000; ++looks) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return sent ? status : -1;
    if (!sent && catches(pid, signal)) {
      ::kill(pid, signal);
      sent = true;
      looks = 0;
    }
    ::usleep(10000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

// A document of many texts: its SVG is more than a pipe holds.
void bigDocument(const fs::path& file) {
  host::doc::Document d;
  for (int i = 0; i < 2000; ++i) {
    auto& t = d.newPointText(kPlaceBelowAll, nullptr, kHorizontalTextOrientation,
                             {100.0f + i % 50, 100.0f + i / 50});
    *t.text->story = host::text::Story(host::text::utf8ToUtf16("490123456789"), {});
  }
  std::ofstream(file, std::ios::binary) << host::doc::writeNative(d);
}

// Stopped while its output waits in a pipe nobody reads (a stalled pager),
// the run says what went out and then dies of the very signal, so that a
// shell around it stops too.
TEST_F(RunFiles, AStopWhileWritingIntoAPipeEndsTheRunByTheSignalAfterSayingSo) {
  bigDocument(dir.path() / "big.svg");
  fs::create_symlink("/dev/stdout", dir.path() / "out.svg");
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    const std::string name = signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP";
    SCOPED_TRACE(name);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t pid = start(dir.path(), ends[1], {"export", "big.svg", "out.svg"});
    ::close(ends[1]);
    const int status = stopped(pid, signal);
    ::close(ends[0]);
    ASSERT_NE(status, -1) << "the stop was not seen";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
        << (WIFEXITED(status) ? "exited " + std::to_string(WEXITSTATUS(status)) : "") << " "
        << slurp(dir.path() / "stderr.txt");
    EXPECT_NE(slurp(dir.path() / "stderr.txt")
                  .find("cannot write out.svg: the run was stopped (" + name + ")"),
              std::string::npos)
        << slurp(dir.path() / "stderr.txt");
  }
}

// A FIFO nobody opens to read: the run waits for its reader, and a stop ends
// the wait at once, the run dying of it after saying that nothing went out.
TEST_F(RunFiles, AStopWhileAFifoWaitsForItsReaderEndsTheRunByTheSignal) {
  ASSERT_EQ(quennet({"new", "d.svg", "--text", "100,700:490123456789"}).status, 0);
  ASSERT_EQ(::mkfifo((dir.path() / "fifo.svg").c_str(), 0600), 0);
  const int out = ::open("/dev/null", O_WRONLY);
  const pid_t pid = start(dir.path(), out, {"export", "d.svg", "fifo.svg"});
  ::close(out);
  const int status = stopped(pid, SIGTERM);
  ASSERT_NE(status, -1) << "the stop was not seen while the FIFO waited for its reader";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
      << slurp(dir.path() / "stderr.txt");
  EXPECT_NE(slurp(dir.path() / "stderr.txt")
                .find("cannot write fifo.svg: the run was stopped (SIGTERM) before anything "
                      "went out to it"),
            std::string::npos)
      << slurp(dir.path() / "stderr.txt");
}

}  // namespace
