/*
 * Draws a document's page as PNG by painting it with Painter onto a cairo image surface and
 * streaming that through PngWithResolution, and as PDF or EPS by handing a Frame to those writers.
 * inkBounds and objectsOffPage measure ink with InkOf over the same page walk that paints.
 * renderDocument checks dpi and image size, chooses the frame for Extent::Art, and writes through
 * writeFileAtomically. exportForPlacing maps the plug-ins' format names onto renderDocument with
 * the art extent.
 */
#include "Render.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../loader/Guard.h"
#include "AIDocument.h"
#include "AtomicFile.h"
#include "Layout.h"
#include "NativeFormat.h"
#include "PageWriter.h"
#include "Paint.h"
#include "PageWalk.h"
#include "PngResolution.h"

namespace host::render {

using host::doc::Art;
using host::doc::Document;

namespace {

// 20000 x 20000 = 400e6, the pixel count renderDocument refuses to exceed.
constexpr double kMaxPixels = 400e6;  // about 20000 x 20000

// These deleters let unique_ptr release cairo objects on every way out, thrown HostErrors
// included.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct FaceDeleter {
  void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using FontFace = std::unique_ptr<cairo_font_face_t, FaceDeleter>;

void check(cairo_status_t status, const std::filesystem::path& file) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw HostError(kHostIOErr,
                    "cannot draw " + file.string() + ": " + cairo_status_to_string(status));
}

// The colour of a paint, when it has one the host knows.
void setColor(cairo_t* cr, const AIColor& c) {
  Color light;
  // A colour of a kind colorOf does not know keeps whatever source cairo had before.
  if (!colorOf(c, light)) return;
  // A gray is one light value, repeated for red, green and blue.
  if (light.gray)
    cairo_set_source_rgb(cr, light.v[0], light.v[0], light.v[0]);
  else
    cairo_set_source_rgb(cr, light.v[0], light.v[1], light.v[2]);
}

// A box that grows by points, y up.
struct Ink {
  // Starts inside out (left +inf, right -inf), so empty() holds until the first add; b and t take
  // their values from l because it is declared first.
  double l = std::numeric_limits<double>::infinity(), b = l, r = -l, t = -l;
  bool empty() const { return l > r; }
  void add(double x0, double y0, double x1, double y1) {
    l = std::min(l, x0);
    b = std::min(b, y0);
    r = std::max(r, x1);
    t = std::max(t, y1);
  }
};

// What the walk hands over leaves on paper, as the painters draw it.
class InkOf {
 public:
  InkOf(const Document& doc, Ink& ink) : doc_(doc), ink_(ink) {}

  void path(const PaintedPath& p) {
    const AIPathStyle& st = p.style();
    if (!fills(st) && !strokes(st)) return;
    // A stroke reaches half its width beyond the outline, more at a square
    // cap or a mitred corner: the whole width covers both.
    const double m = strokes(st) ? st.stroke.width : 0;
    // Each outline of a compound path adds its own bounds; with a stroke of width 2, every side
    // grows by 2.
    p.forEachOutline([&](const Art& o) {
      AIRealRect r = doc_.bounds(o);
      ink_.add(r.left - m, r.bottom - m, r.right + m, r.top + m);
    });
  }

  void text(const Art& frame) {
    auto layout =
        host::text::layoutPointText(*frame.text->story, host::doc::textOrigin(doc_, frame));
    // A layout without glyphs adds nothing, so a text that shows nothing leaves the box unchanged.
    if (layout.empty) return;
    const AIRealRect r = host::doc::drawnBounds(layout, *frame.text);
    ink_.add(r.left, r.bottom, r.right, r.top);
  }

 private:
  const Document& doc_;
  Ink& ink_;
};

class Painter {
 public:
  // Draws the document with (left, top) of its coordinates at the surface's
  // top-left corner.
  Painter(const Document& doc, cairo_t* cr, double left, double top)
      : doc_(doc), cr_(cr), left_(left), top_(top) {}

  // walkPage calls path and text in paint order.
  void page() { walkPage(doc_, *this); }

  void path(const PaintedPath& p) {
    // Starts an empty path so that no earlier outline joins this one.
    cairo_new_path(cr_);
    p.forEachOutline([this](const Art& o) { outline(o); });
    paint(p.style());
  }

