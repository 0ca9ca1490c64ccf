/*
 * Writes a page as a PDF or an EPS file. Content walks the document's art and turns each path into
 * m, l, c and h operators followed by paint operators, and each text either into PDF text that
 * shows glyph numbers in an embedded font or into glyph outlines, handing its output to a drain a
 * piece at a time. For PDF the drain is a Deflater that compresses straight into PdfFile's content
 * stream. Only after the page is drawn are the fonts Content collected known, so they are written
 * last: Type0 and CID objects, a TrueType program cut down by trueTypeSubset, or a whole CFF
 * table. FontFile keeps each installed font for the whole process, which is why writerLock
 * serializes both writers.
 */
#include "PageWriter.h"

#include <ft2build.h>
#include <zlib.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../loader/Guard.h"
#include "Layout.h"
#include "NativeFormat.h"
#include "PaintOrder.h"

namespace host::render {

using host::doc::Art;
using host::doc::ArtKind;
using host::doc::Document;

namespace {

// Used by PdfFile::put and FileDrain whenever fwrite writes fewer bytes than it was given.
[[noreturn]] void writeFailed() { throw HostError(kHostIOErr, "the file cannot be written"); }

// Numbers as both formats take them: at most four decimals (a ten-thousandth
// of a point is 0.035 µm, far below what a bar's width is kept to), no
// exponent, no trailing zeros.
void number(std::string& out, double v) {
  // Rounds to four decimals: 1.23456 becomes 12345.6, then 12346, then 1.2346.
  double r = std::round(v * 10000) / 10000;
  // A value such as -0.00001 rounds to -0, which compares equal to 0; assigning a plain 0 drops
  // the sign so no "-0" is printed.
  if (r == 0) r = 0;  // no "-0"
  char buf[48];
  // Whole values below 1e15 go through long long and print with no point (72.0 gives "72"); every
  // other value is printed fixed with four decimals (0.5 gives "0.5000").
  auto res = std::abs(r) < 1e15 && r == std::floor(r)
                 ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(r))
                 : std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, 4);
  char* end = res.ptr;
  // Zeros are trimmed only when a point is present, so "100" keeps its zeros. "0.5000" becomes
  // "0.5", and a whole value of 1e15 or more, printed as "1000000000000000.0000", loses both its
  // zeros and its point.
  if (std::find(buf, end, '.') != end) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  out.append(buf, end);
}

// Puts a space after every value. Callers write the last value with number() so that the operator
// follows after a single space.
void numbers(std::string& out, std::initializer_list<double> vs) {
  for (double v : vs) {
    number(out, v);
    out += ' ';
  }
}

// --- Fonts ----------------------------------------------------------------------------

uint32_t be32(const std::string& d, size_t at) {
  // Reads a big-endian word. A read past the end gives 0 instead of touching memory beyond the
  // string, so a truncated font yields zeros.
  if (at + 4 > d.size()) return 0;
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(d[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}
// Same rule as be32: two bytes read big-endian, and 0 when they lie past the end.
uint16_t be16(const std::string& d, size_t at) {
  if (at + 2 > d.size()) return 0;
  return static_cast<uint16_t>(static_cast<unsigned char>(d[at]) << 8 |
                               static_cast<unsigned char>(d[at + 1]));
}
// Appends the value big-endian, most significant byte first, as sfnt tables store it.
void put32(std::string& d, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) d += static_cast<char>(v >> s & 0xFF);
}
// Appends only the low 16 bits, big-endian.
void put16(std::string& d, uint32_t v) {
  d += static_cast<char>(v >> 8 & 0xFF);
  d += static_cast<char>(v & 0xFF);
}

// compressBound gives zlib's worst-case size, so a single compress2 call always has room. zlib
// then sets `size` to the real length, and the string is trimmed to it.
std::string deflated(std::string_view data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    throw HostError(kOutOfMemoryErr, "cannot compress a font");
  out.resize(size);
  return out;
}

// A table's place in the file as its directory record gives it: offset from the start of the file,
// and length in bytes.
struct Table {
  uint32_t offset = 0, length = 0;
};

// The library starts on the first call and lives for the whole process. If FT_Init_FreeType fails,
// the throw leaves the static uninitialized, so the next call tries again.
FT_Library freetype() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l)) throw HostError(kHostNoSuchFontErr, "FreeType cannot start");
    return l;
  }();
  return lib;
}

// How a PDF carries the font: Outlines means nothing is embedded and glyphs are drawn as paths,
// Cff means the CFF table is embedded whole, and TrueType means a cut-down program is embedded.
enum class Program { Outlines, Cff, TrueType };

// What an installed font file gives the writer, read once per process: its
// program for PDF embedding and its glyphs' outlines.
struct FontFile {
  std::string name;  // PostScript name, fit for a PDF name
  // FreeType reads the face straight from this buffer, so `data` must not change or reallocate
  // while `face` is open.
  std::string data;  // the whole file
  // Keyed by the four-byte tag as it stands, trailing space included ("CFF ").
  std::map<std::string, Table> tables;
  Program program = Program::Outlines;
  double unitsPerEm = 1000;
  std::array<double, 4> bbox{};  // per 1000 units of em
  FT_Face face = nullptr;
  // Compressed once and reused by every later PDF that embeds this font.
  std::string cff;  // compressed CFF table, made on first use
  struct Subset {
    std::string font;      // compressed
    size_t length = 0;     // before compression
    std::string cidToGid;  // compressed
  };
  // Keyed by the exact ascending list of glyph numbers a page used. The same set of glyphs reuses
  // one compressed program.
  std::map<std::vector<unsigned>, Subset> subsets;
  // Cached by glyph number. Empty results are kept too, so a blank glyph is not loaded again.
  std::map<unsigned, std::string> outlines;  // per glyph, per em, path operators

  // Gives null when the tag is absent or when offset plus length runs past the file. The sum is
  // taken in 64 bits so a huge offset cannot wrap. trueTypeSubset dereferences its six tables
  // unchecked, and it can do so because TrueType is chosen only when all six passed this check.
  const Table* table(const char* tag) const {
    auto it = tables.find(tag);
    return it == tables.end() || it->second.offset + uint64_t{it->second.length} > data.size()
               ? nullptr
               : &it->second;
  }
  // Only valid for a Table that table() returned, which is already known to lie within `data`.
  std::string_view bytes(const Table& t) const {
    return std::string_view(data).substr(t.offset, t.length);
  }
};

