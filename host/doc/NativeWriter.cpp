// The native writer: the model as an SVG a browser shows, carrying the whole
// model in our namespace.
#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "../loader/Guard.h"
#include "AtomicFile.h"
#include "Layout.h"
#include "NativeFormat.h"
#include "NativeInternal.h"
#include "NativeSink.h"
#include "WebFont.h"

namespace host::doc {
namespace native {
namespace {

using host::text::CharFeatures;
using host::text::Story;

// Equal to the bit: a handle of -0 is not the anchor 0.
bool sameBits(AIRealPoint a, AIRealPoint b) {
  return std::bit_cast<uint32_t>(a.h) == std::bit_cast<uint32_t>(b.h) &&
         std::bit_cast<uint32_t>(a.v) == std::bit_cast<uint32_t>(b.v);
}

// A path the drawing's `d` describes exactly: every handle either on its
// anchor (a straight side, written L, or an end of an open path) or written
// as a curve's control point. Anything else keeps its segments in full.
bool drawnExactly(const Art& a) {
  const auto& s = a.segments;
  if (s.empty()) return false;
  if (s.anchorsOnly()) return true;
  if (a.closed) return sameBits(s.back().out, s.back().p) && sameBits(s.front().in, s.front().p);
  return sameBits(s.front().in, s.front().p) && sameBits(s.back().out, s.back().p);
}

std::string styleKey(const AIPathStyle& st) {
  std::string key = std::string(st.fillPaint ? "1 " : "0 ") + colorModel(st.fill.color) +
                    (st.fill.overprint ? " 1" : " 0") + '|' + (st.strokePaint ? "1 " : "0 ") +
                    colorModel(st.stroke.color) + (st.stroke.overprint ? " 1 " : " 0 ") +
                    num(st.stroke.width);
  if (st.evenodd) key += "|1";
  return key;
}

class Writer {
 public:
  Writer(const Document& doc, Sink& out) : doc_(doc), out_(out), height_(doc.pageHeight()) {}

  void run() {
    collectStyles();
    out_.put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"");
    out_.put(kSvgNamespace);
    out_.put("\" xmlns:q=\"");
    out_.put(kNativeNamespace);
    out_.put("\" xmlns:inkscape=\"");
    out_.put(kInkscapeNamespace);
    out_.put("\" version=\"1.1\" width=\"");
    out_.num(doc_.pageWidth());
    out_.put("pt\" height=\"");
    out_.num(height_);
    out_.put("pt\" viewBox=\"0 0 ");
    pair(doc_.pageWidth(), height_);
    out_.put("\" q:version=\"");
    out_.num(kFormatVersion);
    out_.put("\" q:page=\"");
    pair(doc_.pageWidth(), height_);
    out_.put("\" q:origin=\"");
    pair(doc_.rulerOrigin().h, doc_.rulerOrigin().v);
    out_.put("\">\n");
    if (!styles_.empty()) {
      out_.put("<style>");
      for (size_t i = 0; i < styles_.size(); ++i) cssRule(i);
      out_.put("</style>\n");
      for (size_t i = 0; i < styles_.size(); ++i) {
        out_.put("<q:style id=\"s");
        out_.num(static_cast<int>(i));
        out_.put("\" paint=\"");
        out_.put(keys_[i]);
        out_.put("\"/>\n");
      }
    }
    for (const View& v : doc_.views()) {
      out_.put("<q:view center=\"");
      pair(v.center.h, v.center.v);
      out_.put("\"/>\n");
    }
    for (const auto& layer : doc_.layers()) writeLayer(*layer);
    embedFonts();
    out_.put("</svg>\n");
    out_.flush();
  }

 private:
  template <class T>
  void pair(T a, T b) {
    out_.num(a);
    out_.put(' ');
    out_.num(b);
  }

