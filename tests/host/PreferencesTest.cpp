// Preferences as the plug-ins see them through "AI Preference Suite", and the
// file that carries them from one host session to the next.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AIPreference.h"
#include "AtomicFile.h"
#include "Host.h"
#include "Preferences.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quennet-prefs-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "sub" / "preferences";
  }
  void TearDown() override {
    host_.reset();
    fs::remove_all(dir_);
  }

  // A fresh host session on the test's file.
  const AIPreferenceSuite& session() {
    host_.reset();
    host::HostOptions o;
    o.prefsFile = file_;
    host_.emplace(o);
    const void* s = nullptr;
    EXPECT_EQ(host_->suites().acquire(kAIPreferenceSuite, kAIPreferenceSuiteVersion, &s), 0);
    return *static_cast<const AIPreferenceSuite*>(s);
  }

  int transcriptLines(const std::string& needle) {
    int n = 0;
    for (const auto& e : host_->transcript())
      for (const auto& l : e.lines)
        if (l.find(needle) != std::string::npos) ++n;
    return n;
  }

  void writeFile(const std::string& bytes) {
    fs::create_directories(file_.parent_path());
    std::ofstream(file_, std::ios::binary) << bytes;
  }

  std::string readFile() {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_, file_;
  std::optional<host::Host> host_;
};

// Shift-JIS "左" and "右", a quote, a backslash, a CR and a VT: bytes that a
// careless text format would mangle.
const char kAwkward[] = "\x8D\xB6\x89\x45 \"q\" \\ \r\x0B end";