// A CFF whose top dictionary starts with ROS is keyed by CIDs, not glyph
// numbers: embedded as such its glyphs would need a map this writer does not
// make.
bool cffIsCidKeyed(std::string_view cff) {
  // Copied into a std::string because be16 takes one.
  std::string d(cff);
  // Too short to parse, so it counts as CID-keyed, and the font falls back to outlines.
  if (d.size() < 4) return true;
  // The header's size is its third byte. The Name INDEX starts there, and the Top DICT INDEX
  // follows it.
  size_t at = static_cast<unsigned char>(d[2]);  // header size
  // Skips an INDEX, giving where its first object starts and ends.
  auto index = [&](size_t& pos, size_t* first, size_t* firstEnd) {
    // An empty INDEX is just its two-byte count.
    uint16_t count = be16(d, pos);
    if (count == 0) {
      pos += 2;
      return pos <= d.size();
    }
    // The count (two bytes) and offSize (one byte) must both lie within the data.
    if (pos + 3 > d.size()) return false;
    int offSize = static_cast<unsigned char>(d[pos + 2]);
    if (offSize < 1 || offSize > 4) return false;
    auto off = [&](size_t i) {
      uint32_t v = 0;
      for (int k = 0; k < offSize; ++k)
        v = v << 8 | static_cast<unsigned char>(d[pos + 3 + i * offSize + k]);
      return v;
    };
    // Offsets count from 1, so the data begins one byte before the end of the offset array.
    // Example: count 1 and offSize 1 at pos 4 put the offsets at bytes 7 and 8, so dataStart is 8
    // and offset 1 lands on byte 9.
    size_t dataStart = pos + 3 + (count + 1) * static_cast<size_t>(offSize) - 1;
    if (dataStart > d.size()) return false;
    if (first) *first = dataStart + off(0);
    if (firstEnd) *firstEnd = dataStart + off(1);
    // Moves past the last object, to where the next INDEX begins.
    pos = dataStart + off(count);
    return pos <= d.size();
  };
  size_t top = 0, topEnd = 0;
  // The first INDEX read is the Name INDEX and is skipped; the first object of the second is the
  // top dictionary. Any parse failure counts as CID-keyed, so the font falls back to outlines.
  if (!index(at, nullptr, nullptr) || !index(at, &top, &topEnd) || topEnd > d.size()) return true;
  // The first operator of the top dictionary.
  for (size_t p = top; p < topEnd;) {
    int b0 = static_cast<unsigned char>(d[p]);
    // 12 is the escape byte of two-byte operators, and 12 30 is ROS.
    if (b0 == 12) return p + 1 < topEnd && static_cast<unsigned char>(d[p + 1]) == 30;
    // Any other operator coming first means the top dictionary does not start with ROS.
    if (b0 <= 21) return false;
    // Skips one operand: 28 takes 3 bytes, 29 takes 5, 247 to 254 take 2, and other values take 1.
    // A real (30) is skipped below.
    p += b0 == 28 ? 3 : b0 == 29 ? 5 : b0 == 30 ? 0 : b0 >= 247 && b0 <= 254 ? 2 : 1;
    if (b0 == 30) {  // a real: nibbles up to 0xF
      ++p;
      // Stops at the first byte with either nibble equal to 0xF, then steps past that byte.
      while (p < topEnd && (static_cast<unsigned char>(d[p]) & 0x0F) != 0x0F &&
             (static_cast<unsigned char>(d[p]) >> 4) != 0x0F)
        ++p;
      ++p;
    }
  }
  // The dictionary held no operator at all.
  return false;
}

// Cached by file path and face index for the life of the process; only touched while writerLock is
// held.
FontFile& fontFile(const host::text::FontFace& face) {
  static std::map<std::pair<std::string, int>, std::unique_ptr<FontFile>> files;
  auto key = std::make_pair(face.file.string(), face.faceIndex);
  auto it = files.find(key);
  if (it != files.end()) return *it->second;
  auto f = std::make_unique<FontFile>();
  std::ifstream in(face.file, std::ios::binary);
  f->data.assign(std::istreambuf_iterator<char>(in), {});
  // A file that cannot be opened leaves the stream failed without reaching end-of-file, and so
  // throws here.
  if (!in && !in.eof())
    throw HostError(kHostNoSuchFontErr, "cannot read the font file " + key.first);
  if (FT_New_Memory_Face(freetype(), reinterpret_cast<const FT_Byte*>(f->data.data()),
                         static_cast<FT_Long>(f->data.size()), face.faceIndex, &f->face) ||
      !FT_IS_SCALABLE(f->face) || f->face->units_per_EM == 0)
    throw HostError(kHostNoSuchFontErr, "cannot load the font file " + key.first);
  f->unitsPerEm = f->face->units_per_EM;
  const FT_BBox& b = f->face->bbox;
  // Scales to 1000 units per em. With 2048 units per em, an xMax of 2048 becomes 1000.
  double k = 1000 / f->unitsPerEm;
  f->bbox = {b.xMin * k, b.yMin * k, b.xMax * k, b.yMax * k};
  const char* ps = FT_Get_Postscript_Name(f->face);
  // Keeps only letters, digits, '-' and '_', so the name is usable as a PDF name: "My Font#1"
  // becomes "MyFont1".
  for (const char* c = ps ? ps : "Font"; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c)) || *c == '-' || *c == '_') f->name += *c;
  if (f->name.empty()) f->name = "Font";
  // The sfnt's table directory (a collection's face by its own offset).
  size_t dir = 0;
  // A collection starts with "ttcf" and lists one four-byte directory offset per face, starting at
  // byte 12.
  if (f->data.compare(0, 4, "ttcf") == 0)
    dir = be32(f->data, 12 + 4 * static_cast<size_t>(face.faceIndex));
  // numTables sits at directory + 4. Each record that follows is 16 bytes: tag, checksum, offset
  // and length.
  uint16_t count = be16(f->data, dir + 4);
  for (uint16_t i = 0; i < count; ++i) {
    size_t rec = dir + 12 + 16 * static_cast<size_t>(i);
    // A record that runs past the end of the file ends the scan.
    if (rec + 16 > f->data.size()) break;
    f->tables[f->data.substr(rec, 4)] = {be32(f->data, rec + 8), be32(f->data, rec + 12)};
  }
  // A CID-keyed CFF leaves the program as Outlines. TrueType needs exactly the six tables
  // trueTypeSubset reads.
  if (const Table* cff = f->table("CFF ")) {
    if (!cffIsCidKeyed(f->bytes(*cff))) f->program = Program::Cff;
  } else if (f->table("glyf") && f->table("loca") && f->table("head") && f->table("hhea") &&
             f->table("hmtx") && f->table("maxp")) {
    f->program = Program::TrueType;
  }
  return *files.emplace(key, std::move(f)).first->second;
}

