#include "AtomicFile.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/sysmacros.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "NativeFormat.h"
#include "TestSupport.h"

// Calls the writer makes that a test watches or makes go wrong. The test
// program's own definitions come before the C library's; each passes the
// call on to the kernel unless the calling thread asked otherwise.
namespace watched {
std::mutex lock;
std::vector<ino_t> syncedFolders;
thread_local bool writesTakeNothing = false;
thread_local std::function<void()> afterPwrite;
// Called once, just before the next write of more than a byte: what happens
// between the writer's last look and the write itself.
thread_local std::function<void()> beforeWrite;
}  // namespace watched

extern "C" int fsync(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    std::lock_guard<std::mutex> g(watched::lock);
    watched::syncedFolders.push_back(st.st_ino);
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  // A device that takes nothing and says nothing of why.
  if (watched::writesTakeNothing && fd > 2) return 0;
  if (fd > 2 && size > 1 && watched::beforeWrite) std::exchange(watched::beforeWrite, nullptr)();
  return ::syscall(SYS_write, fd, data, size);
}

extern "C" ssize_t pwrite(int fd, const void* data, size_t size, off_t at) {
  const ssize_t n = ::syscall(SYS_pwrite64, fd, data, size, at);
  if (watched::afterPwrite) watched::afterPwrite();
  return n;
}

