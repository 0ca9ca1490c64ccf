// PDF and EPS opened as a user opens them, poppler and Ghostscript, against
// the PNG of the same page: every text in OCR-B (digit lines, the ISBN text
// block, the human-readable line under narrow/wide bars) and in IPAGothic
// (information lines) must show as it does there, with nothing said wrong.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "Decode.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::shellQuote;

struct Printed {
  const char* plugin;
  const char* text;
  const char* digits;  // the digits its human-readable line shows first
  const char* copied;  // what copying its lines gives, white space made single
};

// The JAN family's lines carry placeholders at the guard bars (U+FF62,
// U+FF66) that show as blanks and copy as spaces; the ISBN's price line and
// Code 128 data holding 0x5C show the yen sign.
const Printed kPrinted[] = {
    {"Quennet_JAN_CS3", "490123456789", "4901234567894", "4 901234 567894"},
    {"Quennet_JAN_OCR_CS3", "453140010000", "4531400100008", "T4531400100008"},
    {"Quennet_JAN_S_CS3", "4901234", "49012347", "4901 2347"},
    {"Quennet_UPC-A_CS3", "03600029145", "03600029145", "0 36000 29145"},
    {"Quennet_ISBN_CS3", "978410-123456-192-0093-1500", "9784101234564",
     "ISBN978-4-10-123456-4 9784101234564 C0093 \u00A51500E 1920093015004"},
    {"Quennet_CODE39_CS3", "QUENNET-39", "39", "*QUENNET-39*"},
    {"Quennet_CODE128_CS3", "A\\B", "", "A\u00A5B"},
};

void PrintTo(const Printed& p, std::ostream* os) { *os << p.plugin << " \"" << p.text << '"'; }

class PrintedOutput : public ::testing::TestWithParam<Printed> {
 protected:
  testsupport::TempDir dir;

  std::string run(const std::string& args) {
    const testsupport::ProgramRun r = testsupport::runProgram(QUENNET_BINARY, dir.path(), args);
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    return r.err;
  }
  std::string output(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[4096];
      while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
      pclose(p);
    }
    return out;
  }
};

TEST_P(PrintedOutput, PdfAndEpsShowWhatThePngShows) {
  const Printed& c = GetParam();
  run("new doc.svg --text 150,600:" + shellQuote(c.text));
  run("filter doc.svg " + std::string(c.plugin) + " -o bars.svg");
  for (const char* ext : {"png", "pdf", "eps"})
    run(std::string("export bars.svg bars.") + ext + " --dpi 300");
  const fs::path d = dir.path();
  // Splash (pdftoppm) is where the fonts cairo once embedded failed.
  EXPECT_EQ(testsupport::rasterizePdf(d / "bars.pdf", d / "splash.png", 300), "");
  EXPECT_EQ(testsupport::rasterizePdfWithCairo(d / "bars.pdf", d / "pdf.png", 300), "");
  EXPECT_EQ(testsupport::rasterizeEps(d / "bars.eps", d / "eps.png", 300), "");
  EXPECT_EQ(testsupport::pixelsApart(d / "bars.png", d / "pdf.png"), 0u);
  // Ghostscript's fills take a pixel more at some edges, and a pixel or two
  // of a glyph's curve differs; a lost line of digits is thousands.
  EXPECT_LE(testsupport::pixelsApart(d / "bars.png", d / "eps.png", 2), 20u);
  // The digits stay text: the font goes with the file and the text reads back.
  const std::string fonts = output("pdffonts " + shellQuote((d / "bars.pdf").string()));
  EXPECT_NE(fonts.find("OCRB"), std::string::npos) << fonts;
  for (size_t at = fonts.find('\n', fonts.find("-----")); at + 1 < fonts.size();
       at = fonts.find('\n', at + 1)) {
    const std::string line = fonts.substr(at + 1, fonts.find('\n', at + 1) - at - 1);
    if (!line.empty()) {
      EXPECT_NE(line.find(" yes "), std::string::npos) << line;
    }
  }
  std::string shown;
  for (char ch : output("pdftotext " + shellQuote((d / "bars.pdf").string()) + " -"))
    if (ch >= '0' && ch <= '9') shown += ch;
  EXPECT_EQ(shown.rfind(c.digits, 0), 0u) << shown;
  // What a user copies is what the page shows, placeholders included.
  const std::string copied = testsupport::copiedText(d / "bars.pdf");
  EXPECT_NE(copied.find(c.copied), std::string::npos) << copied;
  for (const char* hidden : {"\uFF62", "\uFF66"})
    EXPECT_EQ(copied.find(hidden), std::string::npos) << copied;
  // The other readers open it without a word, and it says who made it.
  EXPECT_EQ(testsupport::mupdfErrors(d / "bars.pdf"), "");
  EXPECT_EQ(testsupport::qpdfErrors(d / "bars.pdf"), "");
  const std::string info = output("pdfinfo " + shellQuote((d / "bars.pdf").string()));
  EXPECT_NE(info.find("Producer:        quennet"), std::string::npos) << info;
  EXPECT_NE(info.find("CreationDate:"), std::string::npos) << info;
}

// A barcode saved as its own file (automatic generation saves one a line)
// is small: its fonts hold only the glyphs it shows.
TEST(SavedPdf, JanIsAtMostEightKilobytes) {
  testsupport::TempDir dir;
  const fs::path d = dir.path();
  const std::string sample = testsupport::slurp(QUENNET_SAMPLE_INFO);
  ASSERT_EQ(sample.rfind("JAN\t", 0), 0u);
  { std::ofstream(d / "jan.tsv", std::ios::binary) << sample.substr(0, sample.find('\r') + 1); }
  fs::create_directory(d / "out");
  const testsupport::ProgramRun r =
      testsupport::runProgram(QUENNET_BINARY, d, "auto jan.tsv --save out --format pdf");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<fs::path> saved;
  for (const auto& e : fs::directory_iterator(d / "out")) saved.push_back(e.path());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_LE(fs::file_size(saved[0]), 8u * 1024);
  EXPECT_EQ(testsupport::rasterizePdf(saved[0], d / "saved.png", 150), "");
  EXPECT_NE(testsupport::copiedText(saved[0]).find("4 901234 567894"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Filters, PrintedOutput, ::testing::ValuesIn(kPrinted),
                         [](const ::testing::TestParamInfo<Printed>& info) {
                           std::string name = info.param.plugin;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