// A TrueType font holding only the glyphs given (and the parts of composite
// ones), numbered afresh in their order, .notdef first; `cidToGid` gets the
// map from the old numbers, which the page's text keeps, to the new ones.
std::string trueTypeSubset(const FontFile& f, const std::vector<unsigned>& glyphs,
                           std::string& cidToGid) {
  const std::string& d = f.data;
  const Table& head = *f.table("head");
  const Table& loca = *f.table("loca");
  const Table& glyf = *f.table("glyf");
  const Table& hhea = *f.table("hhea");
  const Table& hmtx = *f.table("hmtx");
  const Table& maxp = *f.table("maxp");
  // indexToLocFormat sits at offset 50 in head; a nonzero value means 32-bit loca entries.
  const bool longLoca = be16(d, head.offset + 50) != 0;
  const unsigned numGlyphs = be16(d, maxp.offset + 4);
  // numberOfHMetrics, clamped to the range 1 to numGlyphs so the hmtx lookups below stay in range.
  const unsigned longMetrics =
      std::max(1u, std::min<unsigned>(be16(d, hhea.offset + 34), numGlyphs));
  // Gives a glyph's offset and length within glyf. Short loca entries store half the offset, so
  // they are doubled. A number out of range, or entries out of order, give an empty glyph (0, 0).
  auto glyphAt = [&](unsigned g) -> std::pair<uint32_t, uint32_t> {
    if (g >= numGlyphs) return {0, 0};
    uint32_t a = longLoca ? be32(d, loca.offset + 4 * g) : 2u * be16(d, loca.offset + 2 * g);
    uint32_t b =
        longLoca ? be32(d, loca.offset + 4 * (g + 1)) : 2u * be16(d, loca.offset + 2 * (g + 1));
    if (b < a || b > glyf.length) return {0, 0};
    return {a, b - a};
  };
  // Walks the parts of a composite glyph: `part(offset of its glyph number)`.
  auto forEachPart = [&](const std::string& data, size_t p, size_t end, auto&& part) {
    // Each part record is: flags, glyph number, and two arguments that take two bytes each when
    // bit 0 is set and one byte otherwise, followed by a scale. Bit 3 means one scale, bit 6 two,
    // bit 7 four. Bit 5 means another part follows. The guard caps the walk at 1000 parts.
    for (int guard = 0; p + 4 <= end && guard < 1000; ++guard) {
      uint16_t flags = be16(data, p);
      part(p + 2);
      // Example: flags 0x0021 give 4 + 4 = 8 bytes with no scale, and because bit 5 is set another
      // part follows.
      p += 4 + ((flags & 1) ? 4 : 2);
      if (flags & 8)
        p += 2;
      else if (flags & 0x40)
        p += 4;
      else if (flags & 0x80)
        p += 8;
      if (!(flags & 0x20)) break;
    }
  };
  std::set<unsigned> keep;
  // Glyph 0, the missing glyph, is always kept. Numbers beyond the font are dropped.
  keep.insert(0);
  for (unsigned g : glyphs)
    if (g < numGlyphs) keep.insert(g);
  std::vector<unsigned> todo(keep.begin(), keep.end());
  // Walks composites transitively: every new part is walked in turn, so nested composites bring
  // their own parts. The set's insert refuses duplicates, so a cycle ends.
  while (!todo.empty()) {
    unsigned g = todo.back();
    todo.pop_back();
    auto [off, len] = glyphAt(g);
    // numberOfContours opens the 10-byte glyph header; a negative value marks a composite, whose
    // part records follow the header.
    if (len < 10 || static_cast<int16_t>(be16(d, glyf.offset + off)) >= 0) continue;
    forEachPart(d, glyf.offset + off + 10, glyf.offset + off + len, [&](size_t at) {
      unsigned part = be16(d, at);
      if (part < numGlyphs && keep.insert(part).second) todo.push_back(part);
    });
  }
  // New numbers follow ascending old order, so glyph 0 stays 0. Keeping {0, 5, 9} maps 0 to 0, 5
  // to 1 and 9 to 2.
  std::map<unsigned, unsigned> renumbered;
  for (unsigned g : keep) renumbered.emplace(g, static_cast<unsigned>(renumbered.size()));
  std::string newGlyf, newLoca, newHmtx;
  for (const auto& [g, n] : renumbered) {
    // The loca entry is the glyph's start in the new glyf. Offsets are always written long, and
    // head is set to match below.
    put32(newLoca, static_cast<uint32_t>(newGlyf.size()));
    auto [off, len] = glyphAt(g);
    std::string one = d.substr(glyf.offset + off, len);
    // Rewrites the copy's part references to the new numbers; a part that was not kept points to
    // glyph 0.
    if (len >= 10 && static_cast<int16_t>(be16(one, 0)) < 0)
      forEachPart(one, 10, one.size(), [&](size_t at) {
        auto it = renumbered.find(be16(one, at));
        unsigned to = it == renumbered.end() ? 0 : it->second;
        one[at] = static_cast<char>(to >> 8);
        one[at + 1] = static_cast<char>(to & 0xFF);
      });
    newGlyf += one;
    // Pads each glyph to four bytes.
    newGlyf.resize((newGlyf.size() + 3) & ~size_t{3}, '\0');
    // Only the first longMetrics glyphs have an (advance, lsb) pair; later glyphs reuse the last
    // advance and keep just an lsb after the pairs. With longMetrics 3, glyph 5 reads its advance
    // from pair 2 and its lsb at 4*3 + 2*2.
    const unsigned m = std::min(g, longMetrics - 1);
    put16(newHmtx, be16(d, hmtx.offset + 4 * m));
    put16(newHmtx, g < longMetrics
                       ? be16(d, hmtx.offset + 4 * g + 2)
                       : be16(d, hmtx.offset + 4 * longMetrics + 2 * (g - longMetrics)));
  }
  put32(newLoca, static_cast<uint32_t>(newGlyf.size()));
  const unsigned count = static_cast<unsigned>(renumbered.size());
  std::string newHead(f.bytes(head)), newHhea(f.bytes(hhea)), newMaxp(f.bytes(maxp));
  // Sets indexToLocFormat to 1 to match the long loca written above.
  if (newHead.size() >= 54) {
    newHead[50] = 0;
    newHead[51] = 1;                        // long offsets
    std::memset(newHead.data() + 8, 0, 4);  // checksum adjustment left out
  }
  // Every new glyph got a full pair, so numberOfHMetrics becomes the glyph count.
  if (newHhea.size() >= 36) newHhea.replace(34, 2, std::string{char(count >> 8), char(count)});
  // maxp's numGlyphs becomes the new count.
  if (newMaxp.size() >= 6) newMaxp.replace(4, 2, std::string{char(count >> 8), char(count)});
  std::vector<std::pair<std::string, std::string>> out = {{"glyf", newGlyf}, {"head", newHead},
                                                          {"hhea", newHhea}, {"hmtx", newHmtx},
                                                          {"loca", newLoca}, {"maxp", newMaxp}};
  for (const char* tag : {"cvt ", "fpgm", "prep"})
    if (const Table* t = f.table(tag)) out.emplace_back(tag, std::string(f.bytes(*t)));
  // Orders the directory by tag; the tags are unique, so the table bytes never decide the order.
  std::sort(out.begin(), out.end());
  const uint16_t n = static_cast<uint16_t>(out.size());
  // searchRange is 16 times the largest power of two not above n, entrySelector is that power's
  // log2, and rangeShift is n*16 minus searchRange. For 9 tables: 128, 3 and 16.
  uint16_t power = 1, log = 0;
  while (power * 2 <= n) power *= 2, ++log;
  std::string font;
  put32(font, 0x00010000);
  put16(font, n);
  put16(font, power * 16u);
  put16(font, log);
  put16(font, n * 16u - power * 16u);
  // Tables start after the 12-byte header and one 16-byte record per table; each offset moves on
  // by the padded length.
  uint32_t offset = 12 + 16u * n;
  for (auto& [tag, bytes] : out) {
    uint32_t sum = 0;
    std::string padded = bytes;
    padded.resize((padded.size() + 3) & ~size_t{3}, '\0');
    // The checksum sums big-endian words over the padded bytes, wrapping modulo 2^32 in the
    // uint32_t.
    for (size_t i = 0; i < padded.size(); i += 4) sum += be32(padded, i);
    font += tag;
    put32(font, sum);
    put32(font, offset);
    put32(font, static_cast<uint32_t>(bytes.size()));
    offset += static_cast<uint32_t>(padded.size());
  }
  for (auto& [tag, bytes] : out) {
    font += bytes;
    font.resize((font.size() + 3) & ~size_t{3}, '\0');
  }
  // Two bytes per old glyph number, up to the highest one kept; unlisted numbers map to 0. Keeping
  // {0, 5, 9} gives 20 bytes, with 1 at bytes 10–11 and 2 at bytes 18–19. Glyph 0 is always kept,
  // so rbegin is valid.
  cidToGid.assign(2 * (renumbered.rbegin()->first + 1), '\0');
  for (const auto& [g, to] : renumbered) {
    cidToGid[2 * g] = static_cast<char>(to >> 8);
    cidToGid[2 * g + 1] = static_cast<char>(to & 0xFF);
  }
  return font;
}

