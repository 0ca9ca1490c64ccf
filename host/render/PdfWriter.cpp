// PDF: paths as its own operators, text in embedded fonts cut down to the
// glyphs the page shows, so that it stays text a reader can copy and search.
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../loader/Guard.h"
#include "Deflate.h"
#include "FontPrograms.h"
#include "PageContent.h"
#include "PageWriter.h"

#ifndef QUENNET_VERSION
#define QUENNET_VERSION "0"
#endif

namespace host::render {

namespace {

[[noreturn]] void writeFailed() { throw HostError(kHostIOErr, "the file cannot be written"); }

// The PDF file as it is written: object offsets and the byte count.
class PdfFile {
 public:
  explicit PdfFile(std::FILE* out) : out_(out) {}

  void put(std::string_view s) {
    if (!s.empty() && std::fwrite(s.data(), 1, s.size(), out_) != s.size()) writeFailed();
    offset_ += s.size();
  }
  // Starts object `n` (numbers are given in order of need; offsets kept by number).
  void begin(size_t n) {
    if (offsets_.size() <= n) offsets_.resize(n + 1, 0);
    offsets_[n] = offset_;
    put(std::to_string(n) + " 0 obj\n");
  }
  void object(size_t n, std::string_view body) {
    begin(n);
    put(body);
    put("\nendobj\n");
  }
  void stream(size_t n, std::string_view dict, std::string_view data) {
    begin(n);
    put("<<");
    put(dict);
    put("/Length " + std::to_string(data.size()) + ">>\nstream\n");
    put(data);
    put("\nendstream\nendobj\n");
  }
  void finish(size_t root, size_t info) {
    size_t xref = offset_;
    std::string x = "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
    char line[24];
    for (size_t i = 1; i < offsets_.size(); ++i) {
      std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets_[i]);
      x += line;
    }
    x += "trailer\n<</Size " + std::to_string(offsets_.size()) + "/Root " + std::to_string(root) +
         " 0 R/Info " + std::to_string(info) + " 0 R>>\nstartxref\n" + std::to_string(xref) +
         "\n%%EOF\n";
    put(x);
  }

 private:
  std::FILE* out_;
  size_t offset_ = 0;
  std::vector<size_t> offsets_;
};

std::string ref(size_t n) { return std::to_string(n) + " 0 R"; }

// Is the character one of Unicode's spaces (which stay themselves)?
bool isSpace(char32_t c) {
  return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

// A font the PDF refers to. Each character it shows gets a code of its own,
// even where characters share a glyph (those the font lacks all show its
// .notdef), so that each copies as itself.
struct PdfFont {
  FontProgram* program;
  const host::text::FontFace* face;
  struct Code {
    unsigned glyph;
    char32_t text;  // what copying it gives
  };
  std::vector<Code> codes;  // by code
  std::map<std::pair<unsigned, char32_t>, unsigned> codeOf;

  static constexpr size_t kCodes = 0x10000;  // two bytes a code
  bool full() const { return codes.size() == kCodes; }

  unsigned code(const host::text::PositionedGlyph& g) {
    auto [it, added] =
        codeOf.try_emplace({g.glyphIndex, g.character}, static_cast<unsigned>(codes.size()));
    if (added) {
      // A glyph of the font's own that leaves a blank where the character
      // stands (the placeholders of a JAN's digit line) copies as the blank
      // it shows.
      const host::text::GlyphMetrics& m = face->glyphMetrics(g.glyphIndex);
      const bool blank = g.glyphIndex != 0 && !m.ink && m.advance > 0 && !isSpace(g.character);
      codes.push_back({g.glyphIndex, blank ? U' ' : g.character});
    }
    return it->second;
  }
};

// The content stream, compressed as it is made.
struct Deflater {
  PdfFile& pdf;
  z_stream z{};
  std::string buf = std::string(256 * 1024, '\0');
  size_t total = 0;
  explicit Deflater(PdfFile& p) : pdf(p) {
    // Speed over size: most of the stream is bars, which compress well anyway.
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK)
      throw HostError(kOutOfMemoryErr, "cannot compress the page");
  }
  ~Deflater() { deflateEnd(&z); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  void run(std::string_view in, int flush) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    int r;
    do {
      z.next_out = reinterpret_cast<Bytef*>(buf.data());
      z.avail_out = static_cast<uInt>(buf.size());
      r = deflate(&z, flush);
      if (r == Z_STREAM_ERROR) throw HostError(kHostIOErr, "cannot compress the page");
      size_t n = buf.size() - z.avail_out;
      pdf.put(std::string_view(buf.data(), n));
      total += n;
    } while (z.avail_out == 0 || (flush == Z_FINISH && r != Z_STREAM_END));
  }
  void operator()(std::string_view s) {
    if (!s.empty()) run(s, Z_NO_FLUSH);
  }
};

class PdfContent : public PageContent<PdfContent, Deflater> {
 public:
  using PageContent::PageContent;