TEST_F(PreferencesTest, EveryTypeSurvivesARestart) {
  {
    const AIPreferenceSuite& s = session();
    EXPECT_EQ(s.PutRealPreference("Dorv_Barcode_Jan", "iRealBX", -5.0), 0);
    EXPECT_EQ(s.PutRealPreference("Dorv_Barcode_Jan", "iRealHosei", 0.1), 0);
    EXPECT_EQ(s.PutRealPreference("Dorv_Barcode_Jan", "iRealNaN", std::nan("")), 0);
    EXPECT_EQ(s.PutRealPreference("Dorv_Barcode_Jan", "iRealTiny", 4.9406564584124654e-324), 0);
    EXPECT_EQ(s.PutBooleanPreference("Dorv_Barcode_Jan", "bBeara", 1), 0);
    EXPECT_EQ(s.PutBooleanPreference("Dorv_Barcode_Jan", "bTonbo", 0), 0);
    EXPECT_EQ(s.PutIntegerPreference("Dorv_Quennet_Memo_CS3", "kADM_DPDockCodeStr",
                                     std::numeric_limits<ASInt32>::min()),
              0);
    EXPECT_EQ(s.PutStringPreference("Dorv_Quennet_Memo_CS3", "kADM_DPDockGroupStr", kAwkward), 0);
    AIPoint p{-120, 7168};
    EXPECT_EQ(s.PutPointPreference("Dorv_Quennet_Memo_CS3", "kADM_DPLocationStr", &p), 0);
    // Names that are not plain words.
    EXPECT_EQ(s.PutIntegerPreference("odd [section] = \x8D\xB6", "key with spaces=", 42), 0);
    EXPECT_EQ(s.PutIntegerPreference(nullptr, "hostKey", 9), 0);
  }

  const AIPreferenceSuite& s = session();
  double d = 0;
  EXPECT_EQ(s.GetRealPreference("Dorv_Barcode_Jan", "iRealBX", &d), 0);
  EXPECT_EQ(d, -5.0);
  EXPECT_EQ(s.GetRealPreference("Dorv_Barcode_Jan", "iRealHosei", &d), 0);
  EXPECT_EQ(d, 0.1);  // exactly: the shortest form still reads back bit for bit
  EXPECT_EQ(s.GetRealPreference("Dorv_Barcode_Jan", "iRealNaN", &d), 0);
  EXPECT_TRUE(std::isnan(d));
  EXPECT_EQ(s.GetRealPreference("Dorv_Barcode_Jan", "iRealTiny", &d), 0);
  EXPECT_EQ(d, 4.9406564584124654e-324);
  ASBoolean b = 7;
  EXPECT_EQ(s.GetBooleanPreference("Dorv_Barcode_Jan", "bBeara", &b), 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(s.GetBooleanPreference("Dorv_Barcode_Jan", "bTonbo", &b), 0);
  EXPECT_EQ(b, 0);
  ASInt32 i = 0;
  EXPECT_EQ(s.GetIntegerPreference("Dorv_Quennet_Memo_CS3", "kADM_DPDockCodeStr", &i), 0);
  EXPECT_EQ(i, std::numeric_limits<ASInt32>::min());
  char text[64];
  EXPECT_EQ(s.GetStringPreference("Dorv_Quennet_Memo_CS3", "kADM_DPDockGroupStr", text, 64), 0);
  EXPECT_STREQ(text, kAwkward);
  AIPoint p{0, 0};
  EXPECT_EQ(s.GetPointPreference("Dorv_Quennet_Memo_CS3", "kADM_DPLocationStr", &p), 0);
  EXPECT_EQ(p.v, -120);
  EXPECT_EQ(p.h, 7168);
  EXPECT_EQ(s.GetIntegerPreference("odd [section] = \x8D\xB6", "key with spaces=", &i), 0);
  EXPECT_EQ(i, 42);
  EXPECT_EQ(s.GetIntegerPreference("", "hostKey", &i), 0);
  EXPECT_EQ(i, 9);
  EXPECT_EQ(transcriptLines("preferences"), 0);
}

TEST_F(PreferencesTest, MissingKeyOrOtherTypeLeavesTheCallersValue) {
  const AIPreferenceSuite& s = session();
  ASSERT_EQ(s.PutRealPreference("S", "real", 2.5), 0);
  ASSERT_EQ(s.PutBooleanPreference("S", "bool", 1), 0);
  ASSERT_EQ(s.PutStringPreference("S", "string", "abc"), 0);

  for (const char* key : {"missing", "real", "bool", "string"}) {
    SCOPED_TRACE(key);
    double d = -1.25;
    if (std::strcmp(key, "real") != 0) {
      EXPECT_EQ(s.GetRealPreference("S", key, &d), kHostNoSuchKeyErr);
      EXPECT_EQ(d, -1.25);
    }
    ASBoolean b = 0xAA;
    if (std::strcmp(key, "bool") != 0) {
      EXPECT_EQ(s.GetBooleanPreference("S", key, &b), kHostNoSuchKeyErr);
      EXPECT_EQ(b, 0xAA);
    }
    ASInt32 i = 7168;
    EXPECT_EQ(s.GetIntegerPreference("S", key, &i), kHostNoSuchKeyErr);
    EXPECT_EQ(i, 7168);
    char text[8] = "preset";
    if (std::strcmp(key, "string") != 0) {
      EXPECT_EQ(s.GetStringPreference("S", key, text, sizeof text), kHostNoSuchKeyErr);
      EXPECT_STREQ(text, "preset");
    }
    AIPoint p{3, 4};
    EXPECT_EQ(s.GetPointPreference("S", key, &p), kHostNoSuchKeyErr);
    EXPECT_EQ(p.v, 3);
    EXPECT_EQ(p.h, 4);
  }
  // Same key in another section is another key.
  double d = -1.25;
  EXPECT_EQ(s.GetRealPreference("T", "real", &d), kHostNoSuchKeyErr);
  EXPECT_EQ(d, -1.25);
}

TEST_F(PreferencesTest, StringIsCutToTheBuffer) {
  const AIPreferenceSuite& s = session();
  ASSERT_EQ(s.PutStringPreference("S", "k", "0123456789"), 0);
  char text[5];
  std::memset(text, 'x', sizeof text);
  EXPECT_EQ(s.GetStringPreference("S", "k", text, sizeof text), 0);
  EXPECT_STREQ(text, "0123");
  EXPECT_EQ(s.GetStringPreference("S", "k", text, 0), kHostBadParameterErr);
}

TEST_F(PreferencesTest, LaterPutReplacesValueAndType) {
  {
    const AIPreferenceSuite& s = session();
    ASSERT_EQ(s.PutRealPreference("S", "k", 1.0), 0);
    ASSERT_EQ(s.PutIntegerPreference("S", "k", 5), 0);
  }
  const AIPreferenceSuite& s = session();
  double d = 0;
  EXPECT_EQ(s.GetRealPreference("S", "k", &d), kHostNoSuchKeyErr);
  ASInt32 i = 0;
  EXPECT_EQ(s.GetIntegerPreference("S", "k", &i), 0);
  EXPECT_EQ(i, 5);
}

TEST_F(PreferencesTest, AValuePutAgainUnchangedIsNotWrittenAgain) {
  const AIPreferenceSuite& s = session();
  AIPoint p{3, 4};
  ASSERT_EQ(s.PutRealPreference("S", "r", 1.5), 0);
  ASSERT_EQ(s.PutPointPreference("S", "p", &p), 0);
  ASSERT_TRUE(fs::exists(file_));
  // The file gone, the same values put again leave it gone...
  fs::remove(file_);
  ASSERT_EQ(s.PutRealPreference("S", "r", 1.5), 0);
  ASSERT_EQ(s.PutPointPreference("S", "p", &p), 0);
  EXPECT_FALSE(fs::exists(file_));
  // ...and any change, a value of another type too, writes every value.
  struct Put {
    const char* what;
    std::function<ASErr()> put;
  } puts[] = {
      {"another real", [&] { return s.PutRealPreference("S", "r", 2.5); }},
      {"another point",
       [&] {
         AIPoint q{3, 5};
         return s.PutPointPreference("S", "p", &q);
       }},
      {"another type", [&] { return s.PutIntegerPreference("S", "r", 2); }},
  };
  for (const auto& c : puts) {
    fs::remove(file_);
    ASSERT_EQ(c.put(), 0) << c.what;
    EXPECT_TRUE(fs::exists(file_)) << c.what;
  }
}

TEST_F(PreferencesTest, DamagedFileIsReportedOnceAndReplacedOnTheNextWrite) {
  const std::string header = "quennet-preferences 1\n";
  const std::string cases[] = {
      header + "real k = 1\n",  // outside a section
      header + "[S]\nreal k = 1x\n",
      header + "[S]\nreal k = 1e999\n",
      header + "[S]\nbool k = 2\n",
      header + "[S]\nint k = 99999999999\n",
      header + "[S]\nstring k = \"unterminated\n",
      header + "[S]\nstring k = \"bad \\q escape\"\n",
      header + "[S]\nstring k = \"\\x4\"\n",
      header + "[S]\npoint k = 1\n",
      header + "[S]\ncolour k = 1\n",
      header + "[S]\nreal k = 1\nreal k = 2\n",
      header + "[S\nreal k = 1\n",
      header + "[S]\nreal k 1\n",
  };
  for (const auto& bytes : cases) {
    SCOPED_TRACE(bytes);
    writeFile(bytes);
    const AIPreferenceSuite& s = session();
    double d = 3.0;
    EXPECT_EQ(s.GetRealPreference("S", "k", &d), kHostNoSuchKeyErr);
    EXPECT_EQ(d, 3.0);
    EXPECT_EQ(s.GetRealPreference("S", "other", &d), kHostNoSuchKeyErr);
    EXPECT_EQ(transcriptLines("damaged"), 1);

    EXPECT_EQ(s.PutRealPreference("S", "k", 4.0), 0);
    std::ifstream kept(file_.string() + ".damaged", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), bytes)
        << "the damaged file is kept beside the new one";
    session();
    EXPECT_EQ(transcriptLines("damaged"), 0);
    EXPECT_EQ(host::Preferences::parse(readFile()).size(), 1u);
  }
}

