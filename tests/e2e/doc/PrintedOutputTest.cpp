// PDF and EPS opened as a user opens them, poppler and Ghostscript, against
// the PNG of the same page: every text in OCR-B (digit lines, the ISBN text
// block, the human-readable line under narrow/wide bars) and in IPAGothic
// (information lines) must show as it does there, with nothing said wrong.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "Decode.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::shellQuote;

struct Printed {
  const char* plugin;
  const char* text;
  const char* digits;  // the digits its human-readable line shows first
};

const Printed kPrinted[] = {
    {"Quennet_JAN_CS3", "490123456789", "4901234567894"},
    {"Quennet_JAN_OCR_CS3", "453140010000", "4531400100008"},
    {"Quennet_ISBN_CS3", "978410-123456-192-0093-1500", "9784101234564"},
    {"Quennet_CODE39_CS3", "QUENNET-39", "39"},
};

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
}

INSTANTIATE_TEST_SUITE_P(Filters, PrintedOutput, ::testing::ValuesIn(kPrinted),
                         [](const ::testing::TestParamInfo<Printed>& info) {
                           std::string name = info.param.plugin;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