// Pen state shared by FreeType's callbacks. x and y are the current point in font units, needed to
// turn a conic into a cubic.
struct OutlineWalk {
  std::string* ops;
  double k;  // font units to em
  double x = 0, y = 0;
  bool open = false;
};

// Scales a point to em units; each number is followed by a space.
void walkPoint(OutlineWalk& w, double x, double y) {
  number(*w.ops, x * w.k);
  *w.ops += ' ';
  number(*w.ops, y * w.k);
  *w.ops += ' ';
}

// A glyph's outline per em, as path operators both formats share (m l c h);
// empty when it draws nothing.
const std::string& glyphOutline(FontFile& f, unsigned glyph) {
  auto it = f.outlines.find(glyph);
  if (it != f.outlines.end()) return it->second;
  std::string ops;
  // Loaded unscaled and unhinted, in font units. k = 1/unitsPerEm turns them into per-em
  // coordinates, and the caller scales by the run's size.
  if (FT_Load_Glyph(f.face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ==
          0 &&
      f.face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && f.face->glyph->outline.n_points > 0) {
    OutlineWalk walk{&ops, 1 / f.unitsPerEm};
    FT_Outline_Funcs funcs{};
    funcs.move_to = [](const FT_Vector* to, void* u) {
      auto& w = *static_cast<OutlineWalk*>(u);
      // A new contour closes the previous one; the last contour is closed after the walk.
      if (w.open) *w.ops += "h\n";
      w.open = true;
      w.x = to->x, w.y = to->y;
      number(*w.ops, to->x * w.k);
      *w.ops += ' ';
      number(*w.ops, to->y * w.k);
      *w.ops += " m\n";
      return 0;
    };
    funcs.line_to = [](const FT_Vector* to, void* u) {
      auto& w = *static_cast<OutlineWalk*>(u);
      w.x = to->x, w.y = to->y;
      number(*w.ops, to->x * w.k);
      *w.ops += ' ';
      number(*w.ops, to->y * w.k);
      *w.ops += " l\n";
      return 0;
    };
    funcs.conic_to = [](const FT_Vector* c, const FT_Vector* to, void* u) {
      auto& w = *static_cast<OutlineWalk*>(u);
      // The quadratic as the cubic that draws it.
      walkPoint(w, w.x + 2.0 / 3 * (c->x - w.x), w.y + 2.0 / 3 * (c->y - w.y));
      walkPoint(w, to->x + 2.0 / 3 * (c->x - to->x), to->y + 2.0 / 3 * (c->y - to->y));
      walkPoint(w, to->x, to->y);
      *w.ops += "c\n";
      w.x = to->x, w.y = to->y;
      return 0;
    };
    funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* u) {
      auto& w = *static_cast<OutlineWalk*>(u);
      walkPoint(w, c1->x, c1->y);
      walkPoint(w, c2->x, c2->y);
      walkPoint(w, to->x, to->y);
      *w.ops += "c\n";
      w.x = to->x, w.y = to->y;
      return 0;
    };
    // If the walk fails, the whole outline is dropped, and the glyph counts as drawing nothing.
    if (FT_Outline_Decompose(&f.face->glyph->outline, &funcs, &walk) != 0) ops.clear();
    if (!ops.empty()) {
      ops += "h\n";
      ops += (f.face->glyph->outline.flags & FT_OUTLINE_EVEN_ODD_FILL) ? "f*\n" : "f\n";
    }
  }
  return f.outlines.emplace(glyph, std::move(ops)).first->second;
}

