// The native document as viewers show it: Chromium renders the written file
// headless and librsvg converts it to PNG, and each picture must scan as the
// host's own PNG does and look like it. One page per family of filters keeps
// this quick.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "Decode.h"
#include "Document.h"
#include "FilterFixture.h"
#include "NativeFormat.h"
#include "Render.h"

namespace {

namespace fs = std::filesystem;

struct Barcode {
  const char* plugin;
  const char* text;
  float x, y;
  bool scans = true;  // zbar reads the symbology
};

struct Page {
  const char* family;
  std::vector<Barcode> barcodes;
};

const Page kPages[] = {
    {"JAN",
     {{"Quennet_JAN_CS3", "490123456789", 60, 760},
      {"Quennet_JAN_OCR_CS3", "453140010000", 330, 760},
      {"Quennet_JAN_S_CS3", "4901234", 60, 560},
      {"Quennet_JAN_S_OCR_CS3", "1234567", 330, 560},
      {"Quennet_UPC-A_CS3", "03600029145", 60, 360},
      {"Quennet_UPC-E_CS3", "04210000526", 330, 360},
      {"Quennet_ISBN_CS3", "978410-123456-192-0093-1500", 60, 160}}},
    {"Code",
     {{"Quennet_CODE128_CS3", "Quennet 128", 60, 760},
      {"Quennet_CODE93_CS3", "ABCDEFGHIJKLM", 60, 560}}},
    {"WideNarrow",
     {{"Quennet_CODE39_CS3", "CODE39", 60, 780},
      {"Quennet_ITF_CS3", "1234567890", 330, 780},
      {"Quennet_NW7_CS3", "a123456b", 60, 640},
      {"Quennet_INDUST2OF5_CS3", "1234", 330, 640, false},
      {"Quennet_DUC_CS3", "1234567890123", 60, 500},
      {"Quennet_COOP2OF5_CS3", "1234", 60, 300, false}}},
    {"Customer",
     {{"Quennet_ZIP_CS3", "10600321-2-3", 60, 760, false},
      {"Quennet_ZIP_CS3", "6540123789-A-K-Z", 60, 560, false}}},
};

// Screen pixels per CSS pixel: 3 x 96 dpi, fine enough for the narrowest bars.
constexpr int kScale = 3;
constexpr double kDpi = 96.0 * kScale;
// At most this share of the page may differ (see differingShare): about 160
// pixels of the eight million. Chromium and the host differ by a few dozen
// where they hint small glyphs; one glyph a font lacks, drawn by the browser
// from a fallback font instead of left as a gap, is several hundred.
constexpr double kPixelTolerance = 2e-5;

std::string quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Chromium's screenshot of the file at the page's size in CSS pixels.
void screenshot(const fs::path& svg, const fs::path& png, const fs::path& profile, int width,
                int height) {
  std::string cmd =
      "timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
      "--disable-background-networking --disable-component-update --disable-sync "
      "--hide-scrollbars --force-device-scale-factor=" +
      std::to_string(kScale) + " --user-data-dir=" + quote(profile.string()) +
      " --window-size=" + std::to_string(width) + "," + std::to_string(height) +
      " --screenshot=" + quote(png.string()) + " " + quote("file://" + svg.string()) +
      " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "chromium failed (is the Debian package chromium installed?): " << cmd;
  ASSERT_TRUE(fs::exists(png));
}

// librsvg's PNG of the file at kDpi on white; it must say nothing.
void convertWithRsvg(const fs::path& svg, const fs::path& png) {
  const std::string cmd = "rsvg-convert --dpi-x " + std::to_string(kDpi) + " --dpi-y " +
                          std::to_string(kDpi) + " --background-color white -o " +
                          quote(png.string()) + " " + quote(svg.string()) + " 2>&1";
  std::string said;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) said.append(buf, n);
    int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "rsvg-convert failed (is the Debian package librsvg2-bin installed?): " << said;
  }
  EXPECT_EQ(said, "");
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface load(const fs::path& png) {
  return Surface(cairo_image_surface_create_from_png(png.c_str()), cairo_surface_destroy);
}

