// Barcode documents taken through Inkscape as a user does it, and read back
// by the host: whatever Inkscape did to them, the host must print what
// Inkscape shows (the same symbols, scanning alike, in the same places, in
// the same colours, on the same page) and information output must still find
// every barcode that is still one. A plain drawing of the user's own, given a
// barcode by a filter, keeps its artwork, and is never written over.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Decode.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::shellQuote;
using testsupport::slurp;

// The resolution the exports are compared at: a Code 128 module of 0.38 mm
// is 4.5 pixels, what the readers need to scan a symbol drawn at any place
// and angle by any renderer (at 150 dpi ZXing missed the JAN barcode in
// one renderer's picture or the other's, by where its edges fell).
constexpr int kDpi = 300;

class Inkscape : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v inkscape >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "inkscape is not installed (scripts/setup.sh installs it)";
    fs::create_directories(home);
    // The fonts the host draws with, and only those: Inkscape then shows
    // the digits and information lines as the host does, whatever fonts
    // the machine has.
    std::ofstream(dir.path() / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
           "<fontconfig>\n  <dir>"
        << (testsupport::pluginDir() / "fonts").string() << "</dir>\n  <cachedir>"
        << (dir.path() / "fontcache").string() << "</cachedir>\n</fontconfig>\n";
  }

  testsupport::ProgramRun quennet(const std::string& args) {
    return testsupport::runProgram(QUENNET_BINARY, dir.path(), args);
  }

  // Settings, caches and fonts of a program run from the test, all in the
  // test's folder, never the user's.
  std::string privateEnvironment() const {
    const std::string h = shellQuote(home.string());
    return "env -u DISPLAY -u WAYLAND_DISPLAY HOME=" + h + " XDG_CONFIG_HOME=" + h +
           " XDG_CACHE_HOME=" + h + " XDG_DATA_HOME=" + h +
           " FONTCONFIG_FILE=" + shellQuote((dir.path() / "fonts.conf").string());
  }

  // Inkscape on `in` with its actions, headless. What it says on standard
  // error (warnings about our elements it does not know, a run as root) is
  // kept for a failure's message only.
  void inkscape(const std::string& in, const std::string& actions) {
    const std::string log = "inkscape-" + std::to_string(++runs) + ".txt";
    std::string cmd = "cd " + shellQuote(dir.path().string()) + " && " + privateEnvironment() +
                      " timeout 120 inkscape --actions=" + shellQuote(actions) + " " +
                      shellQuote(in) + " >" + log + " 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd << "\n"
                                                               << slurp(dir.path() / log);
  }

  // Inkscape's own picture of a document: the page, on white.
  void inkscapePng(const std::string& in, const std::string& png) {
    inkscape(in, "export-type:png;export-dpi:" + std::to_string(kDpi) +
                     ";export-area-page;export-background:#ffffff;export-background-opacity:1;"
                     "export-filename:" +
                     png + ";export-do");
  }

  // Inkscape's save as its own SVG (not plain), as File > Save As does.
  static std::string saveAs(const std::string& file) {
    return "export-filename:" + file + ";export-plain-svg:false;export-overwrite;export-do";
  }

  // The host's export of a document; on failure, what it said and the lines
  // of the document it names.
  void hostExport(const std::string& in, const std::string& out) {
    auto r = quennet("export " + shellQuote(in) + " " + shellQuote(out) + " --dpi " +
                     std::to_string(kDpi));
    ASSERT_EQ(r.status, 0) << r.err << around(in, r.err);
  }

  // The lines of `file` about the line a message names ("at line N").
  std::string around(const std::string& file, const std::string& message) const {
    std::smatch m;
    if (!std::regex_search(message, m, std::regex("at line ([0-9]+)"))) return "";
    const int at = std::stoi(m[1].str());
    std::istringstream in(slurp(dir.path() / file));
    std::string line, out = file + ":\n";
    for (int n = 1; std::getline(in, line); ++n)
      if (n >= at - 2 && n <= at + 6) out += std::to_string(n) + ": " + line.substr(0, 300) + "\n";
    return out;
  }

  testsupport::TempDir dir;
  fs::path home = dir.path() / "home";
  int runs = 0;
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

