// The files automatic generation saves, opened as a user opens them: each PDF
// in poppler, each EPS in Ghostscript, and every one must hold its whole
// barcode, so that it scans as exactly its line's data.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "AutoFixture.h"
#include "Decode.h"
#include "NativeFormat.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using autotest::joinLine;
using autotest::kLeft;
using autotest::kRight;

struct SavedLine {
  const char* name;
  std::vector<std::string> fields;
  std::vector<std::string> scanned;  // what the readers find, sorted
};

// Wide barcodes that a page-sized file cut: the DUC (whose cut left a
// plausible wrong number), a long Code 128 and the ISBN with its crop marks.
const SavedLine kLines[] = {
    {"DUC",
     {"DUC", "0.0000", "0.0000", "0.0000", "100.0000", "31.8000", "OFF", "4.8000", "OFF", "ON",
      "ON", "", "", "", kRight, "OFF", "OFF", "4901234567890", ""},
     {"49012345678904"}},
    {"CODE128",
     {"CODE128", "0.0000", "0.0000", "0.0000", "100.0000", "0.0000", "OFF", "0.0000", "ON", "ON",
      "ON", "0.2500", "", "", kRight, "OFF", "OFF", "QUENNET-2026-CODE128-LONG-DATA", ""},
     {"QUENNET-2026-CODE128-LONG-DATA"}},
    {"ISBN",
     {"ISBN", "0.0000", "0.0000", "0.0000", "100.0000", "11.0000", "OFF", "0.0000", "ON", "ON",
      "ON", "", "", "", kLeft, "OFF", "OFF", "978410-123456-192-0093-1500", ""},
     {"1920093015004", "9784101234564"}},
};

class AutoSavedFiles : public ::testing::TestWithParam<std::string> {
 protected:
  testsupport::TempDir dir;

  int quennet(const std::string& args) {
    return testsupport::runProgram(QUENNET_BINARY, dir.path(), args).status;
  }

  static std::vector<std::string> texts(const std::vector<testsupport::Decoded>& found) {
    std::vector<std::string> out;
    for (const auto& d : found) out.push_back(d.text);
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_P(AutoSavedFiles, EverySavedFileReadsCleanlyAndScansAsItsData) {
  const std::string format = GetParam();
  std::string info;
  for (const auto& l : kLines) info += joinLine(l.fields);
  std::ofstream(dir.path() / "info.tsv", std::ios::binary) << info;
  fs::create_directory(dir.path() / "saved");
  ASSERT_EQ(quennet("auto info.tsv --save saved --format " + format), 0)
      << testsupport::slurp(dir.path() / "stderr.txt");
  for (const auto& l : kLines) {
    SCOPED_TRACE(l.name);
    const fs::path file = dir.path() / "saved" / (l.fields[17] + "." + format);
    const fs::path png = dir.path() / (std::string(l.name) + "-" + format + ".png");
    ASSERT_TRUE(fs::exists(file));
    const std::string errors = format == "pdf" ? testsupport::rasterizePdf(file, png, 300)
                                               : testsupport::rasterizeEps(file, png, 300);
    EXPECT_EQ(errors, "");
    testsupport::addWhiteMargin(png, 60);
    EXPECT_EQ(texts(testsupport::zbarDecode(png)), l.scanned);
    EXPECT_EQ(texts(testsupport::zxingDecode(png)), l.scanned);
  }
}

// On the default A4 page the sample's barcodes pile up below its bottom
// edge: the document keeps them, and the run says how many the page cuts.
TEST_F(AutoSavedFiles, ARunThatLeavesArtOffThePageSaysHowMuch) {
  ASSERT_EQ(quennet("auto " + testsupport::shellQuote(QUENNET_SAMPLE_INFO) + " -o all.svg"), 0);
  const std::string said = testsupport::slurp(dir.path() / "stderr.txt");
  // The barcodes that reach below the page, counted from the document.
  auto doc = host::doc::readDocumentFile(dir.path() / "all.svg");
  size_t below = 0, all = 0;
  for (const auto& layer : doc->layers())
    for (const host::doc::Art* a = layer->root->first; a; a = a->next, ++all)
      if (doc->bounds(*a).bottom < 0) ++below;
  EXPECT_EQ(all, 16u);
  EXPECT_GE(below, 12u);
  const std::string count =
      std::to_string(below) + " objects lie wholly or partly outside the page";
  EXPECT_NE(said.find("auto: warning: " + count), std::string::npos) << said;
  ASSERT_EQ(quennet("export all.svg all.pdf"), 0);
  EXPECT_NE(testsupport::slurp(dir.path() / "stderr.txt").find("export: warning: " + count),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Formats, AutoSavedFiles, ::testing::Values("pdf", "eps"));

}  // namespace