// Grey of a pixel of an ARGB32 or RGB24 surface, over white.
int grey(cairo_surface_t* s, int x, int y) {
  const unsigned char* row =
      cairo_image_surface_get_data(s) + static_cast<size_t>(y) * cairo_image_surface_get_stride(s);
  uint32_t px;
  std::memcpy(&px, row + 4 * x, 4);
  int a = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32 ? (px >> 24) & 255 : 255;
  int r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
  // Premultiplied: the colour over white adds what the alpha leaves.
  return (r + g + b) / 3 + (255 - a);
}

// Share of the pixels of `a` with no pixel of like grey (within half the
// range) at or next to the same place in `b`, or the other way round:
// edges anti-aliased or hinted a little differently do not count, a glyph or
// bar that is missing, added or drawn otherwise does.
double differingShare(cairo_surface_t* a, cairo_surface_t* b) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  int w = std::min(cairo_image_surface_get_width(a), cairo_image_surface_get_width(b));
  int h = std::min(cairo_image_surface_get_height(a), cairo_image_surface_get_height(b));
  auto unmatched = [&](cairo_surface_t* s, cairo_surface_t* t) {
    size_t count = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int g = grey(s, x, y);
        bool like = false;
        for (int dy = -1; dy <= 1 && !like; ++dy)
          for (int dx = -1; dx <= 1 && !like; ++dx) {
            int u = x + dx, v = y + dy;
            like = u >= 0 && v >= 0 && u < w && v < h && std::abs(grey(t, u, v) - g) <= 128;
          }
        count += !like;
      }
    return count;
  };
  size_t worst = std::max(unmatched(a, b), unmatched(b, a));
  return static_cast<double>(worst) / (static_cast<double>(w) * h);
}

class BrowserView : public testsupport::FilterFixture, public ::testing::WithParamInterface<Page> {
 protected:
  // The page's barcodes made by their filters, written as the native SVG.
  fs::path makePage(const Page& page) {
    std::vector<std::string> plugins;
    for (const auto& b : page.barcodes)
      if (std::find(plugins.begin(), plugins.end(), b.plugin) == plugins.end())
        plugins.push_back(b.plugin);
    start(plugins);
    for (const auto& b : page.barcodes) {
      text(b.x, b.y, b.text, host::text::Justification::Left, true);
      EXPECT_EQ(run(b.plugin, "ok"), 0) << b.plugin;
    }
    fs::path svg = dir.path() / "page.svg";
    host::doc::writeNativeFile(*doc, svg);
    return svg;
  }
};

TEST_P(BrowserView, ChromiumShowsWhatTheHostDraws) {
  const Page& page = GetParam();
  fs::path svg = makePage(page);
  if (HasFailure()) return;
  fs::path hostPng = png(kDpi);
  fs::path browserPng = dir.path() / "chromium.png";
  screenshot(svg, browserPng, dir.path() / "profile",
             static_cast<int>(std::ceil(doc->pageWidth() * 96 / 72)),
             static_cast<int>(std::ceil(doc->pageHeight() * 96 / 72)));
  if (HasFatalFailure()) return;

  auto fromHost = decoded(testsupport::zbarDecode(hostPng));
  auto fromBrowser = decoded(testsupport::zbarDecode(browserPng));
  size_t scanning = 0;
  for (const auto& b : page.barcodes) scanning += b.scans;
  EXPECT_GE(fromHost.size(), scanning);
  EXPECT_EQ(fromBrowser, fromHost);

  Surface a = load(hostPng), b = load(browserPng);
  ASSERT_EQ(cairo_surface_status(a.get()), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_surface_status(b.get()), CAIRO_STATUS_SUCCESS);
  EXPECT_NEAR(cairo_image_surface_get_width(a.get()), cairo_image_surface_get_width(b.get()), 1);
  EXPECT_LE(differingShare(a.get(), b.get()), kPixelTolerance);
}