// --- Drawing --------------------------------------------------------------------------

struct Color {
  // Light values from 0 to 1; only v[0] counts when gray is set.
  bool gray = true;
  double v[3] = {0, 0, 0};
  // Exact comparison, used to skip repeating a colour operator that changes nothing.
  bool operator==(const Color& o) const {
    return gray == o.gray && v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2];
  }
};

// Ink to light, as the PNG shows it: gray 1.0 is black.
bool colorOf(const AIColor& c, Color& out) {
  // Inputs outside 0 to 1 are clamped.
  auto clamp = [](double v) { return std::min(1.0, std::max(0.0, v)); };
  if (c.kind == kGrayColor) {
    // Ink 0.25 becomes light 0.75.
    out = {true, {1 - clamp(c.c.g.gray), 0, 0}};
    return true;
  }
  if (c.kind == kFourColor) {
    // Each channel is (1 - ink) × (1 - black): cyan 0.5 with black 0.2 gives red 0.4.
    double k = clamp(c.c.f.black);
    out = {false,
           {(1 - clamp(c.c.f.cyan)) * (1 - k), (1 - clamp(c.c.f.magenta)) * (1 - k),
            (1 - clamp(c.c.f.yellow)) * (1 - k)}};
    return true;
  }
  // Any other kind of colour gives false, and the caller keeps the colour already set.
  return false;
}

struct UsedGlyph {
  // Per em; writeFont multiplies it by 1000 for the W array.
  double advance;
  // The UTF-16 unit written to ToUnicode; 0 means none.
  char16_t unit;
};

// A font the PDF refers to, with the glyphs its text used.
struct PdfFont {
  FontFile* file;
  const host::text::FontFace* face;
  // Keyed by glyph number in the original face, so the keys come out ascending. The first use of a
  // glyph fixes its entry.
  std::map<unsigned, UsedGlyph> glyphs;
};

// Walks the page as the PNG paints it (layers bottom up, each parent's
// children back to front) and writes the drawing into `out`, handing it to
// `drain` a piece at a time.
template <class Drain>
class Content {
 public:
  Content(const Document& doc, bool pdf, const Frame& frame, Drain& drain)
      : doc_(doc), pdf_(pdf), dx_(frame.dx), dy_(frame.dy), drain_(drain) {
    // Holds one piece plus room for the object that crosses the limit.
    out_.reserve(kPiece + 4096);
  }

  void page() {
    forEachPainted(doc_, [this](const Art& a) { art(a); });
    // Flushes whatever remains after the last object; out_ is then ready for reuse.
    drain_(out_);
    out_.clear();
  }

  // Read by writePdf after page(). Index i is the resource /F(i+1).
  std::vector<PdfFont>& fonts() { return fonts_; }

 private:
  // Checked only after a whole object, so a piece can run past this size.
  static constexpr size_t kPiece = 256 * 1024;

  void art(const Art& a) {
    switch (a.kind) {
      case ArtKind::Group:
      case ArtKind::LayerRoot:
        break;
      case ArtKind::Path:
        // A path without anchors draws nothing.
        if (a.segments.empty()) break;
        outline(a);
        paint(a.style);
        break;
      case ArtKind::CompoundPath: {
        bool any = false;
        // Members are outlined from last to first and painted once, in the first member's style,
        // so their outlines combine as one.
        for (const Art* c = a.last; c; c = c->prev)
          if (!c->segments.empty()) {
            outline(*c);
            any = true;
          }
        // With outlines down but no first member to give a style, the path is ended without
        // painting.
        if (any && a.first)
          paint(a.first->style);
        else if (any)
          out_ += pdf_ ? "n\n" : "newpath\n";
        break;
      }
      case ArtKind::TextFrame:
        text(a);
        break;
    }
    // Drained after each object once the piece is full.
    if (out_.size() >= kPiece) {
      drain_(out_);
      out_.clear();
    }
  }

  // Shifts by the frame's offset; each number is followed by a space.
  void point(double h, double v) {
    number(out_, h - dx_);
    out_ += ' ';
    number(out_, v - dy_);
    out_ += ' ';
  }

  // Needs at least one segment; both callers skip empty ones.
  void outline(const Art& a) {
    const auto& s = a.segments;
    const size_t n = s.size();
    point(s[0].p.h, s[0].p.v);
    out_ += "m\n";
    auto straight = [](const AIPathSegment& from, const AIPathSegment& to) {
      return from.out.h == from.p.h && from.out.v == from.p.v && to.in.h == to.p.h &&
             to.in.v == to.p.v;
    };
    auto segment = [&](const AIPathSegment& from, const AIPathSegment& to, bool closing) {
      // A segment is straight when both of its handles lie on their anchors, and then l is enough.
      if (straight(from, to)) {
        if (closing) return;  // the close draws it
        point(to.p.h, to.p.v);
        out_ += "l\n";
        return;
      }
      point(from.out.h, from.out.v);
      point(to.in.h, to.in.v);
      point(to.p.h, to.p.v);
      out_ += "c\n";
    };
    for (size_t i = 1; i < n; ++i) segment(s[i - 1], s[i], false);
    if (a.closed) {
      // A curved closing segment is drawn back to the first anchor, then h closes the path.
      if (n > 1) segment(s[n - 1], s[0], true);
      out_ += "h\n";
    }
  }