// A damaged file reached through a link is set aside beside the file itself;
// the link stays a link, to the new preferences.
TEST_F(PreferencesTest, ADamagedFileBehindALinkIsSetAsideAndTheLinkKept) {
  const fs::path real = dir_ / "elsewhere" / "prefs";
  fs::create_directories(real.parent_path());
  const std::string damaged = "quennet-preferences 1\n[S]\nreal k = 1x\n";
  std::ofstream(real, std::ios::binary) << damaged;
  fs::create_directories(file_.parent_path());
  fs::create_symlink(real, file_);
  const AIPreferenceSuite& s = session();
  EXPECT_EQ(s.PutRealPreference("S", "k", 4.0), 0);
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(fs::read_symlink(file_), real);
  std::ifstream kept(real.string() + ".damaged", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), damaged);
  EXPECT_FALSE(fs::exists(file_.string() + ".damaged"));
  // Both messages name the file that was made.
  EXPECT_EQ(transcriptLines("kept as " + real.string() + ".damaged"), 2);
  EXPECT_EQ(transcriptLines(file_.string() + ".damaged"), 0);
  EXPECT_EQ(host::Preferences::parse(readFile()).size(), 1u);
}

// Held, values are kept for the session only: discarded, the file stays as
// it was for good; committed, they are written as put() alone would.
TEST_F(PreferencesTest, HeldValuesAreWrittenOnlyWhenCommitted) {
  writeFile("quennet-preferences 1\n[S]\nreal k = 1\n");
  const std::string before = readFile();
  {
    host::Preferences prefs(file_, [](const std::string& m) { ADD_FAILURE() << m; });
    prefs.hold();
    prefs.put("S", "k", 2.0);
    ASSERT_NE(prefs.find("S", "k"), nullptr);
    EXPECT_EQ(std::get<double>(*prefs.find("S", "k")), 2.0);
    EXPECT_EQ(readFile(), before);
    prefs.discard();
    prefs.put("S", "k", 3.0);
    EXPECT_EQ(readFile(), before);
  }
  host::Preferences prefs(file_, [](const std::string& m) { ADD_FAILURE() << m; });
  prefs.hold();
  prefs.put("S", "k", 2.0);
  prefs.put("S", "j", 5.0);
  EXPECT_EQ(readFile(), before);
  prefs.commit();
  host::Preferences::Store store = host::Preferences::parse(readFile());
  EXPECT_EQ(std::get<double>(store.at({"S", "k"})), 2.0);
  EXPECT_EQ(std::get<double>(store.at({"S", "j"})), 5.0);
  // No longer held: a later value goes straight to the file.
  prefs.put("S", "k", 7.0);
  EXPECT_EQ(std::get<double>(host::Preferences::parse(readFile()).at({"S", "k"})), 7.0);
}

