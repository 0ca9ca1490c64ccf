/*
 * Reads and writes the native document format: an SVG file that a viewer draws as it is, carrying
 * the model itself in attributes and elements of an extra namespace. Writer walks a Document and
 * streams the markup through Sink, which buffers, caps the size and caches the texts of numbers; a
 * path is written as its drawing, and only when the drawing cannot say it exactly are its segments
 * also written in full. parseDocument checks the bytes, parses them with pugixml and, by whether
 * the root declares the native namespace, hands them to Reader, which rebuilds the model and
 * checks every value against limits, or to readPlain, which takes only the texts of any other SVG.
 */
#include "NativeFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <unordered_map>
#include <unordered_set>

#include "../loader/Guard.h"
#include "AtomicFile.h"
#include "Encoding.h"
#include "Layout.h"
#include "NumberText.h"

namespace host::doc {

using host::text::CharFeatures;
using host::text::Justification;
using host::text::Story;

namespace {

// Declared on the root for viewers; the reader checks the root's local name, not this namespace.
constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
// 2: paths drawn in the model's own numbers, their segments taken from the
// drawing where it says them exactly, path styles in a table, tag values as
// text where they are plain. Documents of version 1 still read.
constexpr int kFormatVersion = 2;
using limits::kMaxCoordinate;
// Plain SVG has no art of ours, only the elements around its texts; this
// keeps a hostile nesting from costing more than a walk.
constexpr int kMaxPlainDepth = 200;

// --- Text helpers -------------------------------------------------------------

// Strict UTF-8 with no character XML cannot hold or would rewrite (controls,
// U+FFFE/U+FFFF); such strings can go into an attribute as they are.
bool plainText(std::string_view s) {
  // Walks one character at a time: n is how many continuation bytes the lead byte promises (1 for
  // 0xC2–0xDF, 2 for 0xE0–0xEF, 3 for 0xF0–0xF4), and lead bytes 0x80–0xC1 give -1 and fail. For
  // "é" as C3 A9: n = 1, cp = 0x03, then (0x03 << 6) | 0x29 = 0xE9, which passes every check
  // below.
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = s[i];
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7F) return false;
      ++i;
      continue;
    }
    int n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
    // i + n must still lie inside s, so a sequence cut off at the end fails instead of reading
    // past it.
    if (n < 0 || c > 0xF4 || i + n >= s.size()) return false;
    // The lead byte keeps 5, 4 or 3 payload bits for n = 1, 2 or 3.
    uint32_t cp = c & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
      unsigned char d = s[i + k];
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong three- and four-byte forms and values past U+10FFFF fail; overlong two-byte forms
    // were already refused by the 0xC2 lower bound.
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
    // Encoded surrogates are refused, and the C1 controls U+0080–U+009F like the C0 ones above.
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    if (cp >= 0x80 && cp <= 0x9F) return false;
    if (cp == 0xFFFE || cp == 0xFFFF) return false;
    i += n + 1;
  }
  return true;
}

// UTF-16 to UTF-8 for display only: what XML cannot hold is left out, lone
// surrogates show as U+FFFD.
std::string displayText(std::u16string_view units) {
  // A high surrogate followed by a low one joins into one code point: D83D DE00 gives 0x10000 +
  // (0x3D << 10) + 0x200 = 0x1F600. Controls, C1 controls and U+FFFE/U+FFFF are dropped rather
  // than replaced.
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    uint32_t cp = units[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F) || cp == 0xFFFE || cp == 0xFFFF)
      continue;
    // Standard UTF-8 by range: one byte below 0x80, two below 0x800, three below 0x10000, four
    // above.
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Shortest text that reads back as the same value.
std::string num(float v) {
  // std::to_chars for a float with no precision gives the shortest digits that parse back to the
  // same float, so 0.1f is written "0.1"; 32 bytes hold any float's text.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
// Maps a justification to SVG text-anchor; Left and every other justification fall to start.
const char* justName(Justification j) {
  switch (j) {
    case Justification::Right:
      return "end";
    case Justification::Center:
      return "middle";
    default:
      return "start";
  }
}

// An approximate RGB colour for viewers only. Gray is an amount of ink, so gray 0.25 shows as
// 0.75: lround(0.75 × 255) = 191, "#bfbfbf". CMYK multiplies each complement by the complement of
// black: cyan 1 with black 0.5 gives (0, 0.5, 0.5), "#008080". Components are clamped to 0–1
// first; any other kind of colour stays black.
std::string colorDisplay(const AIColor& c) {
  double r = 0, g = 0, b = 0;
  auto clamp = [](double v) { return std::min(1.0, std::max(0.0, v)); };
  if (c.kind == kGrayColor) {
    r = g = b = 1 - clamp(c.c.g.gray);
  } else if (c.kind == kFourColor) {
    double k = clamp(c.c.f.black);
    r = (1 - clamp(c.c.f.cyan)) * (1 - k);
    g = (1 - clamp(c.c.f.magenta)) * (1 - k);
    b = (1 - clamp(c.c.f.yellow)) * (1 - k);
  }
  // The clamping keeps each component within two hex digits, so the seven characters and the
  // terminating zero fill the eight bytes exactly.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(std::lround(r * 255)),
                static_cast<int>(std::lround(g * 255)), static_cast<int>(std::lround(b * 255)));
  return buf;
}

// The exact model colour, for the style key and the q:style paint text; Reader::color parses these
// three forms back. Any other kind of colour becomes "none".
std::string colorModel(const AIColor& c) {
  switch (c.kind) {
    case kGrayColor:
      return "gray:" + num(c.c.g.gray);
    case kFourColor:
      return "cmyk:" + num(c.c.f.cyan) + "," + num(c.c.f.magenta) + "," + num(c.c.f.yellow) + "," +
             num(c.c.f.black);
    default:
      return "none";
  }
}

// --- Writer ---------------------------------------------------------------------

// Where the writer's bytes go: a buffer flushed to a file (or appended to a
// string) whenever it fills, so a large document never exists whole in memory.
// Refuses to grow beyond what the reader takes.
class Sink {
 public:
  // Each constructor sets exactly one of file_ and text_; emit sends bytes to whichever it is.
  explicit Sink(std::FILE* file) : file_(file) {}
  explicit Sink(std::string& text) : text_(&text) {}