// A rendered page, its pixels as colours over white.
class Picture {
 public:
  explicit Picture(const fs::path& png)
      : surface_(cairo_image_surface_create_from_png(png.c_str()), cairo_surface_destroy) {
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error("cannot read " + png.string());
    cairo_surface_flush(surface_.get());
  }
  int width() const { return cairo_image_surface_get_width(surface_.get()); }
  int height() const { return cairo_image_surface_get_height(surface_.get()); }
  // Red, green and blue, 0 to 255, over white.
  void rgb(int x, int y, int& r, int& g, int& b) const {
    const unsigned char* row =
        cairo_image_surface_get_data(surface_.get()) +
        static_cast<size_t>(y) * cairo_image_surface_get_stride(surface_.get());
    uint32_t px;
    std::memcpy(&px, row + 4 * x, 4);
    const int a = cairo_image_surface_get_format(surface_.get()) == CAIRO_FORMAT_ARGB32
                      ? static_cast<int>(px >> 24 & 255)
                      : 255;
    // Premultiplied: the colour over white adds what the alpha leaves.
    r = static_cast<int>(px >> 16 & 255) + 255 - a;
    g = static_cast<int>(px >> 8 & 255) + 255 - a;
    b = static_cast<int>(px & 255) + 255 - a;
  }
  bool inked(int x, int y) const {
    int r, g, b;
    rgb(x, y, r, g, b);
    // Light enough to hold a crop mark's hairline, a little over half a
    // pixel wide, wherever it falls between two rows.
    return r + g + b < 3 * 224;
  }
  bool red(int x, int y) const {
    int r, g, b;
    rgb(x, y, r, g, b);
    return r >= 160 && g <= 80 && b <= 80;
  }
  size_t count(bool (Picture::*test)(int, int) const) const {
    size_t n = 0;
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) n += (this->*test)(x, y);
    return n;
  }

 private:
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
};

// Pixel bounds, right and bottom included.
struct Box {
  int left, top, right, bottom;
};

std::string describe(const Box& b) {
  return "[" + std::to_string(b.left) + "," + std::to_string(b.top) + " - " +
         std::to_string(b.right) + "," + std::to_string(b.bottom) + "]";
}

// The bounds of all ink on a page.
Box inkBounds(const Picture& p) {
  Box b{p.width(), p.height(), -1, -1};
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x)
      if (p.inked(x, y))
        b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
  return b;
}

// Whether two pages hold their ink within the same bounds, to `slack`
// pixels on every side.
::testing::AssertionResult sameInkBounds(const Picture& ours, const Picture& theirs, int slack) {
  const Box a = inkBounds(ours), b = inkBounds(theirs);
  if (std::abs(a.left - b.left) <= slack && std::abs(a.top - b.top) <= slack &&
      std::abs(a.right - b.right) <= slack && std::abs(a.bottom - b.bottom) <= slack)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the host's ink within " << describe(a) << ", Inkscape's " << describe(b);
}

std::vector<std::string> scanned(const fs::path& png) {
  std::vector<std::string> out;
  for (const auto& d : testsupport::zxingDecode(png)) out.push_back(d.format + ":" + d.text);
  std::sort(out.begin(), out.end());
  return out;
}

// The lines of a barcode information file (information output ends each
// with CR), sorted: a barcode moved to another layer changes their order.
std::vector<std::string> infoLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line, '\r');)
    if (!line.empty()) out.push_back(line);
  std::sort(out.begin(), out.end());
  return out;
}

// What a test needs of the document Inkscape saved: the ids Inkscape gave
// the layer, the three barcodes and the JAN barcode's paths.
struct Ids {
  std::string layer, jan, code128, customer;
  std::vector<std::string> janPaths;
};

Ids idsOf(const std::string& svg) {
  Ids ids;
  auto group = [&](const std::string& kind) {
    const size_t at = svg.find("TB_KIND=" + kind + " ");
    return at == std::string::npos ? std::string() : idOfTag(svg, at);
  };
  const size_t layer = svg.find("q:kind=\"layer\"");
  if (layer != std::string::npos) ids.layer = idOfTag(svg, layer);
  ids.jan = group("JAN");
  ids.code128 = group("CODE128");
  ids.customer = group("ZIP");
  const size_t from = svg.find("TB_KIND=JAN "), to = svg.find("TB_KIND=CODE128 ");
  for (size_t at = svg.find("<path", from); at < to; at = svg.find("<path", at + 1))
    ids.janPaths.push_back(idOfTag(svg, svg.find("id=", at)));
  return ids;
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& w : words) out += (out.empty() ? "" : ",") + w;
  return out;
}

// One edit of the table: Inkscape's actions on the saved document, given
// the ids Inkscape gave it.
struct Edit {
  const char* name;
  std::string (*actions)(const Ids&);
  // Kinds of barcode whose group the edit takes apart: information output
  // no longer finds them.
  std::vector<std::string> ungrouped = {};
  // The JAN and Code 128 barcodes are drawn (their layer is not hidden).
  bool scannable = true;
  // The JAN barcode's paths are red.
  bool red = false;
};

