// EPS: text as the glyphs' outlines, each glyph defined once as a procedure
// and called where it stands.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "../loader/Guard.h"
#include "FontPrograms.h"
#include "PageContent.h"
#include "PageWriter.h"

namespace host::render {

namespace {

// Writes each piece as it comes; a short write throws kHostIOErr.
struct FileDrain {
  std::FILE* out;
  void operator()(std::string_view s) {
    if (!s.empty() && std::fwrite(s.data(), 1, s.size(), out) != s.size())
      throw HostError(kHostIOErr, "the file cannot be written");
  }
};

// PostScript's side of PageContent: colour and width operators, painting and text.
class EpsContent : public PageContent<EpsContent, FileDrain> {
 public:
  using PageContent::PageContent;

  // PostScript has one current colour, so strokes share the fill's tracking.
  static constexpr bool kOwnStrokeColor = false;
  static const char* colorOperator(bool gray, bool) {
    return gray ? " setgray\n" : " setrgbcolor\n";
  }
  static const char* widthOperator() { return " setlinewidth\n"; }

  void paint(const AIPathStyle& st) {
    const bool fill = fills(st), stroke = strokes(st);
    if (fill) setColor(st.fill.color, false);
    // Filling consumes the current path, so gsave and grestore keep the outline for the stroke.
    if (fill && stroke) out_ += "gsave\n";
    if (fill) out_ += st.evenodd ? "eofill\n" : "fill\n";
    if (fill && stroke) out_ += "grestore\n";
    if (stroke) {
      // Set after grestore, so the stroke colour replaces the fill colour.
      setColor(st.stroke.color, true);
      setWidth(st.stroke.width);
      out_ += "stroke\n";
    }
    // Discards an outline that is neither filled nor stroked.
    if (!fill && !stroke) out_ += "newpath\n";
  }

  void text(const host::doc::Art& a) {
    const host::text::TextLayout& l = layout(a);
    // Text is always drawn in Color{}.
    setColor(Color{}, false);
    // Turned inside a state of its own, the colour set before it: what is
    // known of the colour outlasts the state.
    const bool turned = host::doc::turned(*a.text);
    if (turned) {
      out_ += "gsave\n[";
      textMatrix(a);
      out_ += "] concat\n";
    }
    for (const auto& run : l.runs) {
      if (run.glyphs.empty() || !run.face) continue;
      // Index within this file's fonts; it numbers the glyph procedures.
      const size_t font = fontIndex(FontProgram::of(*run.face));
      for (const auto& g : run.glyphs) {
        // "/g<font>_<glyph>": the procedure's name, defined where first used.
        char name[48] = "/g";
        // The font number stops at name+24, so the rest of the buffer is left for the glyph
        // number.
        char* end = std::to_chars(name + 2, name + 24, font).ptr;
        *end = '_';
        end = std::to_chars(end + 1, name + sizeof name, g.glyphIndex).ptr;
        // The name without its slash, which calls the procedure.
        const std::string_view called(name + 1, static_cast<size_t>(end - name - 1));
        // The font index in the high 32 bits and the glyph number in the low.
        const uint64_t key = uint64_t{font} << 32 | g.glyphIndex;
        if (!defined_.count(key)) {
          const std::string& ops = fonts_[font]->outline(g.glyphIndex);
          // A blank glyph is neither defined nor recorded, so each later use asks FontProgram for
          // the cached empty outline again.
          if (ops.empty()) continue;
          defined_.insert(key);
          out_.append(name, static_cast<size_t>(end - name));
          // The procedure takes x y size: 3 1 roll gives size x y, translate uses x y, and dup
          // scale scales by size.
          out_ += " {gsave 3 1 roll translate dup scale newpath\n";
          out_ += ops;
          out_ += "grestore} bind def\n";
        }
        // Pushes x, y and size, then calls the procedure.
        point(g.x, g.y);
        number(out_, run.size);
        out_ += ' ';
        out_ += called;
        out_ += '\n';
      }
    }
    if (turned) out_ += "grestore\n";
  }

 private:
  // Searched linearly, because a page uses few fonts.
  size_t fontIndex(FontProgram& f) {
    auto it = std::find(fonts_.begin(), fonts_.end(), &f);
    if (it != fonts_.end()) return static_cast<size_t>(it - fonts_.begin());
    fonts_.push_back(&f);
    return fonts_.size() - 1;
  }

  std::vector<FontProgram*> fonts_;
  // Glyph procedures by font and glyph; those that draw nothing are never named.
  std::unordered_set<uint64_t> defined_;
};

}  // namespace

void writeEps(const host::doc::Document& doc, std::FILE* out, const Frame& frame) {
  FileDrain drain{out};
  std::string head = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: ";
  // The integer box is rounded outward so it holds the whole frame.
  numbers(head, {std::floor(frame.left), std::floor(frame.bottom), std::ceil(frame.right)});
  number(head, std::ceil(frame.top));
  head += "\n%%HiResBoundingBox: ";
  numbers(head, {frame.left, frame.bottom, frame.right});
  number(head, frame.top);
  head +=
      "\n%%Creator: quennet\n%%LanguageLevel: 2\n%%Pages: 1\n%%EndComments\n"
      "%%BeginProlog\n/QuennetDict 64 dict def\nQuennetDict begin\n"
      "/m /moveto load def /l /lineto load def /c /curveto load def /h /closepath load def\n"
      "/f /fill load def /f* /eofill load def\nend\n%%EndProlog\n%%Page: 1 1\n"
      "QuennetDict begin\ngsave\nnewpath ";
  // Clips to the frame, given as x, y, width and height.
  numbers(head, {frame.left, frame.bottom, frame.right - frame.left, frame.top - frame.bottom});
  head += "rectclip\n0 setgray 1 setlinewidth 0 setlinejoin 0 setlinecap 10 setmiterlimit\n";
  drain(head);
  EpsContent content(doc, frame, drain);
  content.page();
  // Undoes the gsave and the dictionary begun in the header.
  drain("grestore\nend\nshowpage\n%%Trailer\n%%EOF\n");
}

}  // namespace host::render