  void setColor(const Color& c, bool stroke) {
    // PDF keeps separate fill (g, rg) and stroke (G, RG) colours. PostScript has one current
    // colour, so strokes share the fill's tracking.
    Color& last = pdf_ && stroke ? lastStroke_ : lastFill_;
    bool& known = pdf_ && stroke ? strokeKnown_ : fillKnown_;
    if (known && last == c) return;
    known = true;
    last = c;
    if (c.gray) {
      number(out_, c.v[0]);
      out_ += pdf_ ? (stroke ? " G\n" : " g\n") : " setgray\n";
    } else {
      numbers(out_, {c.v[0], c.v[1]});
      number(out_, c.v[2]);
      out_ += pdf_ ? (stroke ? " RG\n" : " rg\n") : " setrgbcolor\n";
    }
  }

  void setWidth(double w) {
    // Skipped when the width has not changed since the last one written.
    if (widthKnown_ && lastWidth_ == w) return;
    widthKnown_ = true;
    lastWidth_ = w;
    number(out_, w);
    out_ += pdf_ ? " w\n" : " setlinewidth\n";
  }

  void paint(const AIPathStyle& st) {
    bool fill = st.fillPaint && st.fill.color.kind != kNoneColor;
    // Stroked only with a paint flag, a colour kind other than none, and a width above 0.
    bool stroke = st.strokePaint && st.stroke.color.kind != kNoneColor && st.stroke.width > 0;
    Color fc, sc;
    // A colour of no kind the host knows leaves the colour before it.
    if (fill && colorOf(st.fill.color, fc)) setColor(fc, false);
    if (pdf_) {
      if (stroke) {
        if (colorOf(st.stroke.color, sc)) setColor(sc, true);
        setWidth(st.stroke.width);
      }
      // B and B* fill and then stroke in one operator; n ends the path without painting it.
      out_ += fill && stroke ? (st.evenodd ? "B*\n" : "B\n")
              : fill         ? (st.evenodd ? "f*\n" : "f\n")
              : stroke       ? "S\n"
                             : "n\n";
      return;
    }
    // Filling consumes the current path in PostScript, so gsave and grestore keep the outline for
    // the stroke.
    if (fill && stroke) out_ += "gsave\n";
    if (fill) out_ += st.evenodd ? "eofill\n" : "fill\n";
    if (fill && stroke) out_ += "grestore\n";
    if (stroke) {
      // Set as a fill colour because PostScript has one current colour; this keeps lastFill_ true
      // to what the file holds.
      if (colorOf(st.stroke.color, sc)) setColor(sc, false);
      setWidth(st.stroke.width);
      out_ += "stroke\n";
    }
    if (!fill && !stroke) out_ += "newpath\n";
  }

  // The PDF font of a face, its resource named /F<index+1>.
  size_t pdfFont(const host::text::FontFace* face, FontFile& file) {
    for (size_t i = 0; i < fonts_.size(); ++i)
      if (fonts_[i].file == &file) return i;
    fonts_.push_back({&file, face, {}});
    return fonts_.size() - 1;
  }

  void text(const Art& a) {
    host::text::layoutPointText(*a.text->story, host::doc::textOrigin(doc_, a), layout_);
    // Text is always drawn in Color{}, gray 0 as setgray and g take it.
    setColor(Color{}, false);
    for (const auto& run : layout_.runs) {
      if (run.glyphs.empty() || !run.face) continue;
      FontFile& file = fileOf(run.face);
      if (pdf_ && file.program != Program::Outlines) {
        PdfFont& font = fonts_[pdfFont(run.face, file)];
        out_ += "BT\n/F";
        // The resource name is the index + 1, matching the /F names writePdf gives.
        out_ += std::to_string(&font - fonts_.data() + 1);
        out_ += ' ';
        number(out_, run.size);
        out_ += " Tf\n";
        for (const auto& g : run.glyphs) {
          // Recorded for the W widths and for ToUnicode; a glyph's first use fixes its unit.
          font.glyphs.try_emplace(g.glyphIndex,
                                  UsedGlyph{run.face->glyphMetrics(g.glyphIndex).advance, g.unit});
          // Each glyph sets its own text matrix at its laid-out position, so nothing depends on
          // the font's advances.
          out_ += "1 0 0 1 ";
          point(g.x, g.y);
          char hex[8];
          // The glyph number as a two-byte code under Identity-H, masked to 16 bits.
          std::snprintf(hex, sizeof hex, "<%04X>", g.glyphIndex & 0xFFFF);
          out_ += "Tm ";
          out_ += hex;
          out_ += " Tj\n";
        }
        out_ += "ET\n";
        continue;
      }
      for (const auto& g : run.glyphs) {
        const std::string& ops = glyphOutline(file, g.glyphIndex);
        if (ops.empty()) continue;
        if (pdf_) {
          out_ += "q ";
          // cm scales the per-em outline by the run's size and moves it to the glyph's origin; q
          // and Q undo that afterwards.
          numbers(out_, {run.size, 0, 0, run.size});
          point(g.x, g.y);
          out_ += "cm\n";
          out_ += ops;
          out_ += "Q\n";
          continue;
        }
        // EPS: each glyph once as a procedure, then a call per use.
        std::string name =
            "/g" + std::to_string(fontIndex(file)) + "_" + std::to_string(g.glyphIndex);
        // The first use writes the definition. The procedure takes x y size: 3 1 roll gives size x
        // y, translate uses x y, and dup scale scales by size.
        if (defined_.insert(name).second) {
          out_ += name;
          out_ += " {gsave 3 1 roll translate dup scale newpath\n";
          out_ += ops;
          out_ += "grestore} bind def\n";
        }
        point(g.x, g.y);
        number(out_, run.size);
        out_ += ' ';
        // Appending from position 1 drops the slash, so this calls the procedure.
        out_.append(name, 1);
        out_ += '\n';
      }
    }
  }