  static constexpr bool kOwnStrokeColor = true;
  static const char* colorOperator(bool gray, bool stroke) {
    return gray ? (stroke ? " G\n" : " g\n") : (stroke ? " RG\n" : " rg\n");
  }
  static const char* widthOperator() { return " w\n"; }

  std::vector<PdfFont>& fonts() { return fonts_; }

  void paint(const AIPathStyle& st) {
    const bool fill = fills(st), stroke = strokes(st);
    if (fill) setColor(st.fill.color, false);
    if (stroke) {
      setColor(st.stroke.color, true);
      setWidth(st.stroke.width);
    }
    out_ += fill && stroke ? (st.evenodd ? "B*\n" : "B\n")
            : fill         ? (st.evenodd ? "f*\n" : "f\n")
            : stroke       ? "S\n"
                           : "n\n";
  }

  void text(const host::doc::Art& a) {
    const host::text::TextLayout& l = layout(a);
    setColor(Color{}, false);
    // Turned inside a state of its own, the colour set before it: what is
    // known of the colour outlasts the state.
    const bool turned = host::doc::turned(*a.text);
    if (turned) {
      out_ += "q\n";
      textMatrix(a);
      out_ += "cm\n";
    }
    for (const auto& run : l.runs) {
      if (run.glyphs.empty() || !run.face) continue;
      FontProgram& program = FontProgram::of(*run.face);
      if (program.kind() == FontProgram::Kind::Outlines) {
        outlines(program, run);
        continue;
      }
      size_t font = SIZE_MAX;
      for (const auto& g : run.glyphs) {
        if (font == SIZE_MAX || fonts_[font].full()) {
          if (font != SIZE_MAX) out_ += "ET\n";
          font = fontFor(program, *run.face);
          out_ += "BT\n/F";
          out_ += std::to_string(font + 1);
          out_ += ' ';
          number(out_, run.size);
          out_ += " Tf\n";
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "<%04X>", fonts_[font].code(g));
        out_ += "1 0 0 1 ";
        point(g.x, g.y);
        out_ += "Tm ";
        out_ += hex;
        out_ += " Tj\n";
      }
      out_ += "ET\n";
    }
    if (turned) out_ += "Q\n";
  }

 private:
  // A font a PDF cannot embed is drawn as its glyphs' outlines.
  void outlines(FontProgram& program, const host::text::GlyphRun& run) {
    for (const auto& g : run.glyphs) {
      const std::string& ops = program.outline(g.glyphIndex);
      if (ops.empty()) continue;
      out_ += "q ";
      numbers(out_, {run.size, 0, 0, run.size});
      point(g.x, g.y);
      out_ += "cm\n";
      out_ += ops;
      out_ += "Q\n";
    }
  }

  // The PDF font (resource /F<index+1>) of a program with codes to spare.
  size_t fontFor(FontProgram& program, const host::text::FontFace& face) {
    for (size_t i = fonts_.size(); i-- > 0;)
      if (fonts_[i].program == &program && !fonts_[i].full()) return i;
    fonts_.push_back({&program, &face, {}, {}});
    return fonts_.size() - 1;
  }

