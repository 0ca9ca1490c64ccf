// Output of a page: pixels land where the model says, PNG paper is opaque
// white, gray is ink, every format is a complete file, and the ink measured
// is the ink drawn.
#include <gtest/gtest.h>

#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Decode.h"
#include "Deflate.h"
#include "Document.h"
#include "Guard.h"
#include "Layout.h"
#include "NativeFormat.h"
#include "Render.h"

namespace host::render {
namespace {

using host::doc::Art;
using host::doc::ArtKind;
using host::doc::Document;

struct TempDir {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("quennet-render-" + std::to_string(::getpid()));
  TempDir() { std::filesystem::create_directories(path); }
  ~TempDir() { std::filesystem::remove_all(path); }
};

Art& filledRect(Document& doc, float l, float t, float r, float b, float gray) {
  Art& p = doc.newArt(ArtKind::Path, kPlaceAboveAll, nullptr);
  AIPathSegment s[4] = {{{l, t}, {l, t}, {l, t}, 0},
                        {{l, b}, {l, b}, {l, b}, 0},
                        {{r, b}, {r, b}, {r, b}, 0},
                        {{r, t}, {r, t}, {r, t}, 0}};
  doc.setSegments(p, 0, s, 4);
  doc.setClosed(p, true);
  AIPathStyle st = p.style;
  st.fillPaint = 1;
  st.fill.color.kind = kGrayColor;
  st.fill.color.c.g.gray = gray;
  st.strokePaint = 0;
  doc.setStyle(p, st);
  return p;
}

struct Image {
  cairo_surface_t* s;
  explicit Image(const std::filesystem::path& f)
      : s(cairo_image_surface_create_from_png(f.c_str())) {}
  ~Image() { cairo_surface_destroy(s); }
  int width() const { return cairo_image_surface_get_width(s); }
  int height() const { return cairo_image_surface_get_height(s); }
  // 0 black .. 255 white (the green channel), or -1 when transparent.
  int at(int x, int y) const {
    auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                  y * cairo_image_surface_get_stride(s));
    uint32_t px = row[x];
    if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32 && (px >> 24) != 0xff) return -1;
    return (px >> 8) & 0xff;
  }
  // How many dark pixels columns [x0, x1) of rows [y0, y1) hold.
  int darkIn(int x0, int x1, int y0, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += at(x, y) < 128;
    return n;
  }
};

// The document drawn at 72 dpi with its text laid out from anchor; null
// where the real text layout is not available (why says so).
std::unique_ptr<Image> drawnWithText(const Document& doc, const host::text::Story& story,
                                     AIRealPoint anchor, const std::filesystem::path& file,
                                     std::string& why) {
  try {
    host::text::layoutPointText(story, anchor);
  } catch (const std::exception& e) {
    why = e.what();
    return nullptr;
  }
  renderDocument(doc, file, OutputFormat::Png, 72);
  return std::make_unique<Image>(file);
}