namespace host {
namespace {

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("quennet-atomic-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    target = dir / "big.ai";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string contents() const {
    std::ifstream in(target, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  size_t entries() const { return std::distance(std::filesystem::directory_iterator(dir), {}); }

  // Tens of megabytes in pieces of uneven sizes, so that the file is handed
  // to the disk in several slices while it is being written.
  static std::string bigContent() {
    std::string s;
    s.reserve(21u << 20);
    for (unsigned i = 0; s.size() < (20u << 20); ++i)
      s.append(1 + (i * 7919u) % 70000u, static_cast<char>('a' + i % 26));
    return s;
  }

  std::filesystem::path dir, target;
};

// Runs `check` in a child process as a user who is not root (nobody, when the
// tests run as root) and returns what it found wrong, or "".
std::string asUser(const std::function<std::string()>& check) {
  constexpr uid_t kNobody = 65534;
  int found[2];
  if (::pipe(found) != 0) return "no pipe";
  pid_t child = ::fork();
  if (child < 0) return "no child";
  if (child == 0) {
    ::close(found[0]);
    std::string wrong;
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
         ::setresuid(kNobody, kNobody, kNobody) != 0))
      wrong = "cannot become nobody";
    else
      wrong = check();
    if (::write(found[1], wrong.data(), wrong.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(found[1]);
  std::string wrong;
  char buf[256];
  for (ssize_t n; (n = ::read(found[0], buf, sizeof buf)) > 0;) wrong.append(buf, n);
  ::close(found[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) wrong += " (the child failed)";
  return wrong;
}

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

ino_t inode(const std::filesystem::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Files written one after another with one flush at the end: each is whole
// once written, a file that replaces another still does so only complete,
// and a failed write leaves nothing behind.
TEST_F(AtomicFile, WritesWhoseFlushIsDeferredAreWholeOrNothing) {
  std::ofstream(target) << "old";
  {
    DeferredFlush together;
    writeFileAtomically(dir / "new.eps", "fresh");
    writeFileAtomically(target, "replaced");
    EXPECT_THROW(writeFileAtomically(dir / "failed.eps",
                                     [](std::FILE*) { throw std::runtime_error("no room"); }),
                 std::runtime_error);
    EXPECT_THROW(writeFileAtomically(target,
                                     [](std::FILE* f) {
                                       std::fputs("half", f);
                                       throw std::runtime_error("no room");
                                     }),
                 std::runtime_error);
  }
  EXPECT_EQ(flushDeferredWrites(), "");
  std::ifstream fresh(dir / "new.eps");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(fresh), {}), "fresh");
  EXPECT_EQ(contents(), "replaced");
  EXPECT_EQ(entries(), 2u);  // no temporary file, no failed file
  EXPECT_EQ(flushDeferredWrites(), "");
}

TEST_F(AtomicFile, ALargeFileWrittenInPiecesReadsBackWhole) {
  const std::string content = bigContent();
  writeFileAtomically(target, [&](std::FILE* f) {
    for (size_t at = 0, n = 1; at < content.size(); at += n, n = n * 3 % 100003 + 1) {
      n = std::min(n, content.size() - at);
      ASSERT_EQ(std::fwrite(content.data() + at, 1, n, f), n);
    }
  });
  EXPECT_TRUE(contents() == content);
  EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFile, ALargeWriteThatFailsHalfwayLeavesTheOldFile) {
  { std::ofstream(target) << "old"; }
  const std::string content = bigContent();
  EXPECT_THROW(writeFileAtomically(target,
                                   [&](std::FILE* f) {
                                     std::fwrite(content.data(), 1, content.size(), f);
                                     throw std::runtime_error("the writer gave up");
                                   }),
               std::runtime_error);
  EXPECT_EQ(contents(), "old");
  EXPECT_EQ(entries(), 1u);
}

// What the stream still holds when the writer gives up goes nowhere that
// matters, and nothing it needs has gone before it.
TEST_F(AtomicFile, AWriteThatFailsWithTextStillBufferedLeavesTheOldFile) {
  { std::ofstream(target) << "old"; }
  EXPECT_THROW(writeFileAtomically(target,
                                   [&](std::FILE* f) {
                                     std::fputs("a few bytes the stream keeps", f);
                                     throw std::runtime_error("the writer gave up");
                                   }),
               std::runtime_error);
  EXPECT_EQ(contents(), "old");
  EXPECT_EQ(entries(), 1u);
}

// While the content is written no other name shows in the folder: parallel
// runs writing beside each other cannot take or remove each other's file.
TEST_F(AtomicFile, NothingButTheTargetShowsInTheFolderWhileItIsWritten) {
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "over an existing file" : "a new file");
    if (existing) std::ofstream(target) << "old";
    writeFileAtomically(target, [&](std::FILE* f) {
      std::fputs("new", f);
      std::fflush(f);
      EXPECT_EQ(entries(), existing ? 1u : 0u);
    });
    EXPECT_EQ(contents(), "new");
    EXPECT_EQ(entries(), 1u);
  }
}

// A run killed half-way through leaves neither a temporary file nor a
// changed target.
TEST_F(AtomicFile, ARunKilledHalfWayLeavesNothingBehind) {
  std::ofstream(target) << "old";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    writeFileAtomically(target, [&](std::FILE* f) {
      const std::string block(1 << 20, 'x');
      for (int i = 0; i < 4; ++i) std::fwrite(block.data(), 1, block.size(), f);
      std::fflush(f);
      char c = 1;
      if (::write(ready[1], &c, 1) != 1) ::_exit(3);
      for (;;) ::pause();
    });
    ::_exit(2);
  }
  ::close(ready[1]);
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::close(ready[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(contents(), "old");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFile, AReplacedFileKeepsItsModeOwnerAndGroupAndALinkStaysALink) {
  std::ofstream(target) << "old";
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  // Only root may give a file away; as anyone else the owner stays the user.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(target.c_str(), 4321, 8765), 0);
  }
  const std::filesystem::path link = dir / "link.ai";
  std::filesystem::create_symlink("big.ai", link);

  writeFileAtomically(link, "through the link");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(contents(), "through the link");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
  }
  EXPECT_EQ(entries(), 2u);
}

// A FIFO, a device or /dev/stdout cannot be replaced: the content goes into
// it and it stays what it was.
TEST_F(AtomicFile, AFifoIsWrittenInPlaceAndStaysAFifo) {
  const std::filesystem::path fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] {
    std::ifstream in(fifo, std::ios::binary);
    received.assign(std::istreambuf_iterator<char>(in), {});
  });
  const std::string content = bigContent().substr(0, 3u << 20);
  writeFileAtomically(fifo, content);
  reader.join();
  EXPECT_TRUE(received == content);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFile, DevNullTakesTheContentAndStaysACharacterDevice) {
  const std::filesystem::path null = dir / "null";
  if (std::string why = testsupport::makeNullDevice(null); !why.empty()) GTEST_SKIP() << why;
  EXPECT_TRUE(Replacement(null).inPlace());
  writeFileAtomically(null, "nothing to keep");
  struct stat st {};
  ASSERT_EQ(::stat(null.c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_EQ(st.st_rdev, ::makedev(1, 3));
  EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFile, AFolderOrASocketIsRefusedAndLeftAsItWas) {
  const std::filesystem::path folder = dir / "folder", socketPath = dir / "socket";
  std::filesystem::create_directory(folder);
  std::ofstream(folder / "inside") << "kept";
  ASSERT_TRUE(testsupport::makeSocketFile(socketPath));
  struct Case {
    std::filesystem::path path;
    const char* says;
  };
  for (const Case& c : {Case{folder, "it is a folder"}, Case{socketPath, "it is a socket"}}) {
    SCOPED_TRACE(c.path);
    try {
      writeFileAtomically(c.path, "content");
      ADD_FAILURE() << "written";
    } catch (const WriteError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  EXPECT_TRUE(std::filesystem::is_socket(socketPath));
  EXPECT_EQ(entries(), 2u);
}

// Writing by a user without the right to keep them clears the set-user-ID
// and set-group-ID bits: the replacement gets its permissions once written.
TEST_F(AtomicFile, AReplacedFileKeepsItsSetUserAndSetGroupIdBits) {
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  for (mode_t mode : {02751, 04755, 06775}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(asUser([&]() -> std::string {
                std::ofstream(target) << "old";
                if (::chmod(target.c_str(), mode) != 0) return "cannot set the mode";
                writeFileAtomically(target, "new");
                struct stat st {};
                if (::stat(target.c_str(), &st) != 0) return "gone";
                if ((st.st_mode & 07777) != mode)
                  return "mode " + std::to_string(st.st_mode & 07777);
                return slurp(target) == "new" ? "" : "not written";
              }),
              "");
    std::filesystem::remove(target);
  }
}

// As the shell's `>`: a file the user may not write is refused, whatever the
// folder allows; one they may write is updated, even in a folder that does
// not let them replace it, and stays the same file with the same owner.
TEST_F(AtomicFile, WhoMayWriteAFileIsWhoMayWriteIntoItWithTheShell) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs a file of another user";
  struct Case {
    const char* what;
    mode_t folder, file;
    bool written;
  };
  for (const Case& c :
       {Case{"a file the user may not write, in a folder anyone may write", 0777, 0644, false},
        Case{"a file anyone may write, in a sticky folder", 01777, 0666, true},
        Case{"a file anyone may write, in a folder only root may write", 0755, 0666, true}}) {
    SCOPED_TRACE(c.what);
    std::ofstream(target) << "root's";
    ASSERT_EQ(::chmod(target.c_str(), c.file), 0);
    ASSERT_EQ(::chmod(dir.c_str(), c.folder), 0);
    const ino_t before = inode(target);
    EXPECT_EQ(asUser([&]() -> std::string {
                try {
                  writeFileAtomically(target, "nobody's");
                  return c.written ? "" : "written";
                } catch (const WriteError& e) {
                  if (c.written) return e.what();
                  return std::string(e.what()).find("Permission denied") == std::string::npos
                             ? e.what()
                             : "";
                }
              }),
              "");
    EXPECT_EQ(contents(), c.written ? "nobody's" : "root's");
    EXPECT_EQ(inode(target), before);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 07777, c.file);
    EXPECT_EQ(entries(), 1u);
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    std::filesystem::remove(target);
  }
}

// The temporary name is longer than the target's: a name as long as the file
// system takes is still written again and again.
TEST_F(AtomicFile, ANameAsLongAsTheFileSystemTakesCanBeRewritten) {
  const long most = ::pathconf(dir.c_str(), _PC_NAME_MAX);
  ASSERT_GT(most, 40);
  for (long length : {most - 40, most - 18, most - 17, most}) {
    SCOPED_TRACE(length);
    // Characters of three bytes, so that a cut may fall inside one.
    std::string name;
    while (static_cast<long>(name.size()) + 3 <= length) name += "\xE3\x81\x82";
    name.append(static_cast<size_t>(length) - name.size(), 'x');
    for (const char* content : {"first", "second", "third"})
      ASSERT_NO_THROW(writeFileAtomically(dir / name, content));
    EXPECT_EQ(slurp(dir / name), "third");
    EXPECT_EQ(entries(), 1u);
    std::filesystem::remove(dir / name);
  }
}

// A name for one of the program's descriptors is written through it, where
// the shell's redirection left it: after what went before, appending where
// it appends, and the file it leads to stays the same file.
TEST_F(AtomicFile, TheProgramsOwnDescriptorsAreWrittenThroughAsTheShellOpenedThem) {
  for (bool append : {true, false}) {
    SCOPED_TRACE(append ? "opened to append" : "opened to write");
    { std::ofstream(target) << "held before\n"; }
    const int fd = ::open(target.c_str(), O_WRONLY | (append ? O_APPEND : O_TRUNC));
    ASSERT_GE(fd, 0);
    const ino_t before = inode(target);
    std::string expected = append ? "held before\n" : "";
    ASSERT_EQ(::write(fd, "printed\n", 8), 8);
    expected += "printed\n";
    const std::string n = std::to_string(fd);
    std::filesystem::create_symlink("/proc/self/fd/" + n, dir / "link");
    for (const std::string& name :
         {"/dev/fd/" + n, "/proc/self/fd/" + n, "/proc/" + std::to_string(::getpid()) + "/fd/" + n,
          "/proc/self/fd/../fd/" + n, (dir / "link").string()}) {
      SCOPED_TRACE(name);
      writeFileAtomically(name, "through " + name + "\n");
      expected += "through " + name + "\n";
      EXPECT_EQ(contents(), expected);
      EXPECT_EQ(inode(target), before);
    }
    ::close(fd);
    std::filesystem::remove(dir / "link");
  }

  // A descriptor open only for reading, or none at all, is refused.
  const int reading = ::open(target.c_str(), O_RDONLY);
  ASSERT_GE(reading, 0);
  const int unused = ::dup(reading);
  ASSERT_GE(unused, 0);
  ::close(unused);
  const std::string before = contents();
  for (int fd : {reading, unused}) {
    SCOPED_TRACE(fd);
    EXPECT_THROW(writeFileAtomically("/dev/fd/" + std::to_string(fd), "lost"), WriteError);
  }
  ::close(reading);
  EXPECT_EQ(contents(), before);
}

// The writer knows only that its stream failed: the failure says which file
// and why.
TEST_F(AtomicFile, AWriterWhoseStreamFailsIsToldWhyWithTheFile) {
  const std::filesystem::path full = dir / "full";
  if (::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0)
    GTEST_SKIP() << "cannot make a device: " << std::strerror(errno);
  for (const std::filesystem::path& file : {full, target}) {
    SCOPED_TRACE(file);
    try {
      writeFileAtomically(file, [](std::FILE* f) {
        const std::string block(1 << 20, 'x');
        std::fwrite(block.data(), 1, block.size(), f);
        throw HostError(kHostIOErr, "the file cannot be written");
      });
      ADD_FAILURE() << "written";
    } catch (const WriteError& e) {
      if (file == full) {
        EXPECT_NE(std::string(e.what()).find(full.string() + ": No space left on device"),
                  std::string::npos)
            << e.what();
      } else {
        ADD_FAILURE() << "the stream had not failed: " << e.what();
      }
    } catch (const HostError& e) {
      EXPECT_NE(file, full) << e.what();
    }
  }
  EXPECT_FALSE(std::filesystem::exists(target));
}

// The umask belongs to the whole process: writing files in one thread never
// changes it under another, and a new file still gets what it allows.
TEST_F(AtomicFile, NewFilesTakeTheUmaskWithoutChangingIt) {
  auto umaskNow = [] {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("Umask:", 0) == 0) return std::stoul(line.substr(6), nullptr, 8);
    return 0777ul;
  };
  const mode_t before = ::umask(027);
  ASSERT_EQ(umaskNow(), 027u);
  std::atomic<bool> done{false};
  std::thread writer([&] {
    DeferredFlush together;
    for (int i = 0; i < 300; ++i) writeFileAtomically(dir / ("new" + std::to_string(i)), "x");
    done = true;
  });
  unsigned long seen = 027;
  while (!done && seen == 027) seen = umaskNow();
  writer.join();
  ::umask(before);
  EXPECT_EQ(flushDeferredWrites(), "");
  EXPECT_EQ(seen, 027u);
  struct stat st {};
  ASSERT_EQ(::stat((dir / "new0").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A descriptor the writer cannot use is refused without keeping the copy it
// made of it open.
TEST_F(AtomicFile, ARefusedDescriptorLeavesNothingOpen) {
  { std::ofstream(target) << "kept"; }
  const int reading = ::open(target.c_str(), O_RDONLY);
  const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(reading, 0);
  ASSERT_GE(folder, 0);
  auto open = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
  };
  const auto before = open();
  for (int fd : {reading, folder}) {
    SCOPED_TRACE(fd);
    for (int i = 0; i < 5; ++i)
      EXPECT_THROW(writeFileAtomically("/dev/fd/" + std::to_string(fd), "lost"), WriteError);
  }
  EXPECT_EQ(open(), before);
  ::close(reading);
  ::close(folder);
  EXPECT_EQ(contents(), "kept");
}

// The name a file is given is on the disk only with its folder: the folder
// is flushed before the file is reported written, new or replacing another.
TEST_F(AtomicFile, TheFolderIsFlushedOnceTheFileHasItsName) {
  const ino_t folder = inode(dir);
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "over an existing file" : "a new file");
    {
      std::lock_guard<std::mutex> g(watched::lock);
      watched::syncedFolders.clear();
    }
    writeFileAtomically(target, "content");
    std::lock_guard<std::mutex> g(watched::lock);
    EXPECT_NE(std::count(watched::syncedFolders.begin(), watched::syncedFolders.end(), folder), 0);
    EXPECT_EQ(contents(), "content");
  }
}

// A write that takes nothing sets no errno: the failure still says why, and
// never "Success".
TEST_F(AtomicFile, AWriteThatTakesNothingIsReportedWithAReason) {
  const std::string content(256u << 10, 'x');  // more than the stream holds
  std::string said;
  errno = 0;
  watched::writesTakeNothing = true;
  try {
    writeFileAtomically(target, content);
  } catch (const WriteError& e) {
    said = e.what();
  }
  watched::writesTakeNothing = false;
  EXPECT_NE(said.find(target.string()), std::string::npos) << said;
  EXPECT_EQ(said.find("Success"), std::string::npos) << said;
  EXPECT_NE(said.find(std::strerror(ENOSPC)), std::string::npos) << said;
  EXPECT_EQ(entries(), 0u);
}

// A stop while the content goes into a pipe or a FIFO, which take it as it
// comes: the run fails, naming the target and how many bytes went out (all
// the reader got), instead of ending with the signal and no word.
TEST_F(AtomicFile, AStopWhileWritingIntoAPipeSaysHowManyBytesWentOut) {
  const std::string part(size_t{200} << 10, 'x');  // more than the stream's buffer
  const std::filesystem::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    int signal;
    int partsBefore;  // written before the stop
    bool throughFifo;
  };
  for (const Case c : {Case{SIGTERM, 1, false}, Case{SIGINT, 2, true}, Case{SIGHUP, 1, true},
                       Case{SIGTERM, 0, false}}) {
    SCOPED_TRACE(std::string(::strsignal(c.signal)) + (c.throughFifo ? " fifo" : " pipe") +
                 " after " + std::to_string(c.partsBefore));
    int ends[2] = {-1, -1};
    std::filesystem::path name = fifo;
    if (!c.throughFifo) {
      ASSERT_EQ(::pipe(ends), 0);
      name = "/dev/fd/" + std::to_string(ends[1]);
    }
    std::string got;
    std::thread reader([&] {
      const int in = c.throughFifo ? ::open(fifo.c_str(), O_RDONLY) : ends[0];
      char buffer[65536];
      for (ssize_t n; (n = ::read(in, buffer, sizeof buffer)) > 0;) got.append(buffer, n);
      ::close(in);
    });
    std::string said = "written";
    try {
      writeFileAtomically(name, [&](std::FILE* f) {
        for (int i = 0; i < c.partsBefore; ++i) std::fwrite(part.data(), 1, part.size(), f);
        std::fflush(f);
        ::raise(c.signal);
        std::fwrite(part.data(), 1, part.size(), f);
      });
    } catch (const WriteError& e) {
      said = e.what();
    }
    if (!c.throughFifo) ::close(ends[1]);
    reader.join();
    EXPECT_EQ(got.size(), part.size() * c.partsBefore);
    const std::string stopped = std::string("the run was stopped (") +
                                (c.signal == SIGTERM  ? "SIGTERM"
                                 : c.signal == SIGINT ? "SIGINT"
                                                      : "SIGHUP") +
                                ")";
    EXPECT_NE(said.find("cannot write " + name.string() + ": " + stopped), std::string::npos)
        << said;
    if (c.partsBefore == 0)
      EXPECT_NE(said.find("before anything went out"), std::string::npos) << said;
    else
      EXPECT_NE(said.find(name.string() + " is incomplete: " + std::to_string(got.size()) +
                          " bytes went out"),
                std::string::npos)
          << said;
    struct sigaction now {};
    ::sigaction(c.signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "the signal is still caught";
    EXPECT_EQ(stopThatCutAFile(), c.signal) << "the stop is not passed on";
  }
}

// Runs `child` in a process of its own, which ends with the status it
// returns; gives its wait status, or kills it and gives -1 when it is still
// there once `ready` (looked at while it runs) and then `tries` more
// looks have passed. A stop the writer never sees hangs it: the test says so
// instead of hanging too.
int inChild(const std::function<int()>& child, const std::function<bool(pid_t)>& ready = {},
            const std::function<void(pid_t)>& then = {}) {
  const pid_t pid = ::fork();
  if (pid < 0) return -2;
  if (pid == 0) ::_exit(child());
  int status = 0;
  bool done = false, readied = !ready;
  for (int looks = 0; looks < 3000 && !done; ++looks) {
    done = ::waitpid(pid, &status, WNOHANG) == pid;
    if (!done && !readied && ready(pid)) {
      readied = true;
      looks = 0;
      if (then) then(pid);
    }
    if (!done) ::usleep(10000);
  }
  if (done) return status;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

// Whether the process catches the signal (a StopsNoted lives in it).
bool catches(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigCgt:", 0) == 0)
      return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
  return false;
}

// A stop that comes after the writer last looked for one and before its write
// into a pipe that has room for less than the write: the write must not wait
// for a reader who may never read again (a stalled pager) before the stop is
// seen.
TEST_F(AtomicFile, AStopJustBeforeAWriteIntoAFullPipeIsSeenAtOnce) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // Full but for one page, filled through a description of its own so that
  // the writer's stays blocking.
  const int filler =
      ::open(("/proc/self/fd/" + std::to_string(ends[1])).c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(filler, 0);
  const std::string page(4096, 'p');
  while (::write(filler, page.data(), page.size()) > 0) {
  }
  ::close(filler);
  char room[4096];
  ASSERT_EQ(::read(ends[0], room, sizeof room), 4096);
  const std::filesystem::path name = "/dev/fd/" + std::to_string(ends[1]);
  const int status = inChild([&] {
    watched::beforeWrite = [] { ::raise(SIGTERM); };
    try {
      writeFileAtomically(name, std::string(size_t{200} << 10, 'x'));
    } catch (const WriteError& e) {
      return std::string(e.what()).find("the run was stopped (SIGTERM)") != std::string::npos ? 0
                                                                                              : 1;
    }
    return 2;
  });
  ::close(ends[0]);
  ::close(ends[1]);
  ASSERT_NE(status, -1) << "the stop was not seen while the write waited for the pipe's reader";
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not told of the stop, 2: written whole";
}

// A FIFO nobody opens to read: the run waits for its reader, and a stop ends
// the wait, naming the FIFO, with nothing written.
TEST_F(AtomicFile, AStopWhileAFifoWaitsForItsReaderEndsTheWait) {
  const std::filesystem::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int status = inChild(
      [&] {
        try {
          writeFileAtomically(fifo, "content");
        } catch (const WriteError& e) {
          return std::string(e.what()).find("cannot write " + fifo.string() +
                                            ": the run was stopped (SIGTERM) before anything "
                                            "went out to it") != std::string::npos
                     ? 0
                     : 1;
        }
        return 2;
      },
      [](pid_t child) { return catches(child, SIGTERM); },
      [](pid_t child) { ::kill(child, SIGTERM); });
  ASSERT_NE(status, -1) << "the stop was not seen while the FIFO waited for its reader";
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not told of the stop, 2: written";
}

// Once the run has said what a stop cut, the process ends by that very
// signal, so that a shell around it stops too.
TEST_F(AtomicFile, AStopThatCutAFileEndsTheProcessByItsSignal) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    const int status = inChild([&] {
      int ends[2];
      if (::pipe(ends) != 0) return 10;
      try {
        writeFileAtomically("/dev/fd/" + std::to_string(ends[1]), [&](std::FILE* f) {
          std::fputs("part", f);
          std::fflush(f);
          ::raise(signal);
          std::fputs("rest", f);
        });
        return 11;
      } catch (const WriteError&) {
      }
      if (stopThatCutAFile() != signal) return 12;
      endByStop();
      return 13;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << (WIFEXITED(status) ? WEXITSTATUS(status) : status);
    EXPECT_EQ(WTERMSIG(status), signal);
  }
}

// A user's stop (kill, Ctrl-C, a closed terminal) while a file is updated in
// place: the run fails, saying which file is now incomplete; the file ends
// where its new content stops, and a later read fails naming it.
TEST_F(AtomicFile, AStopDuringAnUpdateInPlaceSaysWhichFileIsIncomplete) {
  // Plain SVG of a few megabytes: more than one slice of the copy.
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">\n";
  for (int i = 0; svg.size() < (3u << 20); ++i)
    svg += "<rect x=\"" + std::to_string(i % 90) + "\" y=\"1\" width=\"1\" height=\"1\"/>\n";
  svg += "</svg>\n";
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    { std::ofstream(target) << std::string(4u << 20, 'o'); }
    // A file this user may write in a folder that does not let them replace
    // it: as root, nobody's view of root's folder; as anyone else, their own
    // folder made read-only.
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    const ino_t before = inode(target);
    EXPECT_EQ(asUser([&]() -> std::string {
                watched::afterPwrite = [signal] { ::raise(signal); };
                std::string said;
                try {
                  writeFileAtomically(target, svg);
                  said = "written";
                } catch (const WriteError& e) {
                  said = e.what();
                }
                watched::afterPwrite = nullptr;
                if (said.find(target.string() + " is now incomplete") == std::string::npos)
                  return "not told which file is incomplete: " + said;
                if (stopThatCutAFile() != signal) return "the stop is not passed on";
                struct sigaction now {};
                ::sigaction(signal, nullptr, &now);
                if (now.sa_handler != SIG_DFL) return "the signal is still caught";
                return "";
              }),
              "");
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    EXPECT_EQ(inode(target), before);
    const std::string cut = contents();
    EXPECT_GT(cut.size(), 0u);
    EXPECT_LT(cut.size(), svg.size());
    EXPECT_TRUE(cut == svg.substr(0, cut.size())) << "new content runs on into the old";
    try {
      host::doc::readDocumentFile(target);
      ADD_FAILURE() << "read as whole";
    } catch (const HostError& e) {
      EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace host