  // A piece that does not fit in what is left of the buffer is preceded by a flush; a piece larger
  // than the whole buffer then goes straight to emit without being copied.
  void put(std::string_view s) {
    if (s.size() > kBuffer - used_) {
      flush();
      if (s.size() > kBuffer) {
        emit(s.data(), s.size());
        return;
      }
    }
    std::memcpy(buf_ + used_, s.data(), s.size());
    used_ += s.size();
  }
  void put(char c) {
    if (used_ == kBuffer) flush();
    buf_[used_++] = c;
  }
  // Shortest text that reads back as the same value.
  void num(int v) {
    // kNumberRoom holds any int's digits and sign, so to_chars cannot run out of room here.
    char* at = reserve(kNumberRoom);
    commit(std::to_chars(at, at + kNumberRoom, v).ptr);
  }
  // Coordinates repeat (the bars of a barcode share their top and bottom,
  // the barcodes of a column their edges) and so do font sizes: recent
  // numbers' texts are remembered, and what is new is made by the fast
  // formatting where it applies.
  void num(float v) { commit(number(reserve(kNumberRoom), v)); }
  // Doubles are cached by their 64 bits in a table of their own, since the same bits mean a
  // different value as a float.
  void num(double v) {
    commit(remembered(doubles_.get(), std::bit_cast<uint64_t>(v), reserve(kNumberRoom),
                      [v](char* at) { return std::to_chars(at, at + kNumberRoom, v).ptr; }));
  }
  // Display coordinates: four decimals are plenty for a viewer. The glyphs
  // of texts standing in one column share their places.
  void disp(double v) {
    // Cached in shown_, apart from doubles_: the same value has a different text here than its
    // exact one.
    commit(remembered(shown_.get(), std::bit_cast<uint64_t>(v), reserve(kMaxNumberText),
                      [v](char* at) { return fourDecimals(at, v); }));
  }
  // Where many numbers go in a row: v written at `at`, which has
  // kNumberRoom bytes of room (see reserve); returns the end.
  static constexpr size_t kNumberRoom = 32;
  // Reserves nothing: the caller has already reserved kNumberRoom bytes for each number it writes
  // this way (see polygonData).
  char* number(char* at, float v) {
    return remembered(floats_.get(), std::bit_cast<uint32_t>(v), at,
                      [v](char* to) { return shortestText(to, v); });
  }
  // Attribute or character data: XML's own characters as entities, the rest
  // copied in runs.
  void escaped(std::string_view s) {
    // Only &, <, > and the double quote need entities: every attribute here is quoted with double
    // quotes, and the same text is also fit for character data. "a<b" becomes "a&lt;b"; the runs
    // between special bytes go out as single puts.
    static constexpr auto kSpecial = [] {
      std::array<bool, 256> special{};
      for (unsigned char c : std::string_view("&<>\"")) special[c] = true;
      return special;
    }();
    size_t from = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      if (!kSpecial[static_cast<unsigned char>(s[i])]) continue;
      put(s.substr(from, i - from));
      switch (s[i]) {
        case '&':
          put("&amp;");
          break;
        case '<':
          put("&lt;");
          break;
        case '>':
          put("&gt;");
          break;
        default:
          put("&quot;");
      }
      from = i + 1;
    }
    put(s.substr(from));
  }
  // Two lowercase digits per byte, high nibble first; Reader::unhex takes either case.
  void hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    for (unsigned char c : bytes) {
      if (kBuffer - used_ < 2) flush();
      buf_[used_++] = digits[c >> 4];
      buf_[used_++] = digits[c & 15];
    }
  }
  // Four digits per UTF-16 unit, most significant first: 'A' (0x0041) gives "0041".
  // Reader::readStory splits them back into big-endian byte pairs.
  void hexUnits(std::u16string_view units) {
    static const char* digits = "0123456789abcdef";
    for (char16_t u : units) {
      if (kBuffer - used_ < 4) flush();
      for (int shift = 12; shift >= 0; shift -= 4) buf_[used_++] = digits[(u >> shift) & 15];
    }
  }
  // A literal: its length is known, so the copy is a few moves.
  template <size_t N>
  void put(const char (&s)[N]) {
    // A literal longer than kMaxReserve would not fit in one reservation, so it is refused when
    // compiling.
    static_assert(N > 0 && N - 1 <= kMaxReserve);
    // reserve flushes when fewer than N − 1 bytes are free, so the copy always lands inside the
    // buffer.
    std::memcpy(reserve(N - 1), s, N - 1);
    used_ += N - 1;
  }
  void flush() {
    emit(buf_, used_);
    used_ = 0;
  }
  // Room for n bytes (at most kMaxReserve) written at the pointer returned,
  // then handed back with commit(end).
  static constexpr size_t kMaxReserve = 4096;
  // Callers write up to n bytes at the returned pointer and then commit the end; nothing else may
  // be put in between, since a put can flush and reset used_.
  char* reserve(size_t n) {
    room(n);
    return buf_ + used_;
  }
  // end must lie inside buf_, no further past the old used_ than the room reserved.
  void commit(char* end) { used_ = end - buf_; }

 private:
  // Large writes: the kernel's cost per call and per piece of page cache
  // falls with their size. Its pages are touched only as they fill, so a
  // small document does not pay for it all.
  static constexpr size_t kBuffer = size_t{1} << 18;
  static_assert(kMaxReserve <= kBuffer);
  void room(size_t n) {
    if (kBuffer - used_ < n) flush();
  }
  // Every byte leaving the buffer is counted here, so the cap also holds for large pieces written
  // directly; the throw comes before any byte past the cap is written. With the cap at 1 << 30 the
  // message says 1024 MiB.
  void emit(const char* p, size_t n) {
    if (!n) return;
    total_ += n;
    if (total_ > limits::kMaxDocumentBytes)
      throw HostError(kHostOutOfRangeErr,
                      "the document would be larger than " +
                          std::to_string(limits::kMaxDocumentBytes >> 20) +
                          " MiB, more than a document may be; split it into several");
    if (file_) {
      // A short fwrite is reported with errno's text.
      if (std::fwrite(p, 1, n, file_) != n)
        throw HostError(kHostIOErr,
                        std::string("cannot write the document: ") + std::strerror(errno));
    } else {
      text_->append(p, n);
    }
  }
  std::FILE* file_ = nullptr;
  std::string* text_ = nullptr;
  size_t used_ = 0;
  size_t total_ = 0;
  std::unique_ptr<char[]> bufStore_ = std::make_unique_for_overwrite<char[]>(kBuffer);
  char* buf_ = bufStore_.get();

  // A number's text by its bits. Copied whole, not by its length: where
  // it goes there is always the room.
  struct Remembered {
    uint64_t bits = 0;
    uint8_t length = 0;  // none yet
    // 23 bytes of text; a number whose text is longer is still written but not remembered.
    char text[23];
  };
  static_assert(sizeof(Remembered::text) <= kNumberRoom && kMaxShortestText <= kNumberRoom);
  template <class Format>
  static char* remembered(Remembered* table, uint64_t bits, char* at, Format format) {
    // The bits are multiplied by a fixed 64-bit constant and the top kRememberedBits bits taken,
    // an index from 0 to 1023. Each slot holds one number, and a different number landing in the
    // same slot replaces it.
    Remembered& r = table[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kRememberedBits)];
    // A length of 0 marks a slot never filled, so the zero bits of an empty slot cannot match the
    // value 0.
    if (r.bits == bits && r.length) {
      // All 23 bytes are copied whatever the length, then only length of them is kept; the bytes
      // past the end are overwritten by later output.
      std::memcpy(at, r.text, sizeof r.text);
      return at + r.length;
    }
    char* end = format(at);
    size_t n = end - at;
    // A text over 23 bytes is not stored, and the slot keeps its earlier number.
    if (n <= sizeof r.text) {
      r.bits = bits;
      r.length = static_cast<uint8_t>(n);
      std::memcpy(r.text, at, sizeof r.text);
    }
    return end;
  }
  static constexpr int kRememberedBits = 10;
  static std::unique_ptr<Remembered[]> table() {
    return std::make_unique<Remembered[]>(size_t{1} << kRememberedBits);
  }
  // Three separate tables of 1024 slots each: floats, exact doubles and display doubles.
  std::unique_ptr<Remembered[]> floats_ = table(), doubles_ = table(), shown_ = table();
};

