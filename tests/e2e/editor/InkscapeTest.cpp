// A barcode document taken through Inkscape as a user does it: saved once
// (its elements get ids), then the barcode grouped, the edit a drawing
// program makes most. The barcode must still print and scan, and its
// information line must still be written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "Decode.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::shellQuote;
using testsupport::slurp;

class Inkscape : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v inkscape >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "inkscape is not installed (scripts/setup.sh installs it)";
    fs::create_directories(home);
  }

  testsupport::ProgramRun quennet(const std::string& args) {
    return testsupport::runProgram(QUENNET_BINARY, dir.path(), args);
  }

  // Inkscape on `in` with its actions, headless, its settings and caches
  // in the test's folder, never the user's. What it says on standard error
  // (warnings about our elements it does not know, a run as root) is kept
  // for a failure's message only.
  void inkscape(const std::string& in, const std::string& actions) {
    const std::string h = shellQuote(home.string());
    std::string cmd = "cd " + shellQuote(dir.path().string()) +
                      " && env -u DISPLAY -u WAYLAND_DISPLAY HOME=" + h + " XDG_CONFIG_HOME=" + h +
                      " XDG_CACHE_HOME=" + h + " XDG_DATA_HOME=" + h +
                      " timeout 120 inkscape --actions=" + shellQuote(actions) + " " +
                      shellQuote(in) + " >inkscape.txt 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << cmd << "\n"
        << slurp(dir.path() / "inkscape.txt");
  }

  testsupport::TempDir dir;
  fs::path home = dir.path() / "home";
};

// The id of the element whose start tag holds `at` in `svg`.
std::string idOfTag(const std::string& svg, size_t at) {
  size_t start = svg.rfind('<', at);
  const std::string tag = svg.substr(start, svg.find('>', at) - start);
  std::smatch m;
  return std::regex_search(tag, m, std::regex("\\sid=\"([^\"]*)\"")) ? m[1].str() : "";
}

TEST_F(Inkscape, ABarcodeGroupedThereStillPrintsAndScans) {
  ASSERT_EQ(quennet("new d.svg --text 100,700:490123456789").status, 0);
  auto r = quennet("filter d.svg Quennet_JAN_CS3 -o jan.svg");
  ASSERT_EQ(r.status, 0) << r.err;
  inkscape("jan.svg", "export-plain-svg:false;export-filename:saved.svg;export-do");
  const std::string saved = slurp(dir.path() / "saved.svg");
  const size_t barcode = saved.find("q:kind=\"group\"");
  ASSERT_NE(barcode, std::string::npos) << saved.substr(0, 2000);
  const std::string id = idOfTag(saved, barcode);
  ASSERT_FALSE(id.empty()) << "Inkscape gave the barcode's group no id";

  inkscape("saved.svg", "select-by-id:" + id +
                            ";selection-group;export-plain-svg:false;export-filename:grouped.svg;"
                            "export-do");
  // Inkscape wrapped the barcode in a group of its own, one without our kind.
  const std::string grouped = slurp(dir.path() / "grouped.svg");
  const size_t inner = grouped.find("q:kind=\"group\"");
  ASSERT_NE(inner, std::string::npos);
  const size_t outer = grouped.rfind("<g", grouped.rfind('<', inner) - 1);
  ASSERT_NE(outer, std::string::npos);
  const std::string wrapper = grouped.substr(outer, grouped.find('>', outer) - outer);
  ASSERT_EQ(wrapper.find("q:kind"), std::string::npos) << wrapper;

  r = quennet("export grouped.svg out.pdf");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testsupport::rasterizePdf(dir.path() / "out.pdf", dir.path() / "out.png", 300), "");
  std::vector<std::string> scanned;
  for (const auto& d : testsupport::zxingDecode(dir.path() / "out.png"))
    scanned.push_back(d.format + ":" + d.text);
  EXPECT_EQ(scanned, std::vector<std::string>{"EAN-13:4901234567894"});

  r = quennet("info grouped.svg out.tsv");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string info = slurp(dir.path() / "out.tsv");
  EXPECT_EQ(info.rfind("JAN\t", 0), 0u) << info;
  EXPECT_NE(info.find("\t490123456789"), std::string::npos) << info;
}

}  // namespace