  void attr(const char* name, std::string_view value) {
    out_.put(' ');
    out_.put(name);
    out_.put("=\"");
    out_.escaped(value);
    out_.put('"');
  }
  template <class T>
  void numAttr(const char* name, T value) {
    out_.put(' ');
    out_.put(name);
    out_.put("=\"");
    out_.num(value);
    out_.put('"');
  }
  // Text that is not plain goes in hex under NAME-hex.
  void bytesAttr(const char* name, std::string_view value) {
    if (plainText(value)) {
      attr(name, value);
      return;
    }
    out_.put(' ');
    out_.put(name);
    out_.put("-hex=\"");
    out_.hex(value);
    out_.put('"');
  }

  // Every path style once, numbered in the order of first use.
  void collectStyles() {
    doc_.forEachArt([&](const Art& a) {
      if (a.kind == ArtKind::Path) styleOf(a.style);
      if (a.kind == ArtKind::TextFrame && a.text->pathObject) styleOf(a.text->pathObject->style);
    });
  }
  size_t styleOf(const AIPathStyle& st) {
    // Paths share their style records: the same record is the same style.
    if (&st == lastRecord_) return last_;
    lastRecord_ = &st;
    if (last_ < styles_.size() && sameStyle(styles_[last_], st)) return last_;
    auto [it, added] = index_.emplace(styleKey(st), styles_.size());
    if (added) {
      styles_.push_back(st);
      keys_.push_back(it->first);
    }
    return last_ = it->second;
  }
  void cssRule(size_t i) {
    const AIPathStyle& st = styles_[i];
    out_.put(".s");
    out_.num(static_cast<int>(i));
    out_.put("{fill:");
    out_.put(st.fillPaint && st.fill.color.kind != kNoneColor ? colorDisplay(st.fill.color)
                                                              : "none");
    if (st.evenodd) out_.put(";fill-rule:evenodd");
    if (st.strokePaint && st.stroke.color.kind != kNoneColor) {
      out_.put(";stroke:");
      out_.put(colorDisplay(st.stroke.color));
      out_.put(";stroke-width:");
      out_.num(st.stroke.width);
    } else {
      out_.put(";stroke:none");
    }
    out_.put("}");
  }
  void styleClass(const AIPathStyle& st) {
    out_.put(" class=\"s");
    out_.num(static_cast<int>(styleOf(st)));
    out_.put('"');
  }

  // A path needs no kind: its class names its style.
  void artAttrs(const Art& a, const char* kind) {
    if (kind) attr("q:kind", kind);
    if (a.attributes) numAttr("q:attr", a.attributes);
    tags(a);
  }

  // Every tag in order as NAME=VALUE, the bytes of both percent-encoded
  // where they are not plainly safe.
  void tags(const Art& a) {
    if (a.tags.empty()) return;
    out_.put(" q:tags=\"");
    bool first = true;
    for (const Tag& t : a.tags) {
      // A tag that surely fits goes straight into the buffer in one piece.
      size_t most = 3 * (t.name->size() + t.value.size()) + 2;
      if (most <= Sink::kMaxReserve) {
        char* at = out_.reserve(most);
        if (!first) *at++ = ' ';
        at = tagName(at, t.name);
        *at++ = '=';
        out_.commit(tagBytes(at, t.value));
      } else {
        if (!first) out_.put(' ');
        tagBytes(*t.name);
        out_.put('=');
        tagBytes(t.value);
      }
      first = false;
    }
    out_.put('"');
  }
  // Tag names are interned and few: one found to need no escaping is
  // copied as it is when it comes again.
  char* tagName(char* at, const std::string* name) {
    auto key = reinterpret_cast<uintptr_t>(name);
    const std::string*& seen = safeNames_[((key >> 5) ^ (key >> 11)) % std::size(safeNames_)];
    if (seen == name) {
      std::memcpy(at, name->data(), name->size());
      return at + name->size();
    }
    char* end = tagBytes(at, *name);
    if (static_cast<size_t>(end - at) == name->size()) seen = name;
    return end;
  }
  static char* tagBytes(char* at, std::string_view bytes) {
    static const char* digits = "0123456789ABCDEF";
    for (unsigned char c : bytes) {
      if (tagSafe(c)) {
        *at++ = static_cast<char>(c);
      } else {
        at[0] = '%';
        at[1] = digits[c >> 4];
        at[2] = digits[c & 15];
        at += 3;
      }
    }
    return at;
  }
  void tagBytes(std::string_view bytes) {
    while (!bytes.empty()) {
      std::string_view piece = bytes.substr(0, Sink::kMaxReserve / 3);
      bytes.remove_prefix(piece.size());
      out_.commit(tagBytes(out_.reserve(piece.size() * 3), piece));
    }
  }