// Bytes a tag's name or value shows as they are in q:tags; the others go as
// %XX, so the list splits on spaces and '=' unambiguously.
// Asked once for every byte of every tag written or read.
constexpr auto kTagSafe = [] {
  std::array<bool, 256> safe{};
  // Letters, digits and "_-.,:/()+*!@" are written as they are; space, '=', '%', quotes and XML's
  // special characters are not in the set, so "a b" is written "a%20b" and the list still splits
  // on spaces and '='.
  for (int c = 0; c < 256; ++c)
    safe[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  for (char c : std::string_view("_-.,:/()+*!@")) safe[static_cast<unsigned char>(c)] = true;
  return safe;
}();
bool tagSafe(unsigned char c) { return kTagSafe[c]; }

// Equal to the bit: a handle of -0 is not the anchor 0.
bool sameBits(AIRealPoint a, AIRealPoint b) {
  // Compared bit by bit, two NaNs with the same bits also count as equal, which == would not say.
  return std::bit_cast<uint32_t>(a.h) == std::bit_cast<uint32_t>(b.h) &&
         std::bit_cast<uint32_t>(a.v) == std::bit_cast<uint32_t>(b.v);
}

// A path the drawing's `d` describes exactly: every handle either on its
// anchor (a straight side, written L, or an end of an open path) or written
// as a curve's control point. Anything else keeps its segments in full.
bool drawnExactly(const Art& a) {
  // An empty path has no drawing to read back, so its model always goes in q:segments.
  const auto& s = a.segments;
  if (s.empty()) return false;
  // Segments held as anchors only are written as a polygon by pathData and read back the same way.
  if (s.anchorsOnly()) return true;
  if (a.closed) return sameBits(s.back().out, s.back().p) && sameBits(s.front().in, s.front().p);
  return sameBits(s.front().in, s.front().p) && sameBits(s.back().out, s.back().p);
}

// For a fill painted gray 0.5 without overprint and an unpainted stroke of no colour and width 1,
// the key is "1 gray:0.5 0|0 none 0 1", and "|1" is added for an even-odd fill. Reader::readStyles
// splits it on '|', and pathStyle splits the fill into 3 fields and the stroke into 4.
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
  // height_ is the page height, used by each layer's flip.
  Writer(const Document& doc, Sink& out) : doc_(doc), out_(out), height_(doc.pageHeight()) {}

  void run() {
    // Collected first: the <style> rules and the q:style table come before any art, and every
    // path's class must already have its number.
    collectStyles();
    out_.put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"");
    out_.put(kSvgNamespace);
    out_.put("\" xmlns:q=\"");
    out_.put(kNativeNamespace);
    out_.put("\" version=\"1.1\" width=\"");
    // width and height are in points and the viewBox is the same size, so one user unit is one
    // point.
    out_.num(doc_.pageWidth());
    out_.put("pt\" height=\"");
    out_.num(height_);
    out_.put("pt\" viewBox=\"0 0 ");
    pair(doc_.pageWidth(), height_);
    // q:page repeats the page size and q:origin gives the ruler origin in the model's own numbers;
    // Reader::run takes the page from q:page, not from width or height.
    out_.put("\" q:version=\"");
    out_.num(kFormatVersion);
    out_.put("\" q:page=\"");
    pair(doc_.pageWidth(), height_);
    out_.put("\" q:origin=\"");
    pair(doc_.rulerOrigin().h, doc_.rulerOrigin().v);
    out_.put("\">\n");
    // A document with no paths gets no style element and no q:style table.
    if (!styles_.empty()) {
      out_.put("<style>");
      for (size_t i = 0; i < styles_.size(); ++i) cssRule(i);
      out_.put("</style>\n");
      for (size_t i = 0; i < styles_.size(); ++i) {
        // Each q:style carries the exact style key under the same id sN that the CSS rule and the
        // paths' class use.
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
    // Layers are written in order; exactly one of them is the document's current layer.
    for (const auto& layer : doc_.layers()) writeLayer(*layer);
    out_.put("</svg>\n");
    out_.flush();
  }

 private:
  // Two numbers with one space between them, as Reader::numbers expects; a second space would make
  // an empty field and fail there.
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
    // Either NAME or NAME-hex is written, never both; Reader::bytes refuses an element with both.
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
    // The path objects of area and path texts are written as q:path too, so their styles need
    // numbers as well.
    doc_.forEachArt([&](const Art& a) {
      if (a.kind == ArtKind::Path) styleOf(a.style);
      if (a.kind == ArtKind::TextFrame && a.text->pathObject) styleOf(a.text->pathObject->style);
    });
  }
  size_t styleOf(const AIPathStyle& st) {
    // Paths share their style records: the same record is the same style.
    if (&st == lastRecord_) return last_;
    lastRecord_ = &st;
    // A different record equal to the last style found is answered without building its key.
    if (last_ < styles_.size() && sameStyle(styles_[last_], st)) return last_;
    // Otherwise the key text decides: a new key takes the next number, so the numbers follow first
    // use, s0, s1 and so on.
    auto [it, added] = index_.emplace(styleKey(st), styles_.size());
    if (added) {
      styles_.push_back(st);
      // keys_[i] keeps the key of style i, so run writes it in q:style without building it again.
      keys_.push_back(it->first);
    }
    return last_ = it->second;
  }
  // A CSS rule such as ".s0{fill:#bfbfbf;stroke:none}": an unpainted or colourless fill shows as
  // none, and a stroke width is written only with a stroke colour.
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
    // Paths pass no kind; a version 2 reader recognises them by their class (Reader::kindOf).
    if (kind) attr("q:kind", kind);
    // Attributes of 0 are left out, and Reader::attributes reads an absent q:attr as 0.
    if (a.attributes) numAttr("q:attr", a.attributes);
    tags(a);
  }

  // Every tag in order as NAME=VALUE, the bytes of both percent-encoded
  // where they are not plainly safe.
  void tags(const Art& a) {
    // Nothing is written for art without tags; readTagList returns at once when q:tags is absent.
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
        // A tag too large for one reservation is written in pieces, each reserved on its own.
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
    // A 64-slot cache of name pointers indexed by bits of the address; an equal pointer means the
    // same interned string, already found to need no escaping.
    const std::string*& seen = safeNames_[((key >> 5) ^ (key >> 11)) % std::size(safeNames_)];
    if (seen == name) {
      std::memcpy(at, name->data(), name->size());
      return at + name->size();
    }
    char* end = tagBytes(at, *name);
    // A name is cached only when no byte was escaped, which shows as an encoded length equal to
    // the name's.
    if (static_cast<size_t>(end - at) == name->size()) seen = name;
    return end;
  }
  // Writes at most three bytes per input byte, which the caller has reserved; '=' becomes "%3D",
  // with uppercase digits.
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
      // Pieces of kMaxReserve / 3 = 1365 bytes, so reserving three times the piece (4095 bytes)
      // stays within kMaxReserve.
      std::string_view piece = bytes.substr(0, Sink::kMaxReserve / 3);
      bytes.remove_prefix(piece.size());
      out_.commit(tagBytes(out_.reserve(piece.size() * 3), piece));
    }
  }

  void writeLayer(const Layer& l) {
    // A layer is a <g> carrying its flags; its root art's attributes and tags go on the same
    // element.
    out_.put("<g");
    attr("q:kind", "layer");
    if (l.root->attributes) numAttr("q:attr", l.root->attributes);
    tags(*l.root);
    bytesAttr("q:title", l.title);
    attr("q:visible", l.visible ? "1" : "0");
    attr("q:locked", l.locked ? "1" : "0");
    // Only the current layer carries q:current, and the reader requires exactly one.
    if (&l == doc_.currentLayer()) attr("q:current", "1");
    // A hidden layer is hidden in viewers too, while q:visible keeps the model's value.
    if (!l.visible) attr("display", "none");
    // The model's y goes up; turning the layer over lets the drawing carry
    // the model's own numbers.
    out_.put(" transform=\"matrix(1 0 0 -1 0 ");
    // matrix(1 0 0 -1 0 H) maps the model's (x, y) to (x, H − y): on a page 842 points high, y =
    // 800 shows 42 points from the top.
    out_.num(height_);
    out_.put(")\">\n");
    // Art goes in sibling order, starting from the layer root's first child.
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
        // A compound path is one <path> whose d joins its children's drawings, so viewers fill
        // them together; children without segments add nothing to it.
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
        // The compound takes its first child's style, or defaultPathStyle when it has no children.
        styleClass(a.first ? a.first->style : defaultPathStyle());
        hidden(a);
        // Not self-closing: the children follow inside as q:path elements, which viewers ignore
        // and Reader::readChildren reads as the compound's paths.
        out_.put(">\n");
        for (const Art* c = a.first; c; c = c->next) modelOnlyPath(*c);
        out_.put("</path>\n");
        break;
      }
      case ArtKind::TextFrame:
        writeText(a);
        break;
      // A layer root is written by writeLayer, never as art.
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
    // For a path drawn exactly, d alone carries the model, plus q:corner when any segment is a
    // corner. Otherwise q:segments holds seven fields per segment, anchor, in handle, out handle
    // and corner, with ';' between segments: "0 0 0 0 5 0 1" is an anchor at the origin with its
    // out handle 5 points right, marked corner.
    artAttrs(a, nullptr);
    styleClass(a.style);
    bool exact = drawnExactly(a);
    if (!exact) {
      // q:closed is only written with q:segments; a drawn path's closing is its Z, and the reader
      // refuses q:closed without q:segments.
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
      // q:corner holds one '0' or '1' per segment and is written only when some segment is a
      // corner; without it every segment reads back with corner 0.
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
    // A curved side is written as C with the out handle of the anchor before, the in handle of the
    // next anchor, then that anchor.
    const auto& s = a.segments;
    if (s.empty()) return;
    if (s.anchorsOnly()) {
      polygonData(s.anchors(), s.size(), a.closed);
      return;
    }
    out_.put('M');
    point(s[0].p);
    auto side = [&](const AIPathSegment& from, const AIPathSegment& to) {
      // A side with both handles on their anchors is straight: H when y is unchanged, V when x is,
      // otherwise L.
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
      // The closing side needs a C only when the last out handle or the first in handle is off its
      // anchor; a straight closing side is left to Z. Such a curved close only occurs in paths
      // that also carry q:segments, since drawnExactly requires both closing handles on their
      // anchors.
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
    // Each point needs at most a letter, two numbers of up to kNumberRoom bytes and a space, 66
    // bytes; 4095 / 66 gives 62 points per reservation, with one byte to spare for Z.
    constexpr size_t kBatch = (Sink::kMaxReserve - 1) / kPoint;
    for (size_t i = 0; i < n;) {
      size_t end = std::min(n, i + kBatch);
      char* at = out_.reserve((end - i) * kPoint + 1);
      for (; i < end; ++i) {
        // The points (0,0), (10,0), (10,5), (0,5) of a closed path give "M0 0H10V5H0Z", and
        // Reader::readDrawn turns that back into the same four anchors.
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
      // Z comes only after the last batch.
      if (i == n && closed) *at++ = 'Z';
      out_.commit(at);
    }
  }

  // q:run and q:pending share these attributes: the font as bytes, size, tracking, leading only
  // when it is set, and alignment.
  void features(const CharFeatures& f) {
    bytesAttr("font", f.font);
    numAttr("size", f.size);
    numAttr("tracking", f.tracking);
    if (f.leading) numAttr("leading", *f.leading);
    numAttr("align", f.styleRunAlignment);
  }

  // The <text> element carries the model in q:story and the frame's attributes, and the viewer's
  // drawing in tspans.
  void writeText(const Art& a) {
    const TextFrame& t = *a.text;
    const Story& story = *t.story;
    const CharFeatures& f0 = story.featuresAt(0);
    // textOrigin places point text at its anchor and area and path text near the top of their
    // path.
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
    // Turned over again inside the turned layer, so glyphs stand upright.
    attr("transform", "scale(1 -1)");
    attr("xml:space", "preserve");
    // The family of the first character's font; familyOfFont maps the PostScript names it knows.
    attr("font-family", familyOfFont(f0.font));
    numAttr("font-size", f0.size);
    hidden(a);
    out_.put(">\n");

    // The text as hex UTF-16 units, so any unit, lone surrogates and controls included, comes back
    // exactly.
    out_.put("<q:story text=\"");
    out_.hexUnits(story.text());
    out_.put("\">\n");
    // One q:run per stretch of equal features; their lengths in order must cover the text, which
    // readStory checks.
    story.forEachRun(0, story.size(), [&](size_t begin, size_t end, const CharFeatures& f) {
      out_.put("<q:run");
      // Clamped so the length fits the int that numAttr writes.
      numAttr("length", static_cast<int>(std::min<size_t>(end - begin, INT32_MAX)));
      features(f);
      out_.put("/>\n");
    });
    // The features for text typed at the end, which belong to no character yet.
    out_.put("<q:pending");
    features(story.featuresAt(story.size()));
    out_.put("/>\n");
    // One q:para per paragraph, with its justification as a number, read back in order.
    story.forEachParagraph([&](const host::text::Paragraph& p) {
      out_.put("<q:para");
      numAttr("just", static_cast<int>(p.justification));
      out_.put("/>\n");
    });
    out_.put("</q:story>\n");
    if (t.pathObject) modelOnlyPath(*t.pathObject);
    // Point text is drawn glyph by glyph when it can be laid out; area and path text, or a point
    // text whose layout fails, falls back to one tspan per paragraph.
    if (t.type != kPointTextType || !shownAsLaidOut(story, t.anchor)) {
      // Without leading set, lines are 1.2 times the first size apart: 12 points for size 10.
      double leading = f0.leading ? *f0.leading : 1.2 * f0.size;
      // Inside the layer's flip and the text's own scale(1 -1), a tspan y of −v lands at the model
      // height v; each next line is one leading lower on the page.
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
  // character the font lacks shows as a space, as the host leaves a gap.
  // False when the layout cannot be made (a font that is not installed).
  bool shownAsLaidOut(const Story& story, AIRealPoint anchor) {
    // layoutPointText fills the reused layout_; a HostError, such as for a font not installed,
    // sends this text to the paragraph fallback.
    host::text::TextLayout& layout = layout_;
    try {
      host::text::layoutPointText(story, anchor, layout);
    } catch (const HostError&) {
      return false;
    }
    for (const auto& run : layout.runs) {
      size_t i = 0;
      while (i < run.glyphs.size()) {
        size_t end = i;
        while (end < run.glyphs.size() && run.glyphs[end].y == run.glyphs[i].y) ++end;
        out_.put("<tspan");
        if (run.face) attr("font-family", run.face->family);
        numAttr("font-size", run.size);
        out_.put(" x=\"");
        for (size_t k = i; k < end; ++k) {
          if (k > i) out_.put(' ');
          out_.disp(run.glyphs[k].x);
        }
        out_.put("\" y=\"");
        // Negated for the same flip as the paragraph lines in writeText.
        out_.disp(-run.glyphs[i].y);
        out_.put("\">");
        for (size_t k = i; k < end; ++k) {
          const auto& g = run.glyphs[k];
          char16_t u = g.unit;
          // Glyph index 0, a unit XML cannot hold or a lone surrogate shows as a space, so each
          // glyph still writes one character to go with its one x.
          bool shown = g.glyphIndex != 0 && u >= 0x20 && u != 0x7F && !(u >= 0x80 && u <= 0x9F) &&
                       !(u >= 0xD800 && u <= 0xDFFF) && u != 0xFFFE && u != 0xFFFF;
          if (!shown) {
            out_.put(' ');
            continue;
          }
          std::string utf8 = displayText(std::u16string_view(&u, 1));
          out_.escaped(utf8);
        }
        out_.put("</tspan>\n");
        i = end;
      }
    }
    return true;
  }

  // One layout for every text of this write: each takes the room the last left.
  host::text::TextLayout layout_;
  const Document& doc_;
  Sink& out_;
  double height_;
  // styles_[i] and keys_[i] describe style sN with N = i; index_ maps a key to that number.
  std::vector<AIPathStyle> styles_;
  std::vector<std::string> keys_;
  std::unordered_map<std::string, size_t> index_;
  size_t last_ = SIZE_MAX;
  const AIPathStyle* lastRecord_ = nullptr;  // the style last asked for is styles_[last_]
  // The cache of tagName; a null slot matches no name.
  const std::string* safeNames_[64] = {};
};

// --- Reader ---------------------------------------------------------------------

[[noreturn]] void bad(const std::string& what) { throw HostError(kHostIOErr, what); }

class Reader {
 public:
  // The prefix is whatever the root declared for the native namespace, so the qualified names are
  // built from it rather than fixed as "q:". The element-name strings live as long as the reader,
  // because pugixml's named ranges keep pointers to them.
  Reader(pugi::xml_node root, std::string prefix)
      : root_(root),
        q_(prefix + ":"),
        tag_(q_ + "tag"),
        story_(q_ + "story"),
        path_(q_ + "path"),
        run_(q_ + "run"),
        para_(q_ + "para"),
        pending_(q_ + "pending") {}

  std::unique_ptr<Document> run() {
    // Only versions 1 and 2 are read; the version decides where tags, styles and path segments are
    // looked for.
    std::string version = req(root_, "version");
    if (version == "1")
      version_ = 1;
    else if (version == std::to_string(kFormatVersion))
      version_ = kFormatVersion;
    else
      fail(root_, "unsupported document version \"" + version + "\"");
    auto page = numbers(root_, "page", 2);
    // The page size is checked before the document is made.
    doc_ = std::make_unique<Document>(Document::Empty{}, checkPage(root_, page[0]),
                                      checkPage(root_, page[1]));
    auto origin = numbers(root_, "origin", 2);
    doc_->setRulerOrigin({coord(root_, origin[0]), coord(root_, origin[1])});
    // Styles are read before the walk, so paths anywhere can name them.
    if (version_ >= 2) readStyles();
    Layer* current = nullptr;
    for (pugi::xml_node n : root_.children()) {
      if (n.type() != pugi::node_element) continue;
      std::string name = n.name();
      if (version_ >= 2 && name == q_ + "style") {
        continue;  // read above
      } else if (name == q_ + "view") {
        if (doc_->views().size() >= limits::kMaxViews) fail(n, "too many views");
        auto c = numbers(n, "center", 2, false);
        doc_->addView({coord(n, c[0]), coord(n, c[1])});
      } else if (kindOf(n) == "layer") {
        Layer& l = readLayer(n);
        if (flag(n, "current", false)) {
          if (current) fail(n, "more than one current layer");
          current = &l;
        }
      } else if (n.attribute((q_ + "kind").c_str())) {
        fail(n, "art outside a layer");
      } else {
        ignored(n);
      }
    }
    if (doc_->layers().empty()) fail(root_, "the document has no layer");
    if (!current) fail(root_, "no layer is marked current");
    doc_->setCurrentLayer(*current);
    return std::move(doc_);
  }

  std::vector<std::string> notes;

 private:
  // Each error names the element and its byte offset in the parsed text, as in "tag set twice
  // (element <path> at byte 1234)".
  [[noreturn]] void fail(pugi::xml_node n, const std::string& what) {
    bad(what + " (element <" + std::string(n.name()) + "> at byte " +
        std::to_string(n.offset_debug()) + ")");
  }

  void ignored(pugi::xml_node n) {
    // Elements of other vocabularies (an editor's metadata, say) are passed
    // over; ours must be known.
    std::string name = n.name();
    // rfind at position 0 tests whether the name starts with the prefix and its colon.
    if (name.rfind(q_, 0) == 0) fail(n, "unknown element");
  }

  // Version 2 leaves the kind off paths: ours have the class of a path style.
  std::string kindOf(pugi::xml_node n) {
    if (auto kind = n.attribute((q_ + "kind").c_str())) return kind.value();
    // In version 2 a path or q:path with a class attribute counts as a path without q:kind.
    if (version_ >= 2 && n.attribute("class") &&
        (std::string_view(n.name()) == "path" || n.name() == path_))
      return "path";
    return {};
  }

  // Null when the attribute is absent, so callers can tell absent from empty.
  const char* opt(pugi::xml_node n, const char* name, bool qualified = true) {
    auto a = n.attribute(qualified ? (q_ + name).c_str() : name);
    return a ? a.value() : nullptr;
  }
  std::string req(pugi::xml_node n, const char* name, bool qualified = true) {
    const char* v = opt(n, name, qualified);
    if (!v) fail(n, std::string("missing attribute ") + (qualified ? q_ : "") + name);
    return v;
  }

  template <class T>
  T parseNumber(pugi::xml_node n, std::string_view s, const char* what) {
    // The whole string must be one number: "12px" fails because from_chars stops before 'p', and
    // an empty string fails too. Floating values must also be finite. Only the first 40 bytes are
    // quoted in the message.
    T v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty())
      fail(n, std::string("bad number \"") + std::string(s.substr(0, 40)) + "\" in " + what);
    if constexpr (std::is_floating_point_v<T>)
      if (!std::isfinite(v)) fail(n, std::string("number out of range in ") + what);
    return v;
  }

  // Empty pieces are kept: "1  2" gives "1", "" and "2", and "" gives one empty piece, so stray
  // separators fail the counts and parses that follow.
  std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
      size_t p = s.find(sep, start);
      out.push_back(
          s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
      if (p == std::string_view::npos) break;
      start = p + 1;
    }
    return out;
  }

  std::vector<double> numbers(pugi::xml_node n, const char* name, size_t count,
                              bool qualified = true) {
    std::string v = req(n, name, qualified);
    auto parts = split(v, ' ');
    if (parts.size() != count)
      fail(n, std::string("expected ") + std::to_string(count) + " numbers in " + name);
    std::vector<double> out;
    for (auto p : parts) out.push_back(parseNumber<double>(n, p, name));
    return out;
  }

  double checkPage(pugi::xml_node n, double v) {
    if (!limits::pageSizeOk(v)) fail(n, "page size out of range");
    return v;
  }
  AIReal coord(pugi::xml_node n, double v) {
    if (!limits::coordinateOk(v)) fail(n, "coordinate out of range");
    return static_cast<AIReal>(v);
  }
  // Parsed as a float, the model's coordinate type, then checked against kMaxCoordinate.
  AIReal coordF(pugi::xml_node n, std::string_view s, const char* what) {
    float v = parseNumber<float>(n, s, what);
    if (!limits::coordinateOk(v)) fail(n, std::string("coordinate out of range in ") + what);
    return v;
  }

  // Only "1" and "0" are flags; any other text fails instead of falling back.
  bool flag(pugi::xml_node n, const char* name, bool fallback) {
    const char* v = opt(n, name);
    if (!v) return fallback;
    if (!std::strcmp(v, "1")) return true;
    if (!std::strcmp(v, "0")) return false;
    fail(n, std::string("bad flag ") + q_ + name);
  }
  bool bit(pugi::xml_node n, std::string_view s, const char* what) {
    if (s == "1") return true;
    if (s == "0") return false;
    fail(n, std::string("bad flag in ") + what);
  }

  // Two digits per byte in either case, so "4a" and "4A" both give 0x4A.
  std::string unhex(pugi::xml_node n, std::string_view s, const char* what) {
    if (s.size() % 2) fail(n, std::string("odd number of hex digits in ") + what);
    auto digit = [&](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      fail(n, std::string("bad hex digit in ") + what);
    };
    std::string out;
    out.reserve(s.size() / 2);
    for (size_t i = 0; i < s.size(); i += 2)
      out += static_cast<char>(digit(s[i]) * 16 + digit(s[i + 1]));
    return out;
  }

  // NAME or NAME-hex (see Writer::bytesAttr).
  std::string bytes(pugi::xml_node n, const std::string& name, bool qualified) {
    std::string full = (qualified ? q_ : std::string()) + name;
    auto plain = n.attribute(full.c_str());
    auto hex = n.attribute((full + "-hex").c_str());
    if (plain && hex) fail(n, "both " + full + " and " + full + "-hex");
    if (plain) return plain.value();
    if (hex) return unhex(n, hex.value(), full.c_str());
    fail(n, "missing attribute " + full);
  }

  // Absent means 0, which is the value the writer leaves out.
  int32_t attributes(pugi::xml_node n) {
    const char* v = opt(n, "attr");
    return v ? parseNumber<int32_t>(n, v, "q:attr") : 0;
  }

  // Version 1 keeps each tag in a q:tag child, its name as bytes and its value in hex; version 2
  // uses the q:tags list.
  void readTags(pugi::xml_node n, Art& art) {
    if (version_ >= 2) {
      readTagList(n, art);
      return;
    }
    // The names seen so far, so that an object of many tags reads in a
    // time that grows with their number, not with its square.
    std::unordered_set<std::string> seen;
    for (pugi::xml_node c : n.children(tag_.c_str())) {
      std::string name = bytes(c, "name", false);
      std::string value;
      if (version_ >= 2) {
        if (c.attribute("value") || c.attribute("value-hex")) value = bytes(c, "value", false);
      } else {
        if (!c.attribute("value")) fail(c, "tag without a value");
        value = unhex(c, c.attribute("value").value(), "tag value");
      }
      // Names must be non-empty and, like values, hold no zero byte; a name seen twice on the same
      // art fails.
      if (name.empty() || name.find('\0') != std::string::npos)
        fail(c, "tag name empty or holding a zero byte");
      if (value.find('\0') != std::string::npos) fail(c, "tag value holds a zero byte");
      if (!seen.insert(name).second) fail(c, "tag set twice");
      art.addNewTag(name, value);
    }
  }

  // Version 2: q:tags="NAME=VALUE ...", bytes outside the safe set as %XX.
  void readTagList(pugi::xml_node n, Art& art) {
    const char* list = opt(n, "tags");
    // An absent or empty list means no tags.
    if (!list || !*list) return;
    // Each byte must be in the safe set or come as %XX: "a%20b" gives "a b".
    auto decode = [&](std::string_view s) {
      std::string out;
      out.reserve(s.size());
      for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = s[i];
        if (c != '%') {
          if (!tagSafe(c)) fail(n, "a byte of q:tags that should be %-encoded");
          out += static_cast<char>(c);
          continue;
        }
        // A '%' needs two more bytes after it, so "%4" at the end of a name or value fails.
        if (i + 2 >= s.size()) fail(n, "a % without two hex digits in q:tags");
        out += unhex(n, s.substr(i + 1, 2), "q:tags");
        i += 2;
      }
      return out;
    };
    std::unordered_set<std::string> seen;  // as in readTags
    // An empty item, from two spaces in a row or one at either end, has no '=' and fails.
    for (std::string_view item : split(list, ' ')) {
      size_t eq = item.find('=');
      if (eq == std::string_view::npos) fail(n, "a tag of q:tags without '='");
      std::string name = decode(item.substr(0, eq)), value = decode(item.substr(eq + 1));
      if (name.empty() || name.find('\0') != std::string::npos)
        fail(n, "tag name empty or holding a zero byte");
      if (value.find('\0') != std::string::npos) fail(n, "tag value holds a zero byte");
      if (!seen.insert(name).second) fail(n, "tag set twice");
      art.addNewTag(name, value);
    }
    // q:tag children are refused in version 2, so tags cannot come from two places.
    for (pugi::xml_node c : n.children(tag_.c_str())) fail(c, "tags of this version go in q:tags");
  }

  Layer& readLayer(pugi::xml_node n) {
    if (doc_->layers().size() >= limits::kMaxLayers) fail(n, "too many layers");
    // The title is required, plain or in hex; visible defaults to true and locked to false when
    // the flags are absent.
    std::string title = bytes(n, "title", true);
    Layer& l = doc_->addLayer(title);
    l.visible = flag(n, "visible", true);
    l.locked = flag(n, "locked", false);
    l.root->attributes = attributes(n);
    readTags(n, *l.root);
    readChildren(n, *l.root, 1);
    return l;
  }

  // depth: how deep the children of parent are (a layer's own art is at 1).
  void readChildren(pugi::xml_node n, Art& parent, int depth) {
    for (pugi::xml_node c : n.children()) {
      if (c.type() != pugi::node_element) continue;
      std::string name = c.name();
      // q:tag children are read by readTags for their parent.
      if (name == q_ + "tag") continue;
      // An element without a kind is passed over, or fails when it belongs to the native
      // namespace.
      if (kindOf(c).empty()) {
        ignored(c);
        continue;
      }
      // Checked only for art, after the ignored elements: art deeper than kMaxNesting (200) fails
      // rather than recursing on.
      if (depth > limits::kMaxNesting) fail(c, "art nested too deeply");
      std::string kind = kindOf(c);
      if (parent.kind == ArtKind::CompoundPath) {
        // Inside a compound path only q:path elements of kind path are allowed, which is what
        // writeArt writes there.
        if (name != q_ + "path" || kind != "path") fail(c, "a compound path holds only paths");
        readPath(c, doc_->appendArt(ArtKind::Path, parent));
      } else if (kind == "group") {
        Art& g = doc_->appendArt(ArtKind::Group, parent);
        g.attributes = attributes(c);
        g.clipped = flag(c, "clipped", false);
        readTags(c, g);
        readChildren(c, g, depth + 1);
      } else if (kind == "path") {
        readPath(c, doc_->appendArt(ArtKind::Path, parent));
      } else if (kind == "compound") {
        Art& cp = doc_->appendArt(ArtKind::CompoundPath, parent);
        cp.attributes = attributes(c);
        readTags(c, cp);
        readChildren(c, cp, depth + 1);
      } else if (kind == "text") {
        readText(c, doc_->appendArt(ArtKind::TextFrame, parent));
      } else {
        fail(c, "unknown art kind \"" + kind.substr(0, 40) + "\"");
      }
    }
  }

  // Parses the three forms colorModel writes: "none", "gray:G" and "cmyk:C,M,Y,K"; any other text
  // fails.
  AIColor color(pugi::xml_node n, std::string_view s) {
    AIColor c{};
    if (s == "none") {
      c.kind = kNoneColor;
    } else if (s.rfind("gray:", 0) == 0) {
      c.kind = kGrayColor;
      c.c.g.gray = parseNumber<float>(n, s.substr(5), "gray");
    } else if (s.rfind("cmyk:", 0) == 0) {
      c.kind = kFourColor;
      auto parts = split(s.substr(5), ',');
      if (parts.size() != 4) fail(n, "cmyk needs four numbers");
      c.c.f.cyan = parseNumber<float>(n, parts[0], "cmyk");
      c.c.f.magenta = parseNumber<float>(n, parts[1], "cmyk");
      c.c.f.yellow = parseNumber<float>(n, parts[2], "cmyk");
      c.c.f.black = parseNumber<float>(n, parts[3], "cmyk");
    } else {
      fail(n, "unknown colour");
    }
    return c;
  }

  // Version 2: the table of path styles, by the class their paths name.
  void readStyles() {
    const std::string style = q_ + "style";  // outlives the range, which keeps a pointer
    for (pugi::xml_node n : root_.children(style.c_str())) {
      std::string id = req(n, "id", false);
      if (styles_.count(id)) fail(n, "path style defined twice");
      if (styles_.size() >= limits::kMaxSegments) fail(n, "too many path styles");
      // paint is split on '|' into fill and stroke, with a third part "1" for an even-odd fill.
      auto parts = split(n.attribute("paint").value(), '|');
      if (parts.size() != 2 && !(parts.size() == 3 && parts[2] == "1"))
        fail(n, "a path style needs its fill and stroke");
      styles_.emplace(id, pathStyle(n, parts[0], parts[1], parts.size() == 3));
    }
  }

  void readPath(pugi::xml_node n, Art& path) {
    path.attributes = attributes(n);
    if (version_ >= 2) {
      // A version 2 path must name a style from the table, and its style is copied from there.
      auto style = styles_.find(n.attribute("class").value());
      if (style == styles_.end()) fail(n, "a path needs the class of a q:style");
      path.style = style->second;
      // Without q:segments the path's model is its d.
      if (!opt(n, "segments")) {
        if (opt(n, "closed")) fail(n, "q:closed without q:segments");
        readDrawn(n, path);
        readTags(n, path);
        return;
      }
    }
    path.closed = flag(n, "closed", false);
    std::string segs = req(n, "segments");
    // An empty q:segments gives a path with no segments.
    if (!segs.empty()) {
      auto list = split(segs, ';');
      // Checked before parsing the fields, so an overlong list fails at once; kMaxSegments is
      // 32767.
      if (list.size() > limits::kMaxSegments) fail(n, "too many segments");
      path.segments.reserve(list.size());
      for (auto s : list) {
        auto f = split(s, ' ');
        if (f.size() != 7) fail(n, "a segment needs seven fields");
        AIPathSegment seg{};
        seg.p = {coordF(n, f[0], "segment"), coordF(n, f[1], "segment")};
        seg.in = {coordF(n, f[2], "segment"), coordF(n, f[3], "segment")};
        seg.out = {coordF(n, f[4], "segment"), coordF(n, f[5], "segment")};
        seg.corner = bit(n, f[6], "segment");
        path.segments.push_back(seg);
      }
    }
    if (version_ < 2) {
      // Version 1 keeps the style on each path, in q:fill, q:stroke and q:evenodd.
      std::string fill = req(n, "fill"), stroke = req(n, "stroke");
      path.style = pathStyle(n, fill, stroke, flag(n, "evenodd", false));
    }
    readTags(n, path);
  }

  // The segments of a path from its drawing: M, then L, H or V (a straight
  // side) or C (a curve with its handles) for each further anchor, Z when
  // closed.
  void readDrawn(pugi::xml_node n, Art& path) {
    // A missing d reads as empty text and fails below as a path without its drawing.
    std::string_view d = n.attribute("d").value();
    // Built aside first: a curve goes back to set the handle of the anchor
    // before it.
    auto& segs = drawn_;
    // drawn_ is reused from path to path, so its capacity carries over.
    segs.clear();
    size_t i = 0;
    auto skipSpace = [&] {
      while (i < d.size() && d[i] == ' ') ++i;
    };
    // Numbers are separated by spaces only, and each must be finite and within kMaxCoordinate.
    auto number = [&]() -> AIReal {
      skipSpace();
      float f = 0;
      auto r = std::from_chars(d.data() + i, d.data() + d.size(), f);
      if (r.ec != std::errc() || !std::isfinite(f)) fail(n, "bad number in d");
      if (!limits::coordinateOk(f)) fail(n, "coordinate out of range in d");
      i = r.ptr - d.data();
      return f;
    };
    auto point = [&]() -> AIRealPoint {
      AIReal h = number();
      return {h, number()};
    };
    bool closed = false;
    while (true) {
      skipSpace();
      if (i == d.size()) break;
      if (closed) fail(n, "d goes on after Z");
      char command = d[i++];
      // The first command must be M and no later one may be: segs is empty exactly when M is
      // expected.
      if (segs.empty() != (command == 'M')) fail(n, "d must start with M and hold it once");
      // Checked before each command, so at most kMaxSegments segments are built.
      if (segs.size() >= limits::kMaxSegments) fail(n, "too many segments");
      switch (command) {
        case 'M':
        case 'L': {
          AIRealPoint p = point();
          // A new anchor with both handles on it; a later C may move its out handle.
          segs.push_back({p, p, p, 0});
          break;
        }
        case 'H':
        case 'V': {
          // H and V keep the other coordinate of the anchor before.
          AIRealPoint p = segs.back().p;
          (command == 'H' ? p.h : p.v) = number();
          segs.push_back({p, p, p, 0});
          break;
        }
        case 'C': {
          // In C x1 y1 x2 y2 x y the first point is the out handle of the anchor before, the
          // second the in handle of the new anchor at (x, y).
          AIRealPoint out = point(), in = point(), p = point();
          segs.back().out = out;
          segs.push_back({p, in, p, 0});
          break;
        }
        case 'Z':
          closed = true;
          break;
        default:
          fail(n, "d holds a command other than M, L, H, V, C and Z");
      }
    }
    if (segs.empty()) fail(n, "a path without q:segments needs its drawing");
    path.closed = closed;
    // q:corner, when present, must give one '0' or '1' per anchor; without it no segment is a
    // corner.
    if (const char* corners = opt(n, "corner")) {
      std::string_view c = corners;
      if (c.size() != segs.size()) fail(n, "q:corner needs one flag per segment");
      for (size_t k = 0; k < c.size(); ++k) segs[k].corner = bit(n, c.substr(k, 1), "q:corner");
    }
    path.segments.reserve(segs.size());
    for (const AIPathSegment& s : segs) path.segments.push_back(s);
  }

  // The fill is "paint colour overprint" and the stroke "paint colour overprint width", for
  // example "1 gray:0.5 0" and "0 none 0 1". The width must lie within 0 and kMaxStrokeWidth.
  AIPathStyle pathStyle(pugi::xml_node n, std::string_view fillText, std::string_view strokeText,
                        bool evenodd) {
    AIPathStyle st{};
    auto fill = split(fillText, ' ');
    if (fill.size() != 3) fail(n, "q:fill needs paint, colour and overprint");
    st.fillPaint = bit(n, fill[0], "q:fill");
    st.fill.color = color(n, fill[1]);
    st.fill.overprint = bit(n, fill[2], "q:fill");
    auto stroke = split(strokeText, ' ');
    if (stroke.size() != 4) fail(n, "q:stroke needs paint, colour, overprint and width");
    st.strokePaint = bit(n, stroke[0], "q:stroke");
    st.stroke.color = color(n, stroke[1]);
    st.stroke.overprint = bit(n, stroke[2], "q:stroke");
    st.stroke.width = parseNumber<float>(n, stroke[3], "stroke width");
    if (!limits::strokeWidthOk(st.stroke.width)) fail(n, "stroke width out of range");
    st.evenodd = evenodd;
    return normalizedStyle(st);
  }

  // A missing numeric attribute reads as empty text and fails as a bad number; only leading may be
  // absent.
  CharFeatures features(pugi::xml_node n) {
    CharFeatures f;
    f.font = bytes(n, "font", false);
    if (f.font.empty() || f.font.size() > limits::kMaxFontName) fail(n, "bad font name");
    f.size = parseNumber<double>(n, n.attribute("size").value(), "size");
    if (!limits::fontSizeOk(f.size)) fail(n, "font size out of range");
    f.tracking = parseNumber<int>(n, n.attribute("tracking").value(), "tracking");
    if (!limits::trackingOk(f.tracking)) fail(n, "tracking out of range");
    if (auto a = n.attribute("leading")) {
      f.leading = parseNumber<double>(n, a.value(), "leading");
      if (!limits::leadingOk(*f.leading)) fail(n, "leading out of range");
    }
    f.styleRunAlignment = parseNumber<int>(n, n.attribute("align").value(), "align");
    if (f.styleRunAlignment < 0 || f.styleRunAlignment > limits::kMaxStyleRunAlignment)
      fail(n, "align out of range");
    return f;
  }

  // Type and orientation are required words; only point text has q:anchor, and it must have one.
  void readText(pugi::xml_node n, Art& frame) {
    frame.attributes = attributes(n);
    TextFrame& t = *frame.text;
    std::string type = req(n, "type");
    if (type == "point")
      t.type = kPointTextType;
    else if (type == "area")
      t.type = kInPathTextType;
    else if (type == "path")
      t.type = kOnPathTextType;
    else
      fail(n, "unknown text type");
    std::string orient = req(n, "orientation");
    if (orient == "horizontal")
      t.orientation = kHorizontalTextOrientation;
    else if (orient == "vertical")
      t.orientation = kVerticalTextOrientation;
    else
      fail(n, "unknown text orientation");
    if (t.type == kPointTextType) {
      auto a = numbers(n, "anchor", 2);
      t.anchor = {coord(n, a[0]), coord(n, a[1])};
    } else if (opt(n, "anchor")) {
      fail(n, "only point text has an anchor");
    }
    readTags(n, frame);

    pugi::xml_node story = n.child(story_.c_str());
    // Exactly one q:story child.
    if (!story || story.next_sibling(story_.c_str())) fail(n, "a text needs one q:story");
    t.story = std::make_shared<Story>(readStory(story));

    auto paths = n.children(path_.c_str());
    size_t count = std::distance(paths.begin(), paths.end());
    // Point text has no q:path; area and path text have exactly one, read as the frame's path
    // object.
    if (t.type == kPointTextType) {
      if (count) fail(n, "a point text has no path");
    } else {
      if (count != 1) fail(n, "area and path text need one q:path");
      pugi::xml_node p = n.child(path_.c_str());
      if (kindOf(p) != "path") fail(p, "a text's path must be of kind path");
      readPath(p, doc_->appendPathObject(frame));
    }
    // Other children are passed over unless they belong to the native namespace, as the tspans of
    // the drawing do not.
    for (pugi::xml_node c : n.children()) {
      if (c.type() != pugi::node_element) continue;
      std::string name = c.name();
      if (name != q_ + "tag" && name != q_ + "story" && name != q_ + "path") ignored(c);
    }
  }

  // Four hex digits per unit, high byte first: "00410042" gives u"AB".
  Story readStory(pugi::xml_node s) {
    std::string hex = s.attribute("text").value();
    if (!s.attribute("text")) fail(s, "a story needs its text");
    if (hex.size() % 4) fail(s, "story text must be whole UTF-16 units");
    std::string raw = unhex(s, hex, "story text");
    std::u16string units;
    units.reserve(raw.size() / 2);
    for (size_t i = 0; i < raw.size(); i += 2)
      units += static_cast<char16_t>((static_cast<unsigned char>(raw[i]) << 8) |
                                     static_cast<unsigned char>(raw[i + 1]));
    pugi::xml_node pending = s.child(pending_.c_str());
    if (!pending) fail(s, "a story needs its pending features");
    // Built by insertion: each run's characters get exactly their features,
    // and the pending features stay as given.
    Story story(u"", features(pending), Justification::Left);
    size_t pos = 0;
    for (pugi::xml_node r : s.children(run_.c_str())) {
      size_t len = parseNumber<size_t>(r, r.attribute("length").value(), "run length");
      // Each run must be non-empty and fit the text still uncovered; pos never passes
      // units.size(), so the subtraction cannot wrap.
      if (len == 0 || len > units.size() - pos) fail(r, "run length beyond the text");
      story.insert(pos, std::u16string_view(units).substr(pos, len), features(r));
      pos += len;
    }
    if (pos != units.size()) fail(s, "the runs do not cover the text");
    // The paragraphs come from the text itself; the q:para elements give their justifications in
    // order and must match their count.
    auto paras = story.paragraphs();
    size_t i = 0;
    for (pugi::xml_node p : s.children(para_.c_str())) {
      if (i >= paras.size()) fail(p, "more paragraphs than the text has");
      int j = parseNumber<int>(p, p.attribute("just").value(), "justification");
      // Checked against the enum's range, 0 up to FullLastLineFull.
      if (j < 0 || j > static_cast<int>(Justification::FullLastLineFull))
        fail(p, "unknown justification");
      story.setJustification(paras[i].begin, paras[i].end, static_cast<Justification>(j));
      ++i;
    }
    if (i != paras.size()) fail(s, "fewer paragraphs than the text has");
    // Unlike elsewhere, any other element inside a story fails, even one of another vocabulary.
    for (pugi::xml_node c : s.children()) {
      if (c.type() != pugi::node_element) continue;
      std::string name = c.name();
      if (name != q_ + "run" && name != q_ + "pending" && name != q_ + "para")
        fail(c, "unknown element");
    }
    return story;
  }

  pugi::xml_node root_;
  std::string q_;
  // Element names; pugixml's named ranges keep a pointer to them.
  std::string tag_, story_, path_, run_, para_, pending_;
  std::unique_ptr<Document> doc_;
  int version_ = 1;
  std::unordered_map<std::string, AIPathStyle> styles_;
  std::vector<AIPathSegment> drawn_;  // the segments of the path being read
};