// The reader takes at most 1 MiB: the writer never makes a file it would
// refuse, nor writes over one it could not read, and says that it did not.
TEST_F(PreferencesTest, PreferencesPastTheLimitAreNeverWritten) {
  // 20 bytes an entry, "real k0000001 = 1.5", so the file ends within 20
  // bytes of the limit and one more entry takes it past.
  std::string atLimit = "quennet-preferences 1\n[S]\n";
  for (int i = 0; atLimit.size() + 20 <= 1024 * 1024; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "real k%07d = 1.5\n", i);
    atLimit += line;
  }
  ASSERT_EQ(host::Preferences::format(host::Preferences::parse(atLimit)), atLimit);
  const std::string small = "quennet-preferences 1\n[S]\nreal k0000000 = 1.5\n";
  struct Case {
    const char* what;
    std::string before;     // at the start of the session
    std::string meanwhile;  // written by another run before the put ("": none)
    const char* says;
  };
  const Case cases[] = {
      {"a new value would take the file past the limit", atLimit, "", "more than the 1 MiB"},
      {"another run made the file too large", small, atLimit + std::string(100, '#'),
       "larger than 1 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(c.before);
    const AIPreferenceSuite& s = session();
    double d = 0;
    EXPECT_EQ(s.GetRealPreference("S", "k0000000", &d), 0);
    if (!c.meanwhile.empty()) writeFile(c.meanwhile);
    const std::string held = readFile();
    EXPECT_EQ(s.PutRealPreference("S", "new", 2.5), kHostIOErr);
    EXPECT_EQ(s.PutRealPreference("S", "other", 3.5), kHostIOErr);
    EXPECT_TRUE(readFile() == held) << "the file is left as it was";
    EXPECT_EQ(transcriptLines(c.says), 1);
    EXPECT_EQ(transcriptLines("cannot write preferences file"), 1);
    EXPECT_EQ(transcriptLines("starting with none"), 0) << "this session read the file";
    EXPECT_EQ(s.GetRealPreference("S", "new", &d), 0) << "kept for the session";
    EXPECT_EQ(d, 2.5);
    // The next session still reads what the file held.
    if (c.meanwhile.empty()) {
      const AIPreferenceSuite& next = session();
      EXPECT_EQ(next.GetRealPreference("S", "k0000001", &d), 0);
      EXPECT_EQ(transcriptLines("cannot read"), 0);
    }
  }
}