  void writeLayer(const Layer& l) {
    out_.put("<g");
    attr("q:kind", "layer");
    if (l.root->attributes) numAttr("q:attr", l.root->attributes);
    tags(*l.root);
    bytesAttr("q:title", l.title);
    attr("q:visible", l.visible ? "1" : "0");
    attr("q:locked", l.locked ? "1" : "0");
    if (&l == doc_.currentLayer()) attr("q:current", "1");
    // So that other editors know it for a layer, under its title.
    attr("inkscape:groupmode", "layer");
    if (plainText(l.title)) attr("inkscape:label", l.title);
    if (!l.visible) attr("display", "none");
    // The model's y goes up; turning the layer over lets the drawing carry
    // the model's own numbers.
    out_.put(" transform=\"matrix(1 0 0 -1 0 ");
    out_.num(height_);
    out_.put(")\">\n");
    for (const Art* c = l.root->first; c; c = c->next) writeArt(*c);
    out_.put("</g>\n");
  }

  void writeArt(const Art& a) {
    switch (a.kind) {
      case ArtKind::Group:
        out_.put("<g");
        artAttrs(a, "group");
        if (a.clipped) attr("q:clipped", "1");
        hidden(a);
        out_.put(">\n");
        for (const Art* c = a.first; c; c = c->next) writeArt(*c);
        out_.put("</g>\n");
        break;
      case ArtKind::Path:
        out_.put("<path");
        pathAttrs(a);
        hidden(a);
        out_.put("/>\n");
        break;
      case ArtKind::CompoundPath: {
        out_.put("<path");
        artAttrs(a, "compound");
        out_.put(" d=\"");
        bool any = false;
        for (const Art* c = a.first; c; c = c->next) {
          if (c->segments.empty()) continue;
          if (any) out_.put(' ');
          pathData(*c);
          any = true;
        }
        out_.put('"');
        styleClass(a.first ? a.first->style : defaultPathStyle());
        hidden(a);
        out_.put(">\n");
        for (const Art* c = a.first; c; c = c->next) modelOnlyPath(*c);
        out_.put("</path>\n");
        break;
      }
      case ArtKind::TextFrame:
        writeText(a);
        break;
      case ArtKind::LayerRoot:
        break;
    }
  }

  void hidden(const Art& a) {
    if (a.attributes & kArtHidden) attr("display", "none");
  }

  // Paths inside a compound path and the path objects of text frames: the
  // model only, no drawing of their own.
  void modelOnlyPath(const Art& a) {
    out_.put("<q:path");
    pathAttrs(a);
    out_.put("/>\n");
  }