TEST(Render, FilledRectangleIsBlackExactlyWhereItIs) {
  TempDir dir;
  Document doc(200, 100);
  // 144 dpi: two pixels a point. The rectangle spans x 20..50, y 30..70 (y up),
  // so pixel columns 40..99 and rows (100-70)*2 = 60 .. (100-30)*2-1 = 139.
  filledRect(doc, 20, 70, 50, 30, 1.0f);
  auto file = dir.path / "r.png";
  renderDocument(doc, file, OutputFormat::Png, 144);
  Image img(file);
  ASSERT_EQ(cairo_surface_status(img.s), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(img.width(), 400);
  EXPECT_EQ(img.height(), 200);
  for (int y : {60, 100, 139}) {
    EXPECT_EQ(img.at(39, y), 255) << "left of the rectangle, row " << y;
    EXPECT_EQ(img.at(40, y), 0) << "first column, row " << y;
    EXPECT_EQ(img.at(99, y), 0) << "last column, row " << y;
    EXPECT_EQ(img.at(100, y), 255) << "right of the rectangle, row " << y;
  }
  for (int x : {40, 70, 99}) {
    EXPECT_EQ(img.at(x, 59), 255) << "above, column " << x;
    EXPECT_EQ(img.at(x, 60), 0);
    EXPECT_EQ(img.at(x, 139), 0);
    EXPECT_EQ(img.at(x, 140), 255) << "below, column " << x;
  }
  // Paper is opaque white everywhere else (no transparent pixels).
  EXPECT_EQ(img.at(0, 0), 255);
  EXPECT_EQ(img.at(399, 199), 255);
}

TEST(Render, GrayIsInkAndHiddenArtIsNotDrawn) {
  TempDir dir;
  Document doc(100, 100);
  filledRect(doc, 0, 100, 50, 0, 0.5f);
  Art& hidden = filledRect(doc, 50, 100, 100, 0, 1.0f);
  doc.setUserAttr(hidden, kArtHidden, kArtHidden);
  auto file = dir.path / "g.png";
  renderDocument(doc, file, OutputFormat::Png, 72);
  Image img(file);
  EXPECT_NEAR(img.at(25, 50), 128, 1);
  EXPECT_EQ(img.at(75, 50), 255);
}

TEST(Render, EveryFormatIsACompleteFileOfItsKind) {
  TempDir dir;
  Document doc;
  filledRect(doc, 100, 700, 300, 600, 1.0f);
  struct Case {
    OutputFormat format;
    const char* name;
    std::string head, tail;
  } cases[] = {
      {OutputFormat::Pdf, "d.pdf", "%PDF-", "%%EOF"},
      {OutputFormat::Eps, "d.eps", "%!PS-Adobe-3.0 EPSF-3.0", "%%EOF"},
      {OutputFormat::Png, "d.png", "\x89PNG", "IEND\xae\x42\x60\x82"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto file = dir.path / c.name;
    { std::ofstream(file) << "old content"; }
    renderDocument(doc, file, c.format);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.rfind(c.head, 0), 0u);
    std::string end = bytes.substr(bytes.size() - 16);
    EXPECT_NE(end.find(c.tail), std::string::npos);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 3);
  EXPECT_EQ(formatOfExtension("x.PNG"), OutputFormat::Png);
  EXPECT_THROW(formatOfExtension("x.tiff"), HostError);
}

// One object whose drawing is larger than the piece the writer hands on at
// a time: its outline must come out whole and in order, seams included.
TEST(Render, EpsOfAPathLargerThanAWritersPieceHoldsEveryAnchorInOrder) {
  TempDir dir;
  Document doc(400, 400);
  constexpr int kAnchors = 30000;  // some 360 KB of outline
  std::vector<AIPathSegment> segments;
  std::string expected;
  for (int i = 0; i < kAnchors; ++i) {
    const float x = 1 + (i % 400) * 0.5f, y = 1 + (i / 400) * 0.25f;
    segments.push_back({{x, y}, {x, y}, {x, y}, 0});
    char line[64];
    std::snprintf(line, sizeof line, "%g %g %s\n", x, y, i == 0 ? "m" : "l");
    expected += line;
  }
  expected += "h\n";
  Art& p = filledRect(doc, 0, 1, 1, 0, 1.0f);
  doc.setSegments(p, 0, segments.data(), kAnchors);
  auto file = dir.path / "long.eps";
  renderDocument(doc, file, OutputFormat::Eps);
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(bytes.find(expected), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 6), "%%EOF\n");
  // And the whole file still reads as PostScript.
  EXPECT_EQ(testsupport::rasterizeEps(file, dir.path / "long.png", 72), "");
}