// A file that does not start as a preferences file (a document named by
// mistake, a later format) is no one's preferences to set aside: it is
// refused with a message and left exactly as it was.
TEST_F(PreferencesTest, AFileThatIsNoPreferencesFileIsRefusedAndLeftUntouched) {
  const std::string cases[] = {
      "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n",
      std::string("\x00\x01\xFF garbage", 11),
      "[S]\nreal k = 1\n",                         // no header
      "quennet-preferences 2\n[S]\nreal k = 1\n",  // a later format
      "\n# a comment\nnot the header\n",
      "# notes kept by hand\n# and nothing else\n",
  };
  for (const auto& bytes : cases) {
    SCOPED_TRACE(bytes);
    writeFile(bytes);
    const AIPreferenceSuite& s = session();
    double d = 3.0;
    EXPECT_EQ(s.GetRealPreference("S", "k", &d), kHostNoSuchKeyErr);
    EXPECT_EQ(transcriptLines("is not a preferences file"), 1);
    EXPECT_NE(s.PutRealPreference("S", "k", 4.0), 0);
    EXPECT_EQ(readFile(), bytes);
    EXPECT_FALSE(fs::exists(file_.string() + ".damaged"));
    EXPECT_EQ(std::distance(fs::directory_iterator(file_.parent_path()), {}), 1);
  }
}