std::ostream& operator<<(std::ostream& os, const Edit& e) { return os << e.name; }

std::string allThree(const Ids& i) {
  return "select-by-id:" + i.jan + "," + i.code128 + "," + i.customer;
}

// The customer barcode grouped and the group made a layer: a new layer
// inside the document's own, holding the barcode, as Layer > Add Layer (as
// a sublayer) and Layer > Move Selection to Layer do; those need a window,
// and Inkscape takes nothing out of a layer by "pop". The new layer stays
// selected.
std::string customerToNewLayer(const Ids& i) {
  return "select-by-id:" + i.customer +
         ";selection-group;object-set-attribute:inkscape:groupmode,layer;"
         "object-set-attribute:inkscape:label,Layer 2";
}

const Edit kEdits[] = {
    {"UnchangedSave", [](const Ids&) { return std::string("select-clear"); }},
    {"Translate", [](const Ids& i) { return allThree(i) + ";transform-translate:50,-30"; }},
    {"Rotate90", [](const Ids& i) { return allThree(i) + ";transform-rotate:90"; }},
    {"Scale150", [](const Ids& i) { return allThree(i) + ";transform-scale:1.5"; }},
    {"FlipHorizontal", [](const Ids& i) { return allThree(i) + ";object-flip-horizontal"; }},
    {"AlignToPageCentre",
     [](const Ids& i) { return allThree(i) + ";object-align:hcenter vcenter page group"; }},
    {"RedJanBars",
     [](const Ids& i) {
       return "select-by-id:" + joined(i.janPaths) + ";object-set-property:fill,#ff0000";
     },
     {},
     true,
     true},
    {"ObjectToPath", [](const Ids& i) { return allThree(i) + ";object-to-path"; }},
    {"UngroupCode128",
     [](const Ids& i) { return "select-by-id:" + i.code128 + ";selection-ungroup"; },
     {"CODE128"}},
    {"CustomerBarcodeToNewLayer", customerToNewLayer},
    {"HideNewLayer",
     [](const Ids& i) {
       return customerToNewLayer(i) + ";object-set-attribute:style,display:none";
     }},
    // Hidden as the layers dialog's eye hides it: the layer that holds every
    // barcode, the new layer inside it too.
    {"HideLayer",
     [](const Ids& i) {
       return customerToNewLayer(i) + ";select-clear;select-by-id:" + i.layer +
              ";object-set-attribute:style,display:none";
     },
     {},
     false},
};

class InkscapeEdit : public Inkscape, public ::testing::WithParamInterface<Edit> {
 protected:
  // A JAN barcode with a rounded bearer frame, a Code 128 and a customer
  // barcode one below the other near the middle of an A4 page: turned or
  // made half as large again about their middle they still fit the page.
  void makeDocument() {
    ASSERT_EQ(quennet("new base.svg --text 200,560:490123456789 --text 200,430:Quennet-2026 "
                      "--text 200,300:10600321-2-3")
                  .status,
              0);
    // The last text first: a filter's barcode takes more list numbers than
    // its text did, those after it move.
    auto r = quennet("filter base.svg Quennet_ZIP_CS3 --select 3 --dialog 'click Defaults; ok'");
    ASSERT_EQ(r.status, 0) << r.err;
    r = quennet(
        "filter base.svg Quennet_CODE128_CS3 --select 2 --dialog 'click Defaults; "
        "\"Module width (mm)\"=0.38; ok'");
    ASSERT_EQ(r.status, 0) << r.err;
    r = quennet(
        "filter base.svg Quennet_JAN_CS3 --select 1 --dialog 'click Defaults; click Bearer bars; "
        "\"Bearer width (mm; negative for rounded corners)\"=-2; ok'");
    ASSERT_EQ(r.status, 0) << r.err;
  }
};