// --- Plain SVG ----------------------------------------------------------------------

std::string localName(const char* name) {
  // Strips any prefix: "svg:text" gives "text".
  const char* colon = std::strrchr(name, ':');
  return colon ? colon + 1 : name;
}

// CSS declarations of a style attribute ("font-size:12px;text-anchor:middle").
std::map<std::string, std::string> styleOf(pugi::xml_node n) {
  // Each ';'-separated declaration with a colon is split there and trimmed; a later declaration of
  // the same property overwrites an earlier one, and pieces without a colon are skipped.
  std::map<std::string, std::string> out;
  std::string_view s = n.attribute("style").value();
  auto trim = [](std::string_view v) {
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
    return std::string(v);
  };
  size_t start = 0;
  while (start < s.size()) {
    size_t end = s.find(';', start);
    if (end == std::string_view::npos) end = s.size();
    auto decl = s.substr(start, end - start);
    size_t colon = decl.find(':');
    if (colon != std::string_view::npos)
      out[trim(decl.substr(0, colon))] = trim(decl.substr(colon + 1));
    start = end + 1;
  }
  return out;
}

// A presentation value: the style attribute wins over the attribute.
std::string property(pugi::xml_node n, const char* name) {
  auto st = styleOf(n);
  if (auto it = st.find(name); it != st.end()) return it->second;
  return n.attribute(name).value();
}

