#include "AtomicFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <thread>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace host::doc {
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
  writeFileAtomically("/dev/null", "nothing to keep");
  struct stat st {};
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(AtomicFile, AFolderOrASocketIsRefusedAndLeftAsItWas) {
  const std::filesystem::path folder = dir / "folder", socketPath = dir / "socket";
  std::filesystem::create_directory(folder);
  std::ofstream(folder / "inside") << "kept";
  int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  ASSERT_LT(socketPath.string().size(), sizeof addr.sun_path);
  std::strcpy(addr.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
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
  ::close(s);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  EXPECT_TRUE(std::filesystem::is_socket(socketPath));
  EXPECT_EQ(entries(), 2u);
}

}  // namespace
}  // namespace host::doc