  // The path's model: its drawing `d` when that says it exactly, else every
  // segment in full (and `d` for the viewer).
  void pathAttrs(const Art& a) {
    artAttrs(a, nullptr);
    styleClass(a.style);
    bool exact = drawnExactly(a);
    if (!exact) {
      if (a.closed) attr("q:closed", "1");
      out_.put(" q:segments=\"");
      for (size_t i = 0; i < a.segments.size(); ++i) {
        const auto& s = a.segments[i];
        if (i) out_.put(';');
        pair(s.p.h, s.p.v);
        out_.put(' ');
        pair(s.in.h, s.in.v);
        out_.put(' ');
        pair(s.out.h, s.out.v);
        out_.put(s.corner ? " 1" : " 0");
      }
      out_.put('"');
    } else {
      bool anyCorner = a.segments.anchorsOnly() && a.segments.corner() != 0;
      if (!a.segments.anchorsOnly())
        for (const auto& s : a.segments) anyCorner |= s.corner != 0;
      if (anyCorner) {
        out_.put(" q:corner=\"");
        for (const auto& s : a.segments) out_.put(s.corner ? '1' : '0');
        out_.put('"');
      }
    }
    out_.put(" d=\"");
    pathData(a);
    out_.put('"');
  }

  void point(AIRealPoint p) { pair(p.h, p.v); }

  // M, L, H, V, C and Z with the model's own numbers (the layer turns them
  // over). A closing side that is curved is written as a last C before Z.
  void pathData(const Art& a) {
    const auto& s = a.segments;
    if (s.empty()) return;
    if (s.anchorsOnly()) {
      polygonData(s.anchors(), s.size(), a.closed);
      return;
    }
    out_.put('M');
    point(s[0].p);
    auto side = [&](const AIPathSegment& from, const AIPathSegment& to) {
      if (sameBits(from.out, from.p) && sameBits(to.in, to.p)) {
        // Bars are rectangles: most sides keep one coordinate.
        if (std::bit_cast<uint32_t>(from.p.v) == std::bit_cast<uint32_t>(to.p.v)) {
          out_.put('H');
          out_.num(to.p.h);
          return;
        }
        if (std::bit_cast<uint32_t>(from.p.h) == std::bit_cast<uint32_t>(to.p.h)) {
          out_.put('V');
          out_.num(to.p.v);
          return;
        }
        out_.put('L');
      } else {
        out_.put('C');
        point(from.out);
        out_.put(' ');
        point(to.in);
        out_.put(' ');
      }
      point(to.p);
    };
    for (size_t i = 1; i < s.size(); ++i) side(s[i - 1], s[i]);
    if (a.closed) {
      if (s.size() > 1 && !(sameBits(s.back().out, s.back().p) && sameBits(s[0].in, s[0].p)))
        side(s.back(), s.front());
      out_.put('Z');
    }
  }

  // The same drawing for a path whose handles all sit on their anchors:
  // straight sides only, and nothing to close but the Z.
  void polygonData(const AIRealPoint* p, size_t n, bool closed) {
    // Straight into the buffer, as many points at a time as surely fit: each
    // is a letter and at most two numbers with a space.
    constexpr size_t kPoint = 2 * Sink::kNumberRoom + 2;
    constexpr size_t kBatch = (Sink::kMaxReserve - 1) / kPoint;
    for (size_t i = 0; i < n;) {
      size_t end = std::min(n, i + kBatch);
      char* at = out_.reserve((end - i) * kPoint + 1);
      for (; i < end; ++i) {
        if (i > 0 && std::bit_cast<uint32_t>(p[i - 1].v) == std::bit_cast<uint32_t>(p[i].v)) {
          *at++ = 'H';
          at = out_.number(at, p[i].h);
        } else if (i > 0 &&
                   std::bit_cast<uint32_t>(p[i - 1].h) == std::bit_cast<uint32_t>(p[i].h)) {
          *at++ = 'V';
          at = out_.number(at, p[i].v);
        } else {
          *at++ = i == 0 ? 'M' : 'L';
          at = out_.number(at, p[i].h);
          *at++ = ' ';
          at = out_.number(at, p[i].v);
        }
      }
      if (i == n && closed) *at++ = 'Z';
      out_.commit(at);
    }
  }

  void features(const CharFeatures& f) {
    bytesAttr("font", f.font);
    numAttr("size", f.size);
    numAttr("tracking", f.tracking);
    if (f.leading) numAttr("leading", *f.leading);
    numAttr("align", f.styleRunAlignment);
  }