  // Pages use a font or two: a short list spares a lookup by file name per
  // text.
  FontFile& fileOf(const host::text::FontFace* face) {
    // Searched linearly: first by face pointer here, then by path in fontFile.
    for (const auto& [f, file] : files_)
      if (f == face) return *file;
    files_.emplace_back(face, &fontFile(*face));
    return *files_.back().second;
  }

  size_t fontIndex(FontFile& file) {
    // Position within this page's EPS fonts; it names the glyph procedures.
    auto it = std::find(epsFonts_.begin(), epsFonts_.end(), &file);
    if (it != epsFonts_.end()) return static_cast<size_t>(it - epsFonts_.begin());
    epsFonts_.push_back(&file);
    return epsFonts_.size() - 1;
  }

  const Document& doc_;
  bool pdf_;
  double dx_, dy_;
  Drain& drain_;
  std::string out_;
  host::text::TextLayout layout_;
  Color lastFill_, lastStroke_;
  bool fillKnown_ = false, strokeKnown_ = false, widthKnown_ = false;
  double lastWidth_ = 0;
  std::vector<PdfFont> fonts_;
  std::vector<FontFile*> epsFonts_;
  // Names of glyph procedures already defined in this file.
  std::set<std::string> defined_;
  std::vector<std::pair<const host::text::FontFace*, FontFile*>> files_;
};

// The PDF file as it is written: object offsets and the byte count.
class PdfFile {
 public:
  explicit PdfFile(std::FILE* out) : out_(out) {}

  // Counts every byte, Deflater's output included, so the xref offsets come out right.
  void put(std::string_view s) {
    if (!s.empty() && std::fwrite(s.data(), 1, s.size(), out_) != s.size()) writeFailed();
    offset_ += s.size();
  }
  // Starts object `n` (numbers are given in order of need; offsets kept by number).
  void begin(size_t n) {
    // Numbers skipped in between keep offset 0.
    if (offsets_.size() <= n) offsets_.resize(n + 1, 0);
    offsets_[n] = offset_;
    put(std::to_string(n) + " 0 obj\n");
  }
  void object(size_t n, std::string_view body) {
    begin(n);
    put(body);
    put("\nendobj\n");
  }
  void stream(size_t n, std::string dict, std::string_view data) {
    begin(n);
    put("<<" + dict + "/Length " + std::to_string(data.size()) + ">>\nstream\n");
    put(data);
    put("\nendstream\nendobj\n");
  }
  size_t offset() const { return offset_; }
  void finish(size_t root) {
    size_t xref = offset_;
    // Entry 0 is the free list's head. Each entry is 20 bytes: a 10-digit offset, the 5-digit
    // generation, n, and a line end.
    std::string x = "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
    char line[24];
    for (size_t i = 1; i < offsets_.size(); ++i) {
      std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets_[i]);
      x += line;
    }
    x += "trailer\n<</Size " + std::to_string(offsets_.size()) + "/Root " + std::to_string(root) +
         " 0 R>>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    put(x);
  }

 private:
  std::FILE* out_;
  size_t offset_ = 0;
  std::vector<size_t> offsets_;
};

std::string ref(size_t n) { return std::to_string(n) + " 0 R"; }

// Six capital letters naming a subset, as PDF fonts tag theirs.
std::string subsetTag(const std::vector<unsigned>& glyphs) {
  // Hashes the glyph numbers by folding each one in with xor and a multiply, so one set of glyphs
  // gives one tag in every file.
  uint32_t h = 2166136261u;
  for (unsigned g : glyphs) h = (h ^ g) * 16777619u;
  std::string tag;
  // Six base-26 digits of the hash, written as letters.
  for (int i = 0; i < 6; ++i, h /= 26) tag += static_cast<char>('A' + h % 26);
  return tag + "+";
}