  void text(const Art& a) {
    AIRealPoint origin = host::doc::textOrigin(doc_, a);
    auto layout = host::text::layoutPointText(*a.text->story, origin);
    // Text is always drawn black, whatever the document holds.
    cairo_set_source_rgb(cr_, 0, 0, 0);
    const bool turned = host::doc::turned(*a.text);
    if (turned) {
      // The same turn seen with y going down: its cross terms change sign.
      const host::doc::TextMatrix& m = a.text->matrix;
      // The turn is taken about the anchor in surface coordinates, so the text pivots where it
      // stands on the page.
      const host::doc::TextTransform t =
          host::doc::aboutPoint({m.a, -m.b, -m.c, m.d}, x(a.text->anchor.h), y(a.text->anchor.v));
      cairo_matrix_t cm;
      cairo_matrix_init(&cm, t.a, t.b, t.c, t.d, t.e, t.f);
      cairo_save(cr_);
      cairo_transform(cr_, &cm);
    }
    std::vector<cairo_glyph_t> glyphs;
    for (const auto& run : layout.runs) {
      if (run.glyphs.empty() || !run.face) continue;
      cairo_set_font_face(cr_, face(run.face));
      cairo_set_font_size(cr_, run.size);
      glyphs.clear();
      // Glyph positions go from page coordinates, y up, to surface coordinates, y down.
      for (const auto& g : run.glyphs) glyphs.push_back({g.glyphIndex, x(g.x), y(g.y)});
      cairo_show_glyphs(cr_, glyphs.data(), static_cast<int>(glyphs.size()));
    }
    // Restores only when a state was saved above, keeping save and restore paired.
    if (turned) cairo_restore(cr_);
  }

 private:
  double x(double h) const { return h - left_; }
  // Flips y: with top_ at a 792-point page height, v = 792 maps to 0 and v = 0 to 792.
  double y(double v) const { return top_ - v; }

  void outline(const Art& a) {
    const auto& s = a.segments;
    // Each segment joins the next by a cubic using the first one's out handle and the second one's
    // in handle.
    cairo_move_to(cr_, x(s[0].p.h), y(s[0].p.v));
    auto curve = [&](const AIPathSegment& from, const AIPathSegment& to) {
      cairo_curve_to(cr_, x(from.out.h), y(from.out.v), x(to.in.h), y(to.in.v), x(to.p.h),
                     y(to.p.v));
    };
    for (size_t i = 1; i < s.size(); ++i) curve(s[i - 1], s[i]);
    // A closed path also curves from the last point back to the first, so the closing side may
    // bend before close_path.
    if (a.closed) {
      if (s.size() > 1) curve(s.back(), s.front());
      cairo_close_path(cr_);
    }
  }

  void paint(const AIPathStyle& st) {
    bool fill = fills(st);
    bool stroke = strokes(st);
    // Set before filling, so even-odd paths such as a ring leave their hole empty.
    cairo_set_fill_rule(cr_, st.evenodd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    if (fill) {
      setColor(cr_, st.fill.color);
      // When a stroke follows, the path is kept after filling so the stroke can draw along the
      // same outline.
      if (stroke)
        cairo_fill_preserve(cr_);
      else
        cairo_fill(cr_);
    }
    if (stroke) {
      setColor(cr_, st.stroke.color);
      cairo_set_line_width(cr_, st.stroke.width);
      cairo_stroke(cr_);
    }
    // Clears the path left when nothing is painted, so it cannot join the next path.
    cairo_new_path(cr_);
  }

  // Faces are keyed by file and face index and loaded once per Painter; faces_ owns them for its
  // lifetime.
  cairo_font_face_t* face(const host::text::FontFace* f) {
    auto key = std::make_pair(f->file.string(), f->faceIndex);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(key.first.c_str()));
    FcPatternAddInteger(pattern, FC_INDEX, f->faceIndex);
    FontFace cf(cairo_ft_font_face_create_for_pattern(pattern));
    FcPatternDestroy(pattern);
    if (cairo_font_face_status(cf.get()) != CAIRO_STATUS_SUCCESS)
      throw HostError(kHostNoSuchFontErr, "cannot load the font file " + key.first);
    return faces_.emplace(key, std::move(cf)).first->second.get();
  }

  const Document& doc_;
  cairo_t* cr_;
  double left_, top_;
  std::map<std::pair<std::string, int>, FontFace> faces_;
};

// Paints the page onto an image `scale` pixels to the point.
void draw(const Document& doc, cairo_surface_t* surface, double scale,
          const std::filesystem::path& file) {
  check(cairo_surface_status(surface), file);
  Context cr(cairo_create(surface));
  check(cairo_status(cr.get()), file);
  // Barcode readers take transparent pixels for black; paper is white.
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  // Scaling comes after the white paint, which covers every pixel; at 300 dpi one point is 300 /
  // 72 pixels.
  cairo_scale(cr.get(), scale, scale);
  // Left 0 and top at the page height put the page's own corner at the surface's top-left.
  Painter(doc, cr.get(), 0, doc.pageHeight()).page();
  check(cairo_status(cr.get()), file);
  cairo_surface_flush(surface);
}

}  // namespace

AIRealRect inkBounds(const Document& doc) {
  Ink ink;
  InkOf of(doc, ink);
  walkPage(doc, of);
  // Given in left, top, right, bottom order; with no ink the infinities stay, so left > right.
  return {static_cast<AIReal>(ink.l), static_cast<AIReal>(ink.t), static_cast<AIReal>(ink.r),
          static_cast<AIReal>(ink.b)};
}