// A length in points (user units count as points); nullopt when absent or
// not understood.
std::optional<double> length(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  // Only the first value of a list counts: x="10 20" gives 10. Units convert to points: "10mm"
  // gives 28.35, "1in" 72, "2pc" 24; percentages, em and any other unit give nullopt.
  size_t sep = s.find_first_of(" ,");
  if (sep != std::string_view::npos) s = s.substr(0, sep);  // first of a list
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
  std::string_view unit(r.ptr, s.data() + s.size() - r.ptr);
  if (unit.empty() || unit == "px" || unit == "pt") return v;
  if (unit == "mm") return v * 72 / 25.4;
  if (unit == "cm") return v * 72 / 2.54;
  if (unit == "in") return v * 72;
  if (unit == "pc") return v * 12;
  return std::nullopt;
}

// The character data inside an element, depth first (its tspans included).
std::string allText(pugi::xml_node n) {
  std::string out;
  // An explicit stack instead of recursion, children pushed last first so the text comes in
  // document order; depth is limited like the rest of a plain SVG.
  std::vector<std::pair<pugi::xml_node, int>> stack{{n, 0}};
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      out += node.value();
      continue;
    }
    if (depth > kMaxPlainDepth) bad("the SVG is nested too deeply");
    for (pugi::xml_node c = node.last_child(); c; c = c.previous_sibling())
      stack.push_back({c, depth + 1});
  }
  return out;
}