// A null device as the preferences file: read as empty, written into, and
// still the device afterwards.
TEST_F(PreferencesTest, DevNullAsThePreferencesFileStaysTheDevice) {
  const fs::path null = dir_ / "null";
  if (std::string why = testsupport::makeNullDevice(null); !why.empty()) GTEST_SKIP() << why;
  host::Preferences prefs(null, [](const std::string& m) { ADD_FAILURE() << m; });
  EXPECT_NO_THROW(prefs.put("S", "k", 1.5));
  struct stat st {};
  ASSERT_EQ(::stat(null.c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_EQ(st.st_rdev, ::makedev(1, 3));
}

// Processes that write the same file at once (make -j, shell loops with &):
// each one's values survive the others' rewrites.
TEST_F(PreferencesTest, ParallelWritersKeepEachOthersValues) {
  constexpr int kWriters = 6, kKeys = 15;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int failures = 0;
      {
        host::Preferences prefs(file_, [](const std::string&) {});
        for (int k = 0; k < kKeys; ++k) {
          try {
            prefs.put("writer" + std::to_string(w), "k" + std::to_string(k), int32_t{k});
          } catch (...) {
            ++failures;
          }
        }
      }
      ::_exit(failures == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  host::Preferences::Store store = host::Preferences::parse(readFile());
  EXPECT_EQ(store.size(), static_cast<size_t>(kWriters * kKeys));
  // Names appended piece by piece: GCC 12 at -O3 warns falsely of an
  // overlapping copy (-Wrestrict, in its own char_traits.h) for "k" + string.
  auto named = [](std::string prefix, int n) { return prefix.append(std::to_string(n)); };
  for (int w = 0; w < kWriters; ++w)
    for (int k = 0; k < kKeys; ++k)
      EXPECT_EQ(store.count({named("writer", w), named("k", k)}), 1u) << w << "/" << k;
  std::vector<fs::path> entries(fs::directory_iterator(file_.parent_path()), {});
  EXPECT_EQ(entries.size(), 1u) << "no temporary or lock file left behind";
}

TEST_F(PreferencesTest, EmptyFileCommentsAndCarriageReturnsAreFine) {
  writeFile("");
  const AIPreferenceSuite& s1 = session();
  double d = 0;
  EXPECT_EQ(s1.GetRealPreference("S", "k", &d), kHostNoSuchKeyErr);
  EXPECT_EQ(transcriptLines("preferences"), 0);

  writeFile("# written by hand\r\nquennet-preferences 1\r\n\r\n[S]\r\n  real k = 2.5  \r\n");
  const AIPreferenceSuite& s2 = session();
  EXPECT_EQ(s2.GetRealPreference("S", "k", &d), 0);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(transcriptLines("preferences"), 0);
}

TEST_F(PreferencesTest, WriteLeavesNoTemporaryBehind) {
  const AIPreferenceSuite& s = session();
  for (int i = 0; i < 3; ++i) ASSERT_EQ(s.PutIntegerPreference("S", "k", i), 0);
  std::vector<fs::path> entries(fs::directory_iterator(file_.parent_path()), {});
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].filename(), "preferences");
}

TEST_F(PreferencesTest, UnwritableFileFailsThePutButKeepsTheValueForTheSession) {
  // The parent "folder" is a plain file: nothing can be created under it.
  std::ofstream(dir_ / "blocker") << "x";
  file_ = dir_ / "blocker" / "preferences";
  const AIPreferenceSuite& s = session();
  EXPECT_EQ(s.PutIntegerPreference("S", "k", 1), kHostIOErr);
  EXPECT_EQ(s.PutIntegerPreference("S", "k", 2), kHostIOErr);
  ASInt32 i = 0;
  EXPECT_EQ(s.GetIntegerPreference("S", "k", &i), 0);
  EXPECT_EQ(i, 2);
  EXPECT_EQ(transcriptLines("cannot write preferences"), 1);
}

// Held values that cannot be written: commit() throws, naming the file and
// the reason, and leaves the telling to its caller (the program warns).
TEST_F(PreferencesTest, ACommitThatCannotWriteThrowsNamingTheFileAndReportsNothing) {
  std::ofstream(dir_ / "blocker") << "x";
  const fs::path file = dir_ / "blocker" / "preferences";
  std::vector<std::string> reports;
  host::Preferences prefs(file, [&](const std::string& m) { reports.push_back(m); });
  prefs.hold();
  prefs.put("S", "k", 2.0);
  reports.clear();  // what reading said
  try {
    prefs.commit();
    ADD_FAILURE() << "committed";
  } catch (const host::HostError& e) {
    EXPECT_EQ(
        std::string(e.what()).rfind("cannot write preferences file " + file.string() + ": ", 0), 0u)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("Not a directory"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(PreferencesTest, FileChoiceFollowsOptionThenEnvironment) {
  struct Env {
    const char* name;
    std::optional<std::string> saved;
    explicit Env(const char* n) : name(n) {
      if (const char* v = std::getenv(n)) saved = v;
    }
    ~Env() {
      if (saved)
        ::setenv(name, saved->c_str(), 1);
      else
        ::unsetenv(name);
    }
  } prefs("QUENNET_PREFS"), xdg("XDG_CONFIG_HOME"), home("HOME");

  ::setenv("HOME", "/home/u", 1);
  ::unsetenv("QUENNET_PREFS");
  ::unsetenv("XDG_CONFIG_HOME");
  using host::Preferences;
  EXPECT_EQ(Preferences::defaultFile({}), fs::path("/home/u/.config/quennet/preferences"));
  ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  EXPECT_EQ(Preferences::defaultFile({}), fs::path("/home/u/.config/quennet/preferences"));
  ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
  EXPECT_EQ(Preferences::defaultFile({}), fs::path("/xdg/quennet/preferences"));
  ::setenv("QUENNET_PREFS", "/env/prefs", 1);
  EXPECT_EQ(Preferences::defaultFile({}), fs::path("/env/prefs"));
  EXPECT_EQ(Preferences::defaultFile("/option/prefs"), fs::path("/option/prefs"));
}

TEST_F(PreferencesTest, NullArgumentsAreRefused) {
  const AIPreferenceSuite& s = session();
  EXPECT_EQ(s.PutRealPreference("S", nullptr, 1.0), kHostBadParameterErr);
  EXPECT_EQ(s.PutStringPreference("S", "k", nullptr), kHostBadParameterErr);
  EXPECT_EQ(s.PutPointPreference("S", "k", nullptr), kHostBadParameterErr);
  EXPECT_EQ(s.GetRealPreference("S", "k", nullptr), kHostBadParameterErr);
  EXPECT_EQ(s.GetStringPreference("S", "k", nullptr, 64), kHostBadParameterErr);
}

}  // namespace