TEST_P(InkscapeEdit, ReadsBackAsInkscapeShowsIt) {
  const Edit& edit = GetParam();
  makeDocument();
  if (HasFatalFailure()) return;
  auto r = quennet("info base.svg before.tsv");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> expected;
  for (const auto& line : infoLines(slurp(dir.path() / "before.tsv")))
    if (std::none_of(edit.ungrouped.begin(), edit.ungrouped.end(),
                     [&](const std::string& kind) { return line.rfind(kind + "\t", 0) == 0; }))
      expected.push_back(line);
  ASSERT_EQ(expected.size(), 3u - edit.ungrouped.size());

  // Saved once, the elements get their ids; then edited and saved again.
  inkscape("base.svg", saveAs("saved.svg"));
  if (HasFatalFailure()) return;
  const Ids ids = idsOf(slurp(dir.path() / "saved.svg"));
  ASSERT_FALSE(ids.layer.empty() || ids.jan.empty() || ids.code128.empty() ||
               ids.customer.empty() || ids.janPaths.empty())
      << "the saved document's ids not found";
  inkscape("saved.svg", edit.actions(ids) + ";" + saveAs("m.svg"));
  if (HasFatalFailure()) return;
  inkscapePng("m.svg", "inkscape.png");
  if (HasFatalFailure()) return;

  r = quennet("info m.svg after.tsv");
  EXPECT_EQ(r.status, 0) << r.err << around("m.svg", r.err);
  if (r.status == 0) {
    EXPECT_EQ(infoLines(slurp(dir.path() / "after.tsv")), expected);
  }

  hostExport("m.svg", "host.png");
  if (HasFatalFailure()) return;
  hostExport("m.svg", "host.pdf");
  if (HasFatalFailure()) return;
  ASSERT_EQ(testsupport::rasterizePdf(dir.path() / "host.pdf", dir.path() / "host-pdf.png", kDpi),
            "");

  const Picture theirs(dir.path() / "inkscape.png"), ours(dir.path() / "host.png"),
      printed(dir.path() / "host-pdf.png");
  // Inkscape's export area is the page (A4 is 1240.16 pixels wide, which
  // Inkscape rounds and the host and poppler round up).
  EXPECT_NEAR(ours.width(), theirs.width(), 1);
  EXPECT_NEAR(ours.height(), theirs.height(), 1);
  EXPECT_NEAR(printed.width(), theirs.width(), 1);
  EXPECT_NEAR(printed.height(), theirs.height(), 1);

  const auto shown = scanned(dir.path() / "inkscape.png");
  if (edit.scannable) {
    EXPECT_EQ(shown, (std::vector<std::string>{"Code128:Quennet-2026", "EAN-13:4901234567894"}))
        << "Inkscape no longer shows both symbols: the edit is no test";
  }
  EXPECT_EQ(scanned(dir.path() / "host.png"), shown);
  EXPECT_EQ(scanned(dir.path() / "host-pdf.png"), shown);

  // Every barcode in its place, the customer barcode's bars too (no reader
  // reads them): the drawing within the same bounds to 0.3 mm, and hardly
  // a pixel that is not as Inkscape shows it. Glyph edges placed and hinted
  // otherwise make up to some hundreds (texts turned or moved by a fraction
  // of a pixel); a barcode moved, missing or in another colour is tens of
  // thousands, an information line left out thousands.
  EXPECT_TRUE(sameInkBounds(ours, theirs, 4));
  EXPECT_TRUE(sameInkBounds(printed, theirs, 4));
  EXPECT_LE(testsupport::pixelsApart(dir.path() / "host.png", dir.path() / "inkscape.png"), 1000u);

  // Poppler draws thin bars a little wider than cairo does.
  const size_t red = theirs.count(&Picture::red);
  if (edit.red) {
    EXPECT_GT(red, 1000u) << "Inkscape shows no red bars: the edit is no test";
  }
  EXPECT_NEAR(static_cast<double>(ours.count(&Picture::red)), static_cast<double>(red),
              0.1 * static_cast<double>(red) + 10);
  EXPECT_NEAR(static_cast<double>(printed.count(&Picture::red)), static_cast<double>(red),
              0.1 * static_cast<double>(red) + 10);
}

// A label as a user draws it in any editor: a frame with rounded corners, a
// red circle, a green triangle and the barcode's digits as a text, in the
// editor's own unit (CSS pixels, three quarters of a point). The barcode
// hangs below the text's baseline, inside kBarcodeArea; the artwork lies
// outside it.
constexpr const char* kLabel =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="320" viewBox="0 0 480 320">
  <rect x="10" y="10" width="460" height="300" rx="16" fill="none" stroke="#1c71d8" stroke-width="4"/>
  <circle cx="400" cy="80" r="40" fill="#e01b24"/>
  <path d="M40 40h100l-50 70z" fill="#2ec27e"/>
  <text x="60" y="150" font-family="sans-serif" font-size="14">490123456789</text>
</svg>
)";
// The barcode's area in pixels at kDpi: 40 to 260 by 130 to 306 in the
// label's unit.
constexpr Box kBarcodeArea = {40 * kDpi / 96, 130 * kDpi / 96, 260 * kDpi / 96, 306 * kDpi / 96};