TEST(Render, RefusesAbsurdResolutionsAndUnwritablePlaces) {
  TempDir dir;
  Document doc;
  try {
    renderDocument(doc, dir.path / "x.png", OutputFormat::Png, 100000);
    ADD_FAILURE();
  } catch (const HostError& e) {
    EXPECT_EQ(e.code, kHostBadParameterErr);
  }
  try {
    renderDocument(doc, dir.path / "missing" / "x.pdf", OutputFormat::Pdf);
    ADD_FAILURE();
  } catch (const HostError& e) {
    EXPECT_EQ(e.code, kHostIOErr);
  }
  // An SVG is the native document, written by the native writer.
  try {
    renderDocument(doc, dir.path / "x.svg", OutputFormat::Svg);
    ADD_FAILURE();
  } catch (const HostError& e) {
    EXPECT_EQ(e.code, kHostBadParameterErr);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path / "x.svg"));
}

AIPathStyle paintStyle(float fillGray, float strokeGray, float strokeWidth) {
  AIPathStyle st{};
  st.fillPaint = fillGray >= 0;
  st.fill.color.kind = fillGray >= 0 ? kGrayColor : kNoneColor;
  st.fill.color.c.g.gray = fillGray;
  st.strokePaint = strokeWidth > 0;
  st.stroke.color.kind = strokeWidth > 0 ? kGrayColor : kNoneColor;
  st.stroke.color.c.g.gray = strokeGray;
  st.stroke.width = strokeWidth;
  return st;
}

// A path in `style` over the box (l, b)-(r, t), y up, closed; no anchors at
// all when the box is empty (l > r). Placed at the back of `compound`, when
// given, so that members are made first to last.
Art& boxPath(Document& doc, Art* compound, float l, float b, float r, float t,
             const AIPathStyle& style) {
  Art& p = compound ? doc.newArt(ArtKind::Path, kPlaceInsideOnBottom, compound)
                    : doc.newArt(ArtKind::Path, kPlaceAboveAll, nullptr);
  if (l <= r) {
    AIPathSegment s[4] = {{{l, t}, {l, t}, {l, t}, 0},
                          {{l, b}, {l, b}, {l, b}, 0},
                          {{r, b}, {r, b}, {r, b}, 0},
                          {{r, t}, {r, t}, {r, t}, 0}};
    doc.setSegments(p, 0, s, 4);
    doc.setClosed(p, true);
  }
  doc.setStyle(p, style);
  return p;
}

// The box of the pixels of a 72 dpi rendering of a page `height` points
// high darker than paper, in points (y up); empty (left > right) when none.
AIRealRect darkBox(const std::filesystem::path& png, double height) {
  Image img(png);
  int x0 = img.width(), x1 = -1, y0 = img.height(), y1 = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.at(x, y) >= 0 && img.at(x, y) < 200) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {1, 0, 0, 0};
  return {static_cast<AIReal>(x0), static_cast<AIReal>(height - y0), static_cast<AIReal>(x1 + 1),
          static_cast<AIReal>(height - y1 - 1)};
}