  std::vector<PdfFont> fonts_;
};

// Six capital letters naming a subset, as PDF fonts tag theirs.
std::string subsetTag(const std::vector<unsigned>& glyphs) {
  uint32_t h = 2166136261u;
  for (unsigned g : glyphs) h = (h ^ g) * 16777619u;
  std::string tag;
  for (int i = 0; i < 6; ++i, h /= 26) tag += static_cast<char>('A' + h % 26);
  return tag + "+";
}

// Blocks of at most 100 entries, as CMaps take them.
template <class Entry>
void cmapBlocks(std::string& s, const char* kind, size_t count, Entry&& entry) {
  for (size_t i = 0; i < count; i += 100) {
    const size_t n = std::min<size_t>(100, count - i);
    s += std::to_string(n) + " begin" + kind + "\n";
    for (size_t k = i; k < i + n; ++k) entry(k);
    s += std::string("end") + kind + "\n";
  }
}

void hex4(std::string& s, unsigned v) {
  char b[8];
  std::snprintf(b, sizeof b, "%04X", v & 0xFFFF);
  s += b;
}

// What each code copies as, in UTF-16.
std::string toUnicode(const PdfFont& font) {
  std::string s =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  cmapBlocks(s, "bfchar", font.codes.size(), [&](size_t code) {
    char32_t c = font.codes[code].text;
    // A lone surrogate or a value past Unicode copies as the replacement character.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    s += '<';
    hex4(s, static_cast<unsigned>(code));
    s += "> <";
    if (c >= 0x10000) {
      hex4(s, 0xD800 + ((c - 0x10000) >> 10));
      hex4(s, 0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      hex4(s, c);
    }
    s += ">\n";
  });
  return s + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// The glyph each code shows, by its number in the embedded subset.
std::string encoding(const std::string& name, const std::vector<unsigned>& cids) {
  std::string s =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>> def\n"
      "/CMapName /" +
      name +
      " def\n/CMapType 1 def\n/WMode 0 def\n1 begincodespacerange\n<0000> <FFFF>\n"
      "endcodespacerange\n";
  cmapBlocks(s, "cidchar", cids.size(), [&](size_t code) {
    s += '<';
    hex4(s, static_cast<unsigned>(code));
    s += "> " + std::to_string(cids[code]) + "\n";
  });
  return s + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// A font's objects, from object number `n` on: Type0, CID font, descriptor,
// font program, ToUnicode and the encoding. Returns the next free number.
size_t writeFont(PdfFile& pdf, size_t n, size_t index, const PdfFont& font) {
  const FontProgram& f = *font.program;
  std::vector<unsigned> used;
  for (const auto& c : font.codes) used.push_back(c.glyph);
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  const std::shared_ptr<const FontProgram::Subset> subset = font.program->subset(used);
  std::map<unsigned, unsigned> cidOf;  // glyph in the face -> glyph in the subset (the CID)
  for (unsigned g : used) cidOf[g] = subset->gid(g);
  std::vector<unsigned> cids;
  for (const auto& c : font.codes) cids.push_back(cidOf[c.glyph]);

  const bool cff = f.kind() == FontProgram::Kind::Cff;
  const std::string name = subsetTag(used) + f.name();
  std::string w = "[";
  for (const auto& [glyph, cid] : cidOf) {
    w += std::to_string(cid) + " [";
    number(w, font.face->glyphMetrics(glyph).advance * 1000);
    w += "] ";
  }
  w += "]";
  const std::string cmapName = "Quennet-F" + std::to_string(index + 1);
  pdf.object(n, "<</Type/Font/Subtype/Type0/BaseFont/" + name + "/Encoding " + ref(n + 5) +
                    "/DescendantFonts[" + ref(n + 1) + "]/ToUnicode " + ref(n + 4) + ">>");
  pdf.object(n + 1, std::string("<</Type/Font/Subtype/") + (cff ? "CIDFontType0" : "CIDFontType2") +
                        "/BaseFont/" + name +
                        "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                        "/FontDescriptor " +
                        ref(n + 2) + "/DW 1000/W " + w +
                        (cff ? std::string() : std::string("/CIDToGIDMap/Identity")) + ">>");
  std::string d = "<</Type/FontDescriptor/FontName/" + name + "/Flags 4/FontBBox[";
  numbers(d, {f.bbox()[0], f.bbox()[1], f.bbox()[2]});
  number(d, f.bbox()[3]);
  d += "]/ItalicAngle 0/Ascent ";
  number(d, font.face->ascent * 1000);
  d += "/Descent ";
  number(d, -font.face->descent * 1000);
  d += "/CapHeight ";
  number(d, font.face->ascent * 1000);
  d += std::string("/StemV 80/") + (cff ? "FontFile3 " : "FontFile2 ") + ref(n + 3) + ">>";
  pdf.object(n + 2, d);
  pdf.stream(n + 3,
             cff ? std::string("/Subtype/CIDFontType0C/Filter/FlateDecode")
                 : "/Filter/FlateDecode/Length1 " + std::to_string(subset->length),
             subset->program);
  pdf.stream(n + 4, "/Filter/FlateDecode", deflated(toUnicode(font)));
  pdf.stream(n + 5,
             "/Type/CMap/CMapName/" + cmapName +
                 "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                 "/Filter/FlateDecode",
             deflated(encoding(cmapName, cids)));
  return n + 6;
}

// The document's information: who made it and when.
std::string info() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char date[32];
  std::strftime(date, sizeof date, "D:%Y%m%d%H%M%SZ", &utc);
  return std::string("<</Producer(quennet ") + QUENNET_VERSION + ")/CreationDate(" + date + ")>>";
}

}  // namespace

void writePdf(const host::doc::Document& doc, std::FILE* out, const Frame& frame) {
  PdfFile pdf(out);
  // The comment of bytes past ASCII tells file transfers the file is binary.
  pdf.put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  std::string box;
  numbers(box, {frame.left, frame.bottom, frame.right});
  number(box, frame.top);
  pdf.object(1, "<</Type/Catalog/Pages 2 0 R>>");
  pdf.object(2, "<</Type/Pages/Kids[3 0 R]/Count 1>>");
  pdf.object(3, "<</Type/Page/Parent 2 0 R/MediaBox[" + box + "]/Resources " + ref(6) +
                    "/Contents " + ref(4) + ">>");
  pdf.begin(4);
  pdf.put("<</Length " + ref(5) + "/Filter/FlateDecode>>\nstream\n");
  Deflater deflater(pdf);
  PdfContent content(doc, frame, deflater);
  content.page();
  deflater.run({}, Z_FINISH);
  pdf.put("\nendstream\nendobj\n");
  pdf.object(5, std::to_string(deflater.total));
  pdf.object(7, info());
  std::string fonts;
  size_t next = 8;
  for (size_t i = 0; i < content.fonts().size(); ++i) {
    fonts += "/F" + std::to_string(i + 1) + " " + ref(next);
    next = writeFont(pdf, next, i, content.fonts()[i]);
  }
  pdf.object(6, "<</Font<<" + fonts + ">>>>");
  pdf.finish(1, 7);
}

}  // namespace host::render