// librsvg, behind many desktop viewers and converters, draws the same file
// as the host: every digit over its own bars, none past the symbol.
TEST_P(BrowserView, LibrsvgShowsWhatTheHostDraws) {
  const Page& page = GetParam();
  fs::path svg = makePage(page);
  if (HasFailure()) return;
  fs::path hostPng = png(kDpi);
  fs::path rsvgPng = dir.path() / "rsvg.png";
  convertWithRsvg(svg, rsvgPng);
  if (HasFatalFailure()) return;

  EXPECT_EQ(decoded(testsupport::zbarDecode(rsvgPng)), decoded(testsupport::zbarDecode(hostPng)));
  Surface a = load(hostPng), b = load(rsvgPng);
  ASSERT_EQ(cairo_surface_status(a.get()), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_surface_status(b.get()), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(a.get()), cairo_image_surface_get_width(b.get()));
  EXPECT_EQ(cairo_image_surface_get_height(a.get()), cairo_image_surface_get_height(b.get()));
  EXPECT_LE(differingShare(a.get(), b.get()), kPixelTolerance);
}

// The native document with every yen sign of its texts made a space, as a
// user editing the file would: the story's UTF-16 units (hex, four digits a
// unit) and the shown text alike.
std::string withoutYen(std::string svg) {
  const std::string attr = "<q:story text=\"";
  for (size_t at = svg.find(attr); at != std::string::npos; at = svg.find(attr, at + 1)) {
    const size_t from = at + attr.size(), to = svg.find('"', from);
    for (size_t u = from; u + 4 <= to; u += 4)
      if (svg.compare(u, 4, "00a5") == 0 || svg.compare(u, 4, "00A5") == 0)
        svg.replace(u, 4, "0020");
  }
  for (size_t at = svg.find("\u00A5"); at != std::string::npos; at = svg.find("\u00A5", at))
    svg.replace(at, 2, " ");
  return svg;
}

class YenSign : public testsupport::FilterFixture {};

// An ISBN's price line "C0093 ¥1500E" against the same line with a space
// for the yen sign: in every format a user opens, and in the browser's view
// of the native document, the sign leaves ink of its own.
TEST_F(YenSign, ShowsInEveryFormatAndInTheBrowser) {
  start({"Quennet_ISBN_CS3"});
  text(60, 400, "978410-123456-192-0093-1500", host::text::Justification::Left, true);
  ASSERT_EQ(run("Quennet_ISBN_CS3", "ok"), 0);
  const fs::path d = dir.path();
  host::doc::writeNativeFile(*doc, d / "yen.svg");
  const std::string native = testsupport::slurp(d / "yen.svg");
  ASSERT_NE(native.find("\u00A5"), std::string::npos) << "no yen sign shown";
  { std::ofstream(d / "space.svg", std::ios::binary) << withoutYen(native); }
  for (const char* name : {"yen", "space"}) {
    auto read = host::doc::readDocumentFile(d / (std::string(name) + ".svg"));
    using host::render::OutputFormat;
    for (auto [format, ext] : {std::pair{OutputFormat::Png, ".png"},
                               {OutputFormat::Pdf, ".pdf"},
                               {OutputFormat::Eps, ".eps"}})
      host::render::renderDocument(*read, d / (name + std::string(ext)), format, 300);
    EXPECT_EQ(testsupport::rasterizePdf(d / (name + std::string(".pdf")),
                                        d / (name + std::string("-pdf.png")), 300),
              "");
    EXPECT_EQ(testsupport::rasterizeEps(d / (name + std::string(".eps")),
                                        d / (name + std::string("-eps.png")), 300),
              "");
    screenshot(d / (name + std::string(".svg")), d / (name + std::string("-chromium.png")),
               d / "profile", static_cast<int>(std::ceil(doc->pageWidth() * 96 / 72)),
               static_cast<int>(std::ceil(doc->pageHeight() * 96 / 72)));
    if (HasFatalFailure()) return;
  }
  // A yen sign of the line's size at 300 dpi is some hundreds of pixels.
  for (const char* kind : {".png", "-pdf.png", "-eps.png"}) {
    SCOPED_TRACE(kind);
    EXPECT_GT(testsupport::pixelsApart(d / ("yen" + std::string(kind)),
                                       d / ("space" + std::string(kind))),
              100u);
  }
  Surface yen = load(d / "yen-chromium.png"), space = load(d / "space-chromium.png");
  ASSERT_EQ(cairo_surface_status(yen.get()), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_surface_status(space.get()), CAIRO_STATUS_SUCCESS);
  EXPECT_GT(differingShare(yen.get(), space.get()), kPixelTolerance);
  // And the browser's sign is the host's.
  Surface host = load(png(kDpi));
  EXPECT_LE(differingShare(host.get(), yen.get()), kPixelTolerance);
}