// Every output takes the page from one walk: a compound path is painted
// whole in its first member's style, and paths without anchors draw nothing.
// The ink measured (which sizes a file saved as its art and finds art off
// the page) must hold every pixel the PNG and the PDF show, to the point.
TEST(Render, TheInkMeasuredIsTheInkDrawn) {
  TempDir dir;
  const AIPathStyle fill = paintStyle(0.5f, 0, 0), stroke = paintStyle(-1, 1, 10),
                    both = paintStyle(0.6f, 1, 10), none = paintStyle(-1, 0, 0);
  struct Case {
    const char* name;
    void (*make)(Document&, const AIPathStyle&, const AIPathStyle&, const AIPathStyle&,
                 const AIPathStyle&);
    AIRealRect ink;  // left, top, right, bottom; empty when left > right
    size_t offPage;
  } cases[] = {
      {"a compound path shows its hidden member too",
       [](Document& d, const AIPathStyle& f, const AIPathStyle&, const AIPathStyle&,
          const AIPathStyle&) {
         Art& c = d.newArt(ArtKind::CompoundPath, kPlaceAboveAll, nullptr);
         boxPath(d, &c, 10, 10, 50, 50, f);
         d.setUserAttr(boxPath(d, &c, 180, 100, 230, 150, f), kArtHidden, kArtHidden);
       },
       {10, 150, 230, 10},
       1},
      {"an empty path of a wide stroke leaves no ink",
       [](Document& d, const AIPathStyle& f, const AIPathStyle& s, const AIPathStyle&,
          const AIPathStyle&) {
         boxPath(d, nullptr, 10, 10, 50, 50, f);
         boxPath(d, nullptr, 1, 0, 0, 0, s);
       },
       {10, 50, 50, 10},
       0},
      {"an empty first member still gives the compound path its style",
       [](Document& d, const AIPathStyle&, const AIPathStyle&, const AIPathStyle& b,
          const AIPathStyle& n) {
         Art& c = d.newArt(ArtKind::CompoundPath, kPlaceAboveAll, nullptr);
         boxPath(d, &c, 1, 0, 0, 0, b);
         boxPath(d, &c, 60, 60, 100, 100, n);
       },
       {50, 110, 110, 50},
       0},
      {"a compound path of empty members leaves no ink",
       [](Document& d, const AIPathStyle& f, const AIPathStyle& s, const AIPathStyle&,
          const AIPathStyle&) {
         Art& c = d.newArt(ArtKind::CompoundPath, kPlaceAboveAll, nullptr);
         boxPath(d, &c, 1, 0, 0, 0, f);
         boxPath(d, &c, 1, 0, 0, 0, s);
       },
       {1, 0, 0, 0},
       0},
      {"a path that neither fills nor strokes leaves no ink",
       [](Document& d, const AIPathStyle&, const AIPathStyle&, const AIPathStyle&,
          const AIPathStyle& n) { boxPath(d, nullptr, 150, 150, 250, 250, n); },
       {1, 0, 0, 0},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document doc(200, 200);
    c.make(doc, fill, stroke, both, none);
    const AIRealRect ink = inkBounds(doc);
    if (c.ink.left > c.ink.right) {
      EXPECT_GT(ink.left, ink.right);
    } else {
      EXPECT_EQ(ink.left, c.ink.left);
      EXPECT_EQ(ink.top, c.ink.top);
      EXPECT_EQ(ink.right, c.ink.right);
      EXPECT_EQ(ink.bottom, c.ink.bottom);
    }
    EXPECT_EQ(objectsOffPage(doc), c.offPage);

    renderDocument(doc, dir.path / "page.png", OutputFormat::Png, 72);
    renderDocument(doc, dir.path / "page.pdf", OutputFormat::Pdf);
    ASSERT_EQ(testsupport::rasterizePdf(dir.path / "page.pdf", dir.path / "pdf.png", 72), "");
    for (const char* drawn : {"page.png", "pdf.png"}) {
      SCOPED_TRACE(drawn);
      const AIRealRect box = darkBox(dir.path / drawn, 200);
      if (box.left > box.right) {
        EXPECT_GT(ink.left, ink.right) << "ink measured where none is drawn";
        continue;
      }
      ASSERT_LE(ink.left, ink.right) << "ink drawn where none is measured";
      EXPECT_GE(box.left, ink.left - 1);
      EXPECT_LE(box.right, ink.right + 1);
      EXPECT_GE(box.bottom, ink.bottom - 1);
      EXPECT_LE(box.top, ink.top + 1);
    }
  }
}

// Needs the real text layout; skipped where it is not available.
TEST(Render, PointTextIsDrawnAtItsAnchor) {
  TempDir dir;
  Document doc(200, 100);
  Art& t = doc.newPointText(kPlaceAboveAll, nullptr, kHorizontalTextOrientation, {20, 50});
  *t.text->story = host::text::Story(u"HHHH", {}, host::text::Justification::Left);
  std::string why;
  auto img = drawnWithText(doc, *t.text->story, t.text->anchor, dir.path / "t.png", why);
  if (!img) GTEST_SKIP() << "no text layout: " << why;
  // Glyphs sit on the baseline y = 50 (row 50), starting at x = 20: some ink
  // just above the baseline right of the anchor, none left of it.
  EXPECT_GT(img->darkIn(20, 40, 42, 50), 10);
  EXPECT_EQ(img->darkIn(0, 18, 42, 50), 0);
}

// A point text another editor turned is drawn turned about its anchor by
// every output (the PNG, the PDF as poppler shows it, the EPS as Ghostscript
// does) and measured as drawn, its glyph boxes turned; the PDF still copies
// as its text. Needs the real text layout; skipped where it is not available.
TEST(Render, ATurnedTextIsDrawnAndMeasuredTurnedAboutItsAnchor) {
  const double cos30 = std::sqrt(3) / 2;
  struct Case {
    const char* name;
    host::doc::TextMatrix m;
    // Poppler reads a mirrored line as it shows, right to left, and the
    // characters of a slanted line in an order of its own (null: every
    // character copies, in whatever order).
    const char* copied;
    // Each glyph's box turns into the same extent as the whole line's box:
    // a right angle, a mirror or a scale. Any other turn leaves the glyph
    // boxes' extent within the line's and the ink within a point or two of it.
    bool rightAngled;
  } cases[] = {
      {"a quarter turn", {0, 1, -1, 0}, "HELLO 42", true},
      {"a mirror", {-1, 0, 0, 1}, "24 OLLEH", true},
      {"twice as wide and half as high", {2, 0, 0, 0.5}, "HELLO 42", true},
      {"a turn of 30 degrees", {cos30, 0.5, -0.5, cos30}, nullptr, false},
      {"a skew", {1, 0, 0.5, 1}, "HELLO 42", false},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document doc(500, 300);
    Art& t = doc.newPointText(kPlaceAboveAll, nullptr, kHorizontalTextOrientation, {150, 150});
    host::text::CharFeatures f;
    f.font = "OCRB-Circle";
    f.size = 24;
    *t.text->story = host::text::Story(u"HELLO 42", f, host::text::Justification::Left);
    std::string why;
    if (!drawnWithText(doc, *t.text->story, t.text->anchor, dir.path / "upright.png", why))
      GTEST_SKIP() << "no text layout: " << why;
    const AIRealRect upright = doc.bounds(t);
    t.text->matrix = c.m;

    // The upright box's corners turned about the anchor: each glyph's box
    // turns by a right angle, a mirror or a scale into the same extent.
    double l = 1e9, r = -1e9, b = 1e9, top = -1e9;
    for (double x : {upright.left, upright.right})
      for (double y : {upright.bottom, upright.top}) {
        const double tx = 150 + c.m.a * (x - 150) + c.m.c * (y - 150);
        const double ty = 150 + c.m.b * (x - 150) + c.m.d * (y - 150);
        l = std::min(l, tx), r = std::max(r, tx), b = std::min(b, ty), top = std::max(top, ty);
      }
    const AIRealRect bounds = doc.bounds(t);
    if (c.rightAngled) {
      EXPECT_NEAR(bounds.left, l, 1e-3);
      EXPECT_NEAR(bounds.right, r, 1e-3);
      EXPECT_NEAR(bounds.bottom, b, 1e-3);
      EXPECT_NEAR(bounds.top, top, 1e-3);
    }
    EXPECT_GE(bounds.left, l - 1e-3);
    EXPECT_LE(bounds.right, r + 1e-3);
    EXPECT_GE(bounds.bottom, b - 1e-3);
    EXPECT_LE(bounds.top, top + 1e-3);
    const AIRealRect ink = inkBounds(doc);
    EXPECT_EQ(ink.left, bounds.left);
    EXPECT_EQ(ink.top, bounds.top);
    EXPECT_EQ(ink.right, bounds.right);
    EXPECT_EQ(ink.bottom, bounds.bottom);

    renderDocument(doc, dir.path / "t.png", OutputFormat::Png, 72);
    renderDocument(doc, dir.path / "t.pdf", OutputFormat::Pdf);
    renderDocument(doc, dir.path / "t.eps", OutputFormat::Eps);
    ASSERT_EQ(testsupport::rasterizePdf(dir.path / "t.pdf", dir.path / "pdf.png", 72), "");
    ASSERT_EQ(testsupport::rasterizeEps(dir.path / "t.eps", dir.path / "eps.png", 72), "");
    for (const char* drawn : {"t.png", "pdf.png", "eps.png"}) {
      SCOPED_TRACE(drawn);
      // Every pixel within the bounds, and the bounds filled to their edges.
      const AIRealRect box = darkBox(dir.path / drawn, 300);
      ASSERT_LE(box.left, box.right) << "nothing drawn";
      const double slack = c.rightAngled ? 1 : 3;
      EXPECT_GE(box.left, bounds.left - 1);
      EXPECT_LE(box.left, bounds.left + slack);
      EXPECT_LE(box.right, bounds.right + 1);
      EXPECT_GE(box.right, bounds.right - slack);
      EXPECT_GE(box.bottom, bounds.bottom - 1);
      EXPECT_LE(box.bottom, bounds.bottom + slack);
      EXPECT_LE(box.top, bounds.top + 1);
      EXPECT_GE(box.top, bounds.top - slack);
      // And each glyph turned with it, not only set in turned places: the
      // readers' pixels are the host's own, a few edge pixels aside.
      EXPECT_LT(testsupport::pixelsApart(dir.path / "t.png", dir.path / drawn), 50u);
    }
    std::string copied = testsupport::copiedText(dir.path / "t.pdf");
    if (c.copied) {
      EXPECT_EQ(copied, c.copied);
    } else {
      std::erase(copied, ' ');
      std::sort(copied.begin(), copied.end());
      EXPECT_EQ(copied, "24EHLLO");
    }
  }
}

// Area text and text on a path are set as point text whose first baseline
// lies one font size below the top left of their path, in the PNG and in the
// native document's drawing alike.
TEST(Render, TextInAPathStartsOneFontSizeBelowItsTopLeft) {
  TempDir dir;
  for (AITextFrameType type : {kInPathTextType, kOnPathTextType}) {
    SCOPED_TRACE(type);
    Document doc(200, 100);
    Art& path = filledRect(doc, 20, 80, 150, 30, 0);  // white: leaves no ink of its own
    Art& t = doc.newPathText(type, kPlaceAboveAll, nullptr, kHorizontalTextOrientation, path);
    *t.text->story = host::text::Story(u"HHHH", {}, host::text::Justification::Left);
    std::string why;
    auto img = drawnWithText(doc, *t.text->story, {0, 0}, dir.path / "t.png", why);
    if (!img) GTEST_SKIP() << "no text layout: " << why;
    // The baseline at y = 80 - 12 is row 32: ink just above it from x = 20,
    // none left of the path, none up at its top.
    EXPECT_GT(img->darkIn(20, 40, 24, 32), 10);
    EXPECT_EQ(img->darkIn(0, 18, 24, 32), 0);
    EXPECT_EQ(img->darkIn(0, 200, 0, 20), 0);
    const std::string svg = host::doc::writeNative(doc);
    EXPECT_NE(svg.find("<tspan x=\"20\" y=\"-68\""), std::string::npos) << svg;
  }
}

std::string pdfText(const std::filesystem::path& pdf) {
  std::string out;
  if (FILE* p = popen(("pdftotext -enc UTF-8 '" + pdf.string() + "' - 2>&1").c_str(), "r")) {
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// Each character copies out of a PDF as the one it shows, whether or not the
// font has a glyph of its own for it: characters the font lacks all show its
// .notdef, yet none takes another's text; the blanks the OCR font keeps for
// the JAN family's guard placeholders copy as spaces; characters beyond the
// BMP keep theirs.
TEST(Render, PdfTextCopiesAsTheCharactersItShows) {
  struct Case {
    const char* font;
    std::u16string text;
    std::string copied;
  } cases[] = {
      {"OCRB-Circle", u"A\u00A5B\uFF66 C\uFF62D", "A\u00A5B C D"},
      {"OCRB-Circle", u"1\u3042\u3044\u65E59", "1\u3042\u3044\u65E59"},
      {"OCRB-Circle", u"1\U0001F6009\U00020B9F", "1\U0001F6009\U00020B9F"},
      {"Osaka", u"\u65E5\u672C\u00A5\uFF66\U00020B9F", "\u65E5\u672C\u00A5\uFF66\U00020B9F"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.copied);
    Document doc(400, 100);
    Art& t = doc.newPointText(kPlaceAboveAll, nullptr, kHorizontalTextOrientation, {20, 50});
    host::text::CharFeatures f;
    f.font = c.font;
    f.size = 12;
    *t.text->story = host::text::Story(c.text, f, host::text::Justification::Left);
    auto file = dir.path / "t.pdf";
    renderDocument(doc, file, OutputFormat::Pdf);
    // Where pdftotext breaks the line at a wide blank is its own affair.
    std::string text;
    for (char ch : pdfText(file)) {
      if (ch != ' ' && ch != '\n' && ch != '\f')
        text += ch;
      else if (!text.empty() && text.back() != ' ')
        text += ' ';
    }
    if (!text.empty() && text.back() == ' ') text.pop_back();
    EXPECT_EQ(text, c.copied);
  }
}

std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes of the stream whose dictionary holds `key`, or empty.
std::string streamWith(const std::string& pdf, const std::string& key) {
  size_t at = pdf.find(key);
  if (at == std::string::npos) return {};
  size_t begin = pdf.find("stream\n", at);
  size_t end = pdf.find("\nendstream", begin);
  if (begin == std::string::npos || end == std::string::npos) return {};
  begin += 7;
  return pdf.substr(begin, end - begin);
}

// Files of barcodes each show some of the ten digits: they share one
// embedded program, and each page still copies as its own digits.
TEST(Render, PdfsShowingDifferentDigitsShareOneFontProgram) {
  TempDir dir;
  std::string programs[2];
  const char* texts[2] = {"4901234", "5678"};
  for (int i = 0; i < 2; ++i) {
    Document doc(400, 100);
    Art& t = doc.newPointText(kPlaceAboveAll, nullptr, kHorizontalTextOrientation, {20, 50});
    host::text::CharFeatures f;
    f.font = "OCRB-Circle";
    f.size = 12;
    const std::string text = texts[i];
    *t.text->story = host::text::Story(std::u16string(text.begin(), text.end()), f,
                                       host::text::Justification::Left);
    auto file = dir.path / ("d" + std::to_string(i) + ".pdf");
    renderDocument(doc, file, OutputFormat::Pdf);
    std::string copied;
    for (char ch : pdfText(file))
      if (ch != '\n' && ch != '\f') copied += ch;
    EXPECT_EQ(copied, text);  // and nothing poppler complained about
    programs[i] = streamWith(fileBytes(file), "/Subtype/CIDFontType0C");  // the OCR font
    ASSERT_FALSE(programs[i].empty());
  }
  EXPECT_EQ(programs[0], programs[1]);
}

// What the PDF writer compresses whole reads back as it was, small or
// larger than zlib's biggest window.
TEST(Render, DeflatedStreamsInflateToWhatWasGiven) {
  for (size_t size :
       {size_t{0}, size_t{1}, size_t{250}, size_t{300}, size_t{5000}, size_t{100000}}) {
    SCOPED_TRACE(size);
    std::string data(size, '\0');
    unsigned x = 12345;
    for (size_t i = 0; i < size; ++i) {
      x = x * 1103515245 + 12345;
      data[i] = static_cast<char>(i % 7 == 0 ? (x >> 16) : 'a' + i % 13);
    }
    const std::string packed = deflated(data);
    std::string back(size + 1, '\0');
    uLongf length = static_cast<uLongf>(back.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(back.data()), &length,
                         reinterpret_cast<const Bytef*>(packed.data()),
                         static_cast<uLong>(packed.size())),
              Z_OK);
    back.resize(length);
    EXPECT_EQ(back, data);
  }
}

}  // namespace
}  // namespace host::render