  void writeText(const Art& a) {
    const TextFrame& t = *a.text;
    const Story& story = *t.story;
    const CharFeatures& f0 = story.featuresAt(0);
    AIRealPoint origin = textOrigin(doc_, a);
    out_.put("<text");
    artAttrs(a, "text");
    attr("q:type", t.type == kPointTextType    ? "point"
                   : t.type == kInPathTextType ? "area"
                                               : "path");
    attr("q:orientation", t.orientation == kVerticalTextOrientation ? "vertical" : "horizontal");
    if (t.type == kPointTextType) {
      out_.put(" q:anchor=\"");
      point(t.anchor);
      out_.put('"');
    }
    if (turned(t)) {
      const TextMatrix& m = t.matrix;
      out_.put(" q:matrix=\"");
      pair(m.a, m.b);
      out_.put(' ');
      pair(m.c, m.d);
      // Turned over again inside the turned layer, then turned by the
      // matrix about the anchor: M diag(1, -1), the anchor kept in place.
      // 0 - c, not -c: a zero stays "0".
      const TextTransform about = aboutPoint(m, t.anchor.h, t.anchor.v);
      out_.put("\" transform=\"matrix(");
      pair(m.a, m.b);
      out_.put(' ');
      pair(0 - m.c, 0 - m.d);
      out_.put(' ');
      pair(about.e, about.f);
      out_.put(")\"");
    } else {
      // Turned over again inside the turned layer, so glyphs stand upright.
      attr("transform", "scale(1 -1)");
    }
    attr("xml:space", "preserve");
    // A font's name is bytes a plug-in chose; the model keeps them exactly
    // (q:font-hex), the viewer gets the family only where XML can hold it.
    if (std::string family = familyOfFont(f0.font); plainText(family)) attr("font-family", family);
    numAttr("font-size", f0.size);
    hidden(a);
    out_.put(">\n");

    out_.put("<q:story text=\"");
    out_.hexUnits(story.text());
    out_.put("\">\n");
    story.forEachRun(0, story.size(), [&](size_t begin, size_t end, const CharFeatures& f) {
      out_.put("<q:run");
      numAttr("length", static_cast<int>(std::min<size_t>(end - begin, INT32_MAX)));
      features(f);
      out_.put("/>\n");
    });
    out_.put("<q:pending");
    features(story.featuresAt(story.size()));
    out_.put("/>\n");
    story.forEachParagraph([&](const host::text::Paragraph& p) {
      out_.put("<q:para");
      numAttr("just", static_cast<int>(p.justification));
      out_.put("/>\n");
    });
    out_.put("</q:story>\n");
    if (t.pathObject) modelOnlyPath(*t.pathObject);
    if (t.type != kPointTextType || !shownAsLaidOut(story, t.anchor)) {
      double leading = f0.leading ? *f0.leading : 1.2 * f0.size;
      double y = -origin.v;
      story.forEachParagraph([&](const host::text::Paragraph& p) {
        out_.put("<tspan x=\"");
        out_.disp(origin.h);
        out_.put("\" y=\"");
        out_.disp(y);
        out_.put("\" text-anchor=\"");
        out_.put(justName(p.justification));
        out_.put("\">");
        out_.escaped(
            displayText(std::u16string_view(story.text()).substr(p.begin, p.end - p.begin)));
        out_.put("</tspan>\n");
        y += leading;
      });
    }
    out_.put("</text>\n");
  }