// The box of the pixels darker than mid-grey within columns [x0, x1), as
// {left, top, right, bottom} in pixels; left > right when there are none.
std::array<int, 4> darkBox(cairo_surface_t* s, int x0, int x1) {
  cairo_surface_flush(s);
  std::array<int, 4> box{x1, cairo_image_surface_get_height(s), -1, -1};
  for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
    for (int x = x0; x < std::min(x1, cairo_image_surface_get_width(s)); ++x)
      if (grey(s, x, y) < 128) {
        box[0] = std::min(box[0], x);
        box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], x);
        box[3] = std::max(box[3], y);
      }
  return box;
}

// Texts another editor turned (a quarter turn, a mirror, a scale), each in
// a third of the page: the host's PNG, Chromium and librsvg all draw each
// over its upright box turned about its anchor, to a point.
TEST(BrowserViewOfTurnedText, ChromiumAndLibrsvgDrawItWhereTheHostDoes) {
  testsupport::TempDir dir;
  constexpr double kHeight = 240;
  host::doc::Document doc(720, kHeight);
  struct Turned {
    AIRealPoint anchor;
    host::doc::TextMatrix m;
  } texts[] = {
      {{120, 40}, {0, 1, -1, 0}}, {{360, 120}, {-1, 0, 0, 1}}, {{500, 120}, {2, 0, 0, 0.5}}};
  host::text::CharFeatures f;
  f.font = "OCRB-Circle";
  f.size = 16;
  const double pixelsPerPoint = kDpi / 72;
  std::vector<std::array<double, 4>> expected;  // left, top, right, bottom in pixels
  for (const Turned& t : texts) {
    auto& a = doc.newPointText(kPlaceAboveAll, nullptr, kHorizontalTextOrientation, t.anchor);
    *a.text->story = host::text::Story(u"HELLO 42", f, host::text::Justification::Left);
    const AIRealRect upright = doc.bounds(a);
    a.text->matrix = t.m;
    double l = 1e9, r = -1e9, b = 1e9, top = -1e9;
    for (double x : {upright.left, upright.right})
      for (double y : {upright.bottom, upright.top}) {
        const double dx = x - t.anchor.h, dy = y - t.anchor.v;
        const double tx = t.anchor.h + t.m.a * dx + t.m.c * dy;
        const double ty = t.anchor.v + t.m.b * dx + t.m.d * dy;
        l = std::min(l, tx), r = std::max(r, tx), b = std::min(b, ty), top = std::max(top, ty);
      }
    expected.push_back({l * pixelsPerPoint, (kHeight - top) * pixelsPerPoint, r * pixelsPerPoint,
                        (kHeight - b) * pixelsPerPoint});
  }
  const fs::path svg = dir.path() / "turned.svg";
  host::doc::writeNativeFile(doc, svg);
  const fs::path hostPng = dir.path() / "host.png", chromiumPng = dir.path() / "chromium.png",
                 rsvgPng = dir.path() / "rsvg.png";
  host::render::renderDocument(doc, hostPng, host::render::OutputFormat::Png, kDpi);
  screenshot(svg, chromiumPng, dir.path() / "profile", 720 * 96 / 72, 240 * 96 / 72);
  if (HasFatalFailure()) return;
  convertWithRsvg(svg, rsvgPng);
  if (HasFatalFailure()) return;

  for (const fs::path& drawn : {hostPng, chromiumPng, rsvgPng}) {
    SCOPED_TRACE(drawn.filename().string());
    Surface shown = load(drawn);
    ASSERT_EQ(cairo_surface_status(shown.get()), CAIRO_STATUS_SUCCESS);
    for (int third = 0; third < 3; ++third) {
      SCOPED_TRACE("text " + std::to_string(third));
      const int x0 = static_cast<int>(third * 240 * pixelsPerPoint),
                x1 = static_cast<int>((third + 1) * 240 * pixelsPerPoint);
      const auto got = darkBox(shown.get(), x0, x1);
      ASSERT_LE(got[0], got[2]) << "nothing drawn here";
      for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], expected[third][i], pixelsPerPoint) << "side " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Families, BrowserView, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.family); });

}  // namespace
