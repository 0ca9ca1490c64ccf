#include "AtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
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

}  // namespace
}  // namespace host::doc