// Runs of spaces, tabs and line breaks become one space, and leading and trailing ones are
// dropped: "  a \n b " gives "a b".
std::string collapse(std::string_view s) {
  std::string out;
  bool space = false;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      space = true;
      continue;
    }
    if (space && !out.empty()) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

// Builds a document holding only the SVG's texts, each as a point text, and counts the other drawn
// elements for the notes.
std::unique_ptr<Document> readPlain(pugi::xml_node root, std::vector<std::string>* notes) {
  // Page: width/height in real units, viewBox giving the user space.
  double sx = 1, sy = 1, minX = 0, minY = 0;
  auto w = length(root.attribute("width").value());
  auto h = length(root.attribute("height").value());
  // An absent or unreadable width or height falls back to A4.
  double pageW = w.value_or(Document::kA4Width), pageH = h.value_or(Document::kA4Height);
  if (auto vb = root.attribute("viewBox")) {
    std::vector<double> v;
    std::string_view s = vb.value();
    std::string cleaned(s);
    for (char& c : cleaned)
      if (c == ',') c = ' ';
    size_t i = 0;
    // Up to five numbers are taken, so a viewBox with more than four fails the count check below.
    while (i < cleaned.size() && v.size() < 5) {
      while (i < cleaned.size() && cleaned[i] == ' ') ++i;
      if (i >= cleaned.size()) break;
      double d = 0;
      auto r = std::from_chars(cleaned.data() + i, cleaned.data() + cleaned.size(), d);
      if (r.ec != std::errc()) break;
      v.push_back(d);
      i = r.ptr - cleaned.data();
    }
    bool ok = v.size() == 4 && std::isfinite(v[0]) && std::isfinite(v[1]) && v[2] > 0 && v[3] > 0 &&
              v[2] <= 1e6 && v[3] <= 1e6;
    if (!ok) bad("the SVG's viewBox is not four numbers with a positive size");
    minX = v[0];
    minY = v[1];
    // The scale from user units to points: a width of 595.28 points over a viewBox 210 wide gives
    // sx = 2.8346. Without a width a user unit is a point, and the page takes the viewBox width.
    sx = w ? pageW / v[2] : 1;
    sy = h ? pageH / v[3] : 1;
    if (!w) pageW = v[2];
    if (!h) pageH = v[3];
  }
  // The same bound as limits::kMaxPageSize; NaN fails the comparisons too.
  if (!(pageW > 0 && pageW <= 100000 && pageH > 0 && pageH <= 100000))
    bad("the SVG's page size is out of range");
  auto doc = std::make_unique<Document>(pageW, pageH);

  std::map<std::string, int> skipped;
  bool transforms = false;
  struct Item {
    pugi::xml_node node;
    int depth;
  };
  std::vector<Item> stack;
  // Children are pushed in reverse so they pop in document order; the root's children are at depth
  // 1.
  for (pugi::xml_node c = root.last_child(); c; c = c.previous_sibling()) stack.push_back({c, 1});
  while (!stack.empty()) {
    pugi::xml_node n = stack.back().node;
    int depth = stack.back().depth;
    stack.pop_back();
    if (n.type() != pugi::node_element) continue;
    if (depth > kMaxPlainDepth) bad("the SVG is nested too deeply");
    std::string name = localName(n.name());
    // Transforms are only noted; positions are read as if none applied.
    if (n.attribute("transform")) transforms = true;
    if (name == "text") {
      std::vector<std::string> lines;
      pugi::xml_node firstSpan;
      for (pugi::xml_node c : n.children()) {
        if (c.type() == pugi::node_element && localName(c.name()) == "tspan") {
          if (!firstSpan) firstSpan = c;
          // Each tspan child is one line; a text without tspans is one line of all its character
          // data.
          lines.push_back(collapse(allText(c)));
        }
      }
      if (!firstSpan) {
        lines.push_back(collapse(allText(n)));
      }
      // A property is looked for on the <text> first, then on its first tspan.
      auto attrOr = [&](const char* a) {
        std::string v = property(n, a);
        if (v.empty() && firstSpan) v = property(firstSpan, a);
        return v;
      };
      double x = length(attrOr("x")).value_or(0), y = length(attrOr("y")).value_or(0);
      auto refuse = [&](const std::string& what) {
        bad("a <text> " + what + " (element <" + std::string(n.name()) + "> at byte " +
            std::to_string(n.offset_debug()) + ")");
      };
      // A missing font size gives 12 points whatever the scale; a given one is scaled by sy.
      double size = length(attrOr("font-size")).value_or(12 / sy) * sy;
      if (!limits::fontSizeOk(size)) refuse("has a font size out of range");
      // SVG's y runs down from minY and the model's runs up from the bottom: with page height 842,
      // minY 0 and sy 1, y = 100 gives 742.
      double ax = (x - minX) * sx, ay = pageH - (y - minY) * sy;
      if (!limits::coordinateOk(ax) || !limits::coordinateOk(ay)) refuse("lies out of range");
      AIRealPoint anchor{static_cast<AIReal>(ax), static_cast<AIReal>(ay)};
      std::string anchorName = attrOr("text-anchor");
      Justification j = anchorName == "middle" ? Justification::Center
                        : anchorName == "end"  ? Justification::Right
                                               : Justification::Left;
      CharFeatures f;
      f.size = size;
      std::string family = attrOr("font-family");
      if (!family.empty()) {
        // The first family of the list, without quotes.
        family = family.substr(0, family.find(','));
        std::erase(family, '\'');
        std::erase(family, '"');
        family = collapse(family);
        // An unknown family leaves the default font of CharFeatures, which the note names.
        std::string font = fontOfFamily(family);
        if (!font.empty())
          f.font = font;
        else if (notes)
          notes->push_back("font family \"" + family + "\" is not known; the text uses " + f.font);
      }
      if (auto ls = length(attrOr("letter-spacing"))) {
        // letter-spacing in user units becomes tracking in thousandths of the size: 1 unit at sx 1
        // with size 10 gives 100.
        double tracking = std::round(*ls * sx / size * 1000);
        if (!limits::trackingOk(tracking))
          refuse("has a letter-spacing too wide for its font size (" + attrOr("letter-spacing") +
                 ")");
        f.tracking = static_cast<int>(tracking);
      }
      std::string joined;
      for (size_t i = 0; i < lines.size(); ++i) {
        // The lines are joined into one story text with '\r' between them.
        if (i) joined += '\r';
        joined += lines[i];
      }
      // The new frame's story is then replaced by one built from the joined lines, the features
      // and the justification.
      Art& frame = doc->newPointText(kPlaceBelowAll, nullptr, kHorizontalTextOrientation, anchor);
      *frame.text->story = Story(host::text::utf8ToUtf16(joined), f, j);
      continue;  // its tspans are read
    }
    static const char* const kDrawn[] = {"path",     "rect",    "circle", "ellipse", "line",
                                         "polyline", "polygon", "image",  "use"};
    // Only these drawn elements are counted for the notes; others, such as groups, are walked
    // into.
    for (const char* d : kDrawn)
      if (name == d) ++skipped[name];
    for (pugi::xml_node c = n.last_child(); c; c = c.previous_sibling())
      stack.push_back({c, depth + 1});
  }
  if (notes) {
    // One note per element name, in name order from the map, such as "3 <rect> elements not read:
    // ...".
    for (const auto& [name, count] : skipped)
      notes->push_back(std::to_string(count) + " <" + name + "> element" + (count > 1 ? "s" : "") +
                       " not read: only texts are taken from a plain SVG");
    if (transforms) notes->push_back("transform attributes are not applied");
  }
  return doc;
}