// A copy of a picture with a box painted white.
void whiten(const fs::path& png, const Box& box, const fs::path& out) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
      cairo_image_surface_create_from_png(png.c_str()), cairo_surface_destroy);
  ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS) << png;
  cairo_t* cr = cairo_create(s.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, box.left, box.top, box.right - box.left + 1, box.bottom - box.top + 1);
  cairo_fill(cr);
  cairo_destroy(cr);
  ASSERT_EQ(cairo_surface_write_to_png(s.get(), out.c_str()), CAIRO_STATUS_SUCCESS) << out;
}

class PlainDrawing : public Inkscape {
 protected:
  // The label passed once through Inkscape, so that it is Inkscape's own
  // file, and the list number of its text.
  std::string makeLabel() {
    std::ofstream(dir.path() / "drawn.svg") << kLabel;
    inkscape("drawn.svg", saveAs("label.svg"));
    if (HasFatalFailure()) return "";
    auto r = quennet("list label.svg");
    EXPECT_EQ(r.status, 0) << r.err;
    std::smatch m;
    EXPECT_TRUE(
        std::regex_search(r.out, m, std::regex("(^|\\n)([0-9]+)\\ttext\\t\"490123456789\"")))
        << r.out;
    return m.empty() ? "" : m[2].str();
  }

  // Chromium's view of a document the size of the label at kDpi.
  void chromiumPng(const std::string& svg, const std::string& png) {
    const fs::path profile = dir.path() / "chromium-profile";
    std::string cmd =
        "cd " + shellQuote(dir.path().string()) + " && " + privateEnvironment() +
        " timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic "
        "--no-first-run --disable-background-networking --disable-component-update "
        "--disable-sync --hide-scrollbars --force-device-scale-factor=" +
        std::to_string(kDpi / 96.0) + " --user-data-dir=" + shellQuote(profile.string()) +
        " --window-size=480,320 --screenshot=" + shellQuote((dir.path() / png).string()) + " " +
        shellQuote("file://" + (dir.path() / svg).string()) + " >chromium.txt 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "chromium failed (is the Debian package chromium installed?): " << cmd << "\n"
        << slurp(dir.path() / "chromium.txt");
  }
};

// The label given its barcode by the filter keeps every piece of its
// artwork where it was: Inkscape, Chromium and the host show the label's
// rect, circle and path as Inkscape showed the label, and the barcode beside
// them scans.
TEST_F(PlainDrawing, FilteredKeepsItsArtwork) {
  const std::string text = makeLabel();
  ASSERT_FALSE(text.empty());
  auto r = quennet("filter label.svg Quennet_JAN_CS3 --select " + text +
                   " --dialog 'click Defaults; ok' -o out.svg");
  ASSERT_EQ(r.status, 0) << r.err;
  inkscapePng("label.svg", "label.png");
  inkscapePng("out.svg", "inkscape.png");
  chromiumPng("out.svg", "chromium.png");
  if (HasFatalFailure()) return;
  hostExport("out.svg", "host.png");
  if (HasFatalFailure()) return;

  const Picture label(dir.path() / "label.png");
  ASSERT_EQ(label.width(), 480 * kDpi / 96);
  whiten(dir.path() / "label.png", kBarcodeArea, dir.path() / "label-art.png");
  EXPECT_GT(Picture(dir.path() / "label-art.png").count(&Picture::inked), 10000u)
      << "the label's artwork is not drawn: the test is no test";
  EXPECT_GT(label.count(&Picture::red), 5000u) << "no red circle: the test is no test";

  for (const char* shown : {"inkscape", "chromium", "host"}) {
    SCOPED_TRACE(shown);
    const fs::path png = dir.path() / (std::string(shown) + ".png");
    const Picture p(png);
    EXPECT_EQ(p.width(), label.width());
    EXPECT_EQ(p.height(), label.height());
    EXPECT_EQ(scanned(png), std::vector<std::string>{"EAN-13:4901234567894"});
    const fs::path art = dir.path() / (std::string(shown) + "-art.png");
    whiten(png, kBarcodeArea, art);
    EXPECT_LE(testsupport::pixelsApart(art, dir.path() / "label-art.png"), 1000u);
  }
}

// A plain drawing is the user's own: a filter run on it without -o writes
// nothing and says to name an output.
TEST_F(PlainDrawing, IsNeverWrittenOver) {
  const std::string text = makeLabel();
  ASSERT_FALSE(text.empty());
  const std::string before = slurp(dir.path() / "label.svg");
  auto r = quennet("filter label.svg Quennet_JAN_CS3 --select " + text +
                   " --dialog 'click Defaults; ok'");
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("-o"), std::string::npos) << r.err;
  EXPECT_TRUE(slurp(dir.path() / "label.svg") == before) << "label.svg was written over";
}

INSTANTIATE_TEST_SUITE_P(Edits, InkscapeEdit, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