size_t objectsOffPage(const Document& doc) {
  size_t off = 0;
  // Each top-level object is measured on its own and counted once if its ink crosses any page
  // edge.
  forEachTopObject(doc, [&](const Art& a) {
    Ink ink;
    InkOf of(doc, ink);
    walkArt(a, of);
    if (!ink.empty() &&
        (ink.l < 0 || ink.b < 0 || ink.r > doc.pageWidth() || ink.t > doc.pageHeight()))
      ++off;
  });
  return off;
}

OutputFormat formatOfExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // Lowercased first, so ".PDF" and ".Png" match too.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (ext == ".pdf") return OutputFormat::Pdf;
  if (ext == ".eps") return OutputFormat::Eps;
  if (ext == ".svg") return OutputFormat::Svg;
  if (ext == ".png") return OutputFormat::Png;
  throw HostError(kHostBadParameterErr, "no output format for the extension \"" + ext + "\"");
}

void renderDocument(const Document& doc, const std::filesystem::path& file, OutputFormat format,
                    double dpi, Extent extent) {
  double w = doc.pageWidth(), h = doc.pageHeight();
  if (format == OutputFormat::Png) {
    // Written as a negated range so that a NaN dpi is refused as well.
    if (!(dpi >= 1 && dpi <= 10000))
      throw HostError(kHostBadParameterErr, "--dpi must be from 1 to 10000");
    // Rounded up to whole pixels: a 612-point width at 300 dpi gives 2550.
    double pw = std::ceil(w * dpi / 72), ph = std::ceil(h * dpi / 72);
    // For a 612 x 792 page: sqrt(400e6 / 484704) x 72 is about 2068.4, and 32767 x 72 / 792 about
    // 2978.8, so the message offers 2068.
    if (pw * ph > kMaxPixels || pw > 32767 || ph > 32767) {
      // The largest resolution this page takes, whole dots per inch.
      const double most =
          std::floor(std::min(std::sqrt(kMaxPixels / (w * h)) * 72, 32767 * 72 / std::max(w, h)));
      throw HostError(kHostBadParameterErr,
                      "the image would be too large at " + std::to_string(std::lround(dpi)) +
                          " dpi: this page takes at most --dpi " +
                          std::to_string(static_cast<long>(most)) + " (" +
                          std::to_string(static_cast<long>(kMaxPixels / 1e6)) +
                          " million pixels, 32767 a side)");
    }
    // RGB24 has no alpha channel, so the saved image is opaque.
    Surface s(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(pw), static_cast<int>(ph)));
    draw(doc, s.get(), dpi / 72, file);
    // The PNG stream goes into the file that writeFileAtomically puts in place only once it is
    // complete.
    host::writeFileAtomically(file, [&](std::FILE* f) {
      PngWithResolution png(f, dpi);
      check(cairo_surface_write_to_png_stream(s.get(), PngWithResolution::write, &png), file);
      // Sends whatever is still held back, such as a stream shorter than the header.
      check(png.finish(), file);
    });
    return;
  }
  if (format == OutputFormat::Svg)
    throw HostError(kHostBadParameterErr,
                    "an SVG is the native document: " + file.string() + " is not drawn here");
  // The page extent: corners (0, 0) and (w, h), with the last two fields, the origin, at zero.
  Frame frame{0, 0, w, h, 0, 0};
  if (extent == Extent::Art) {
    // Measured from the ruler origin: placed elsewhere, the art's corner
    // lands where the origin says.
    AIRealPoint o = doc.rulerOrigin();
    AIRealRect ink = inkBounds(doc);
    // Without ink, a zero-size box at the ruler origin, which the two max lines then widen to 1 x
    // 1.
    if (ink.left > ink.right) ink = {o.h, o.v, o.h, o.v};
    // Corners are shifted by the origin: ink from 100 with an origin at 40 gives a frame left of
    // 60.
    frame = {ink.left - o.h, ink.bottom - o.v, ink.right - o.h, ink.top - o.v, o.h, o.v};
    // Readers refuse a page of no size; a point of art still gets one.
    frame.right = std::max(frame.right, frame.left + 1);
    frame.top = std::max(frame.top, frame.bottom + 1);
  }
  host::writeFileAtomically(file, [&](std::FILE* f) {
    if (format == OutputFormat::Pdf)
      writePdf(doc, f, frame);
    else
      writeEps(doc, f, frame);
  });
}

bool exportForPlacing(const Document& doc, const std::filesystem::path& file,
                      const std::string& formatName) {
  // Both use the art extent; the 300 dpi is passed but only PNG uses it.
  if (formatName == kAIPDFFileFormat)
    renderDocument(doc, file, OutputFormat::Pdf, 300, Extent::Art);
  else if (formatName == kAIEPSFileFormat)
    renderDocument(doc, file, OutputFormat::Eps, 300, Extent::Art);
  else
    return false;
  return true;
}

}  // namespace host::render