std::string toUnicode(const std::map<unsigned, UsedGlyph>& glyphs) {
  std::vector<std::pair<unsigned, char16_t>> map;
  for (const auto& [g, u] : glyphs)
    if (u.unit && (u.unit < 0xD800 || u.unit > 0xDFFF) && g <= 0xFFFF) map.emplace_back(g, u.unit);
  std::string s =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  char line[32];
  // bfchar blocks hold at most 100 entries each.
  for (size_t i = 0; i < map.size(); i += 100) {
    size_t n = std::min<size_t>(100, map.size() - i);
    s += std::to_string(n) + " beginbfchar\n";
    for (size_t k = i; k < i + n; ++k) {
      std::snprintf(line, sizeof line, "<%04X> <%04X>\n", map[k].first,
                    static_cast<unsigned>(map[k].second));
      s += line;
    }
    s += "endbfchar\n";
  }
  return s + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// A face's font objects, from object number `n` on: Type0, CID font,
// descriptor, font program, ToUnicode and, for TrueType, the CID map.
// Returns the next free object number.
size_t writeFont(PdfFile& pdf, size_t n, PdfFont& font) {
  FontFile& f = *font.file;
  std::vector<unsigned> used;
  // Ascending, because the map's keys are; the same set of glyphs always gives the same key and
  // tag.
  for (const auto& [g, u] : font.glyphs) used.push_back(g);
  const bool cff = f.program == Program::Cff;
  std::string name = f.name;
  const FontFile::Subset* subset = nullptr;
  if (cff) {
    // A CFF is embedded whole, compressed once per process, and so its name carries no subset tag.
    if (f.cff.empty()) f.cff = deflated(f.bytes(*f.table("CFF ")));
  } else {
    auto it = f.subsets.find(used);
    if (it == f.subsets.end()) {
      // The cache is cleared once it holds more than 64 subsets.
      if (f.subsets.size() > 64) f.subsets.clear();  // bounded: many files, many texts
      std::string map;
      std::string sub = trueTypeSubset(f, used, map);
      it =
          f.subsets.emplace(used, FontFile::Subset{deflated(sub), sub.size(), deflated(map)}).first;
    }
    subset = &it->second;
    name = subsetTag(used) + f.name;
  }
  // Each glyph gets its own width in thousandths of an em: glyph 36 with advance 0.6 gives "36
  // [600]".
  std::string w = "[";
  for (const auto& [g, u] : font.glyphs) {
    w += std::to_string(g) + " [";
    number(w, u.advance * 1000);
    w += "] ";
  }
  w += "]";
  // Objects run from n to n+5: Type0, CID font, descriptor, program, ToUnicode and, for TrueType,
  // the CID map.
  pdf.object(n, "<</Type/Font/Subtype/Type0/BaseFont/" + name +
                    "/Encoding/Identity-H/DescendantFonts[" + ref(n + 1) + "]/ToUnicode " +
                    ref(n + 4) + ">>");
  pdf.object(n + 1, std::string("<</Type/Font/Subtype/") + (cff ? "CIDFontType0" : "CIDFontType2") +
                        "/BaseFont/" + name +
                        "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                        "/FontDescriptor " +
                        ref(n + 2) + "/DW 1000/W " + w +
                        (cff ? std::string() : "/CIDToGIDMap " + ref(n + 5)) + ">>");
  std::string d = "<</Type/FontDescriptor/FontName/" + name + "/Flags 4/FontBBox[";
  numbers(d, {f.bbox[0], f.bbox[1], f.bbox[2]});
  number(d, f.bbox[3]);
  d += "]/ItalicAngle 0/Ascent ";
  number(d, font.face->ascent * 1000);
  d += "/Descent ";
  number(d, -font.face->descent * 1000);
  d += "/CapHeight ";
  number(d, font.face->ascent * 1000);
  d += std::string("/StemV 80/") + (cff ? "FontFile3 " : "FontFile2 ") + ref(n + 3) + ">>";
  pdf.object(n + 2, d);
  if (cff) {
    pdf.stream(n + 3, "/Subtype/CIDFontType0C/Filter/FlateDecode", f.cff);
  } else {
    pdf.stream(n + 3, "/Filter/FlateDecode/Length1 " + std::to_string(subset->length),
               subset->font);
  }
  // ToUnicode is written without a filter.
  pdf.stream(n + 4, "", toUnicode(font.glyphs));
  if (cff) return n + 5;
  // The map was compressed together with the subset, so its Filter is FlateDecode.
  pdf.stream(n + 5, "/Filter/FlateDecode", subset->cidToGid);
  return n + 6;
}

// The content stream, compressed as it is made.
struct Deflater {
  // Compresses the page's pieces straight into the file.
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
  // Repeats while the output buffer fills up, and when finishing, until zlib reports the end of
  // the stream.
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
      // Every output chunk goes to the file as soon as zlib makes it.
      pdf.put(std::string_view(buf.data(), n));
      total += n;
    } while (z.avail_out == 0 || (flush == Z_FINISH && r != Z_STREAM_END));
  }
  void operator()(std::string_view s) {
    // Empty pieces are skipped.
    if (!s.empty()) run(s, Z_NO_FLUSH);
  }
};

struct FileDrain {
  std::FILE* out;
  void operator()(std::string_view s) {
    // EPS pieces are written uncompressed, just as they come.
    if (!s.empty() && std::fwrite(s.data(), 1, s.size(), out) != s.size()) writeFailed();
  }
};

std::mutex& writerLock() {
  // The font caches are the process's; documents may be written from threads.
  static std::mutex m;
  // Shared by writePdf and writeEps.
  return m;
}

}  // namespace

// Object numbers are fixed: 1 catalog, 2 pages, 3 page, 4 content, 5 its length, 6 resources, and
// fonts from 7 on.
void writePdf(const Document& doc, std::FILE* out, const Frame& frame) {
  std::lock_guard<std::mutex> lock(writerLock());
  PdfFile pdf(out);
  pdf.put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  std::string box;
  numbers(box, {frame.left, frame.bottom, frame.right});
  number(box, frame.top);
  pdf.object(1, "<</Type/Catalog/Pages 2 0 R>>");
  pdf.object(2, "<</Type/Pages/Kids[3 0 R]/Count 1>>");
  pdf.object(3, "<</Type/Page/Parent 2 0 R/MediaBox[" + box + "]/Resources " + ref(6) +
                    "/Contents " + ref(4) + ">>");
  pdf.begin(4);
  // The length is known only after compression, so it points to object 5.
  pdf.put("<</Length " + ref(5) + "/Filter/FlateDecode>>\nstream\n");
  Deflater deflater(pdf);
  Content<Deflater> content(doc, true, frame, deflater);
  content.page();
  // Finishing with empty input flushes what zlib still holds.
  deflater.run({}, Z_FINISH);
  pdf.put("\nendstream\nendobj\n");
  // The compressed byte count, which is the content stream's length.
  pdf.object(5, std::to_string(deflater.total));
  std::string fonts;
  size_t next = 7;
  // Each font takes 5 numbers (CFF) or 6 (TrueType): a CFF font and then a TrueType font take 7–11
  // and 12–17.
  for (size_t i = 0; i < content.fonts().size(); ++i) {
    fonts += "/F" + std::to_string(i + 1) + " " + ref(next);
    next = writeFont(pdf, next, content.fonts()[i]);
  }
  // Written after the fonts so their numbers are known.
  pdf.object(6, "<</Font<<" + fonts + ">>>>");
  // The catalog is object 1, so it is the trailer's root.
  pdf.finish(1);
}

void writeEps(const Document& doc, std::FILE* out, const Frame& frame) {
  std::lock_guard<std::mutex> lock(writerLock());
  FileDrain drain{out};
  std::string head = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: ";
  // The integer box is rounded outward so it holds the whole frame; HiResBoundingBox keeps the
  // exact values.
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
  // Sets a known graphics state before the page draws.
  head += "rectclip\n0 setgray 1 setlinewidth 0 setlinejoin 0 setlinecap 10 setmiterlimit\n";
  drain(head);
  Content<FileDrain> content(doc, false, frame, drain);
  content.page();
  // Undoes the gsave and the dictionary begun in the header.
  drain("grestore\nend\nshowpage\n%%Trailer\n%%EOF\n");
}

}  // namespace host::render