// XML has no character U+0000, but the parser turns &#0; into a zero byte
// that silently ends the text it is in; say so instead of losing the rest.
void refuseNulReferences(std::string_view bytes) {
  // Finds each "&#", skips an x, then zeros; a ';' right after at least one zero means U+0000, so
  // "&#0;" and "&#x000;" are refused while "&#010;" is not.
  for (size_t at = bytes.find("&#"); at != std::string_view::npos; at = bytes.find("&#", at + 2)) {
    size_t i = at + 2;
    bool hex = i < bytes.size() && (bytes[i] == 'x' || bytes[i] == 'X');
    if (hex) ++i;
    size_t digits = i;
    while (i < bytes.size() && bytes[i] == '0') ++i;
    if (i > digits && i < bytes.size() && bytes[i] == ';')
      bad("the character reference " + std::string(bytes.substr(at, i + 1 - at)) + " at byte " +
          std::to_string(at) +
          " stands for U+0000, which XML cannot hold; remove it from the text");
  }
}

}  // namespace

// Maps two known PostScript names to the family names a viewer finds installed; any other name
// passes through unchanged.
std::string familyOfFont(const std::string& postScriptName) {
  if (postScriptName == "Osaka") return "IPAGothic";
  if (postScriptName == "OCRB-Circle") return "OCR B";
  return postScriptName;
}