  // The point text as the host draws it: every glyph where the host's layout
  // puts it, so a viewer's own spacing and fallback fonts change nothing. A
  // character the font lacks, or whose glyph draws nothing (the JAN
  // family's guard placeholders), is left out, as the host leaves a gap: a
  // viewer without the font would draw it from another. Each glyph has an
  // element of its own with one x: librsvg takes only the first of a list of
  // positions and sets the rest at its own advances.
  // False when the layout cannot be made (a font that is not installed).
  bool shownAsLaidOut(const Story& story, AIRealPoint anchor) {
    host::text::TextLayout& layout = layout_;
    try {
      host::text::layoutPointText(story, anchor, layout);
    } catch (const HostError&) {
      return false;
    }
    noteBundledCharacters(layout);
    for (const auto& run : layout.runs) {
      size_t i = 0;
      while (i < run.glyphs.size()) {
        size_t end = i;
        while (end < run.glyphs.size() && run.glyphs[end].y == run.glyphs[i].y) ++end;
        out_.put("<tspan");
        if (run.face && plainText(run.face->family)) attr("font-family", run.face->family);
        numAttr("font-size", run.size);
        out_.put(" y=\"");
        out_.disp(-run.glyphs[i].y);
        out_.put("\">");
        for (size_t k = i; k < end; ++k) {
          const auto& g = run.glyphs[k];
          char16_t u = g.unit;
          // A blank a fallback font would draw nothing for either stays, so
          // that the shown text keeps its word breaks.
          const bool blank = u == 0x20 || u == 0x3000;
          bool shown = g.glyphIndex != 0 && (blank || run.face->glyphMetrics(g.glyphIndex).ink) &&
                       u >= 0x20 && u != 0x7F && !(u >= 0x80 && u <= 0x9F) &&
                       !(u >= 0xD800 && u <= 0xDFFF) && u != 0xFFFE && u != 0xFFFF;
          if (!shown) continue;
          out_.put("<tspan x=\"");
          out_.disp(g.x);
          out_.put("\">");
          // Digits and letters, nearly every glyph of a barcode, are their own text.
          if (u < 0x7F && u != '&' && u != '<' && u != '>' && u != '"')
            out_.put(static_cast<char>(u));
          else
            out_.escaped(displayText(std::u16string_view(&u, 1)));
          out_.put("</tspan>");
        }
        out_.put("</tspan>\n");
        i = end;
      }
    }
    return true;
  }

  // What the texts show in fonts the host brought along, which a browser
  // finds only in the document itself.
  void noteBundledCharacters(const host::text::TextLayout& layout) {
    for (const auto& run : layout.runs) {
      if (!run.face || !run.face->bundled) continue;
      auto it = std::find_if(bundled_.begin(), bundled_.end(),
                             [&](const auto& b) { return b.first == run.face; });
      if (it == bundled_.end()) it = bundled_.insert(it, {run.face, U" "});
      for (const auto& g : run.glyphs)
        if (it->second.find(g.character) == std::u32string::npos) it->second += g.character;
    }
  }

  void embedFonts() {
    std::string rules;
    for (const auto& [face, characters] : bundled_)
      rules += host::text::embeddedFontFace(*face, characters);
    if (rules.empty()) return;
    out_.put("<style>");
    out_.put(rules);
    out_.put("</style>\n");
  }

  std::vector<std::pair<const host::text::FontFace*, std::u32string>> bundled_;
  // One layout for every text of this write: each takes the room the last left.
  host::text::TextLayout layout_;
  const Document& doc_;
  Sink& out_;
  double height_;
  std::vector<AIPathStyle> styles_;
  std::vector<std::string> keys_;
  std::unordered_map<std::string, size_t> index_;
  size_t last_ = SIZE_MAX;
  const AIPathStyle* lastRecord_ = nullptr;  // the style last asked for is styles_[last_]
  const std::string* safeNames_[64] = {};
};

}  // namespace
}  // namespace native

std::string writeNative(const Document& doc) {
  std::string out;
  native::Sink sink(out);
  native::Writer(doc, sink).run();
  return out;
}

void writeNative(const Document& doc, std::FILE* file) {
  native::Sink sink(file);
  native::Writer(doc, sink).run();
}

void writeNativeFile(const Document& doc, const std::filesystem::path& file) {
  writeFileAtomically(
      file, [&](std::FILE* f) { writeNative(doc, f); }, FileKind::Document);
}

}  // namespace host::doc