// The reverse for plain SVG: either name of those two fonts gives the PostScript name, and any
// other family gives an empty string, which readPlain reports in a note.
std::string fontOfFamily(const std::string& family) {
  if (family == "IPAGothic" || family == "Osaka") return "Osaka";
  if (family == "OCR B" || family == "OCRB-Circle") return "OCRB-Circle";
  return {};
}

// Point text starts at its anchor; area and path text start at the left of their path's bounds,
// one first-character size below the top, so a top of 500 with size 12 gives 488. A path with no
// segments gives (0, 0).
AIRealPoint textOrigin(const Document& doc, const Art& frame) {
  const TextFrame& t = *frame.text;
  if (!t.pathObject) return t.anchor;
  if (t.pathObject->segments.empty()) return {0, 0};
  AIRealRect b = doc.bounds(*t.pathObject);
  return {b.left, static_cast<AIReal>(b.top - t.story->featuresAt(0).size)};
}

// The whole document is built in a string; the Sink still enforces the size cap.
std::string writeNative(const Document& doc) {
  std::string out;
  Sink sink(out);
  Writer(doc, sink).run();
  return out;
}

void writeNative(const Document& doc, std::FILE* file) {
  Sink sink(file);
  Writer(doc, sink).run();
}

void writeNativeFile(const Document& doc, const std::filesystem::path& file) {
  // The writer streams into the FILE that writeFileAtomically provides.
  writeFileAtomically(file, [&](std::FILE* f) { writeNative(doc, f); });
}

namespace {

// The text of a document parsed where it lies when it is ours to change
// (`writable`, the same bytes), else in a copy.
std::unique_ptr<Document> parseDocument(std::string_view bytes, char* writable,
                                        std::vector<std::string>* notes) {
  // Checked before parsing, so the parser never sees more than the cap.
  if (bytes.size() > kMaxDocumentBytes) bad("the file is too large to be a document");
  if (bytes.empty()) bad("the file is empty");
  // Before parsing, since the parser would turn such a reference into a zero byte.
  refuseNulReferences(bytes);
  pugi::xml_document xml;
  // In place, pugixml parses inside the caller's buffer and the tree points into it, so that
  // buffer must outlive xml; both are used only within this call.
  pugi::xml_parse_result r =
      writable
          ? xml.load_buffer_inplace(writable, bytes.size(), pugi::parse_default,
                                    pugi::encoding_utf8)
          : xml.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r)
    bad(std::string("not a well-formed XML document: ") + r.description() + " at byte " +
        std::to_string(r.offset));
  pugi::xml_node root = xml.document_element();
  // The root's local name must be svg; its namespace is not checked.
  if (!root || localName(root.name()) != "svg")
    bad("not an SVG document (the root element is not <svg>)");
  // Our namespace, under whatever prefix the root declares for it.
  std::string prefix;
  // The prefix is taken only from the root's own xmlns declarations.
  for (pugi::xml_attribute a : root.attributes()) {
    std::string_view name = a.name();
    if (name.rfind("xmlns:", 0) == 0 && std::string_view(a.value()) == kNativeNamespace) {
      prefix = std::string(name.substr(6));
      break;
    }
  }
  for (pugi::xml_attribute a : root.attributes()) {
    std::string_view name = a.name();
    std::string_view value = a.value();
    // A declared namespace with the same fixed beginning that is not this version's is refused
    // rather than read as plain SVG.
    if (name.rfind("xmlns:", 0) == 0 && value.rfind("urn:quennet:", 0) == 0 &&
        value != kNativeNamespace)
      bad("the document is of another version of this program (" + std::string(value) + ")");
  }
  // Without the native namespace the file is read as plain SVG.
  if (prefix.empty()) return readPlain(root, notes);
  Reader reader(root, prefix);
  return reader.run();
}

}  // namespace

std::unique_ptr<Document> readDocument(std::string_view bytes, std::vector<std::string>* notes) {
  // The bytes are not ours to change, so pugixml parses a copy.
  return parseDocument(bytes, nullptr, notes);
}

std::unique_ptr<Document> readDocumentFile(const std::filesystem::path& file,
                                           std::vector<std::string>* notes) {
  std::ifstream in(file, std::ios::binary);
  // errno is read at once, before another call can change it; a zero errno gives a generic
  // message.
  if (!in) {
    // Say why, so the user knows what to change: the name, the permissions,
    // or the kind of file.
    const int cause = errno;
    std::error_code kind;
    if (std::filesystem::is_directory(file, kind))
      throw HostError(kHostIOErr,
                      "cannot open " + file.string() + ": it is a folder, not a document");
    throw HostError(kHostIOErr, "cannot open " + file.string() + ": " +
                                    (cause ? std::generic_category().message(cause)
                                           : std::string("it cannot be read")));
  }
  // A folder can open as a stream on some systems, so it is checked here too.
  if (std::error_code kind; std::filesystem::is_directory(file, kind))
    throw HostError(kHostIOErr,
                    "cannot open " + file.string() + ": it is a folder, not a document");
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  // A size that cannot be read is no error; the loop below enforces the cap while reading.
  if (!ec && size > kMaxDocumentBytes)
    throw HostError(kHostIOErr, file.string() + ": the file is too large to be a document");
  // Read once into a buffer of the file's size and parsed there: a large
  // document is not held twice while its model is built.
  std::string bytes;
  if (!ec) bytes.reserve(size);
  char buf[1 << 16];
  // Reads 64 KiB at a time; the last, short read fails but still has gcount bytes, which the
  // condition keeps.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    bytes.append(buf, static_cast<size_t>(in.gcount()));
    if (bytes.size() > kMaxDocumentBytes)
      throw HostError(kHostIOErr, file.string() + ": the file is too large to be a document");
  }
  if (in.bad()) throw HostError(kHostIOErr, "cannot read " + file.string());
  try {
    // Parsed in place in bytes, which outlives the parse.
    return parseDocument(bytes, bytes.data(), notes);
  } catch (const HostError& e) {
    // Every error from parsing gains the file name in front and keeps its code.
    throw HostError(e.code, file.string() + ": " + e.what());
  }
}

}  // namespace host::doc
