#include "FontPrograms.h"

#include <ft2build.h>
#include <hb-subset.h>
#include <hb.h>
#include FT_FREETYPE_H
#include FT_CID_H
#include FT_FONT_FORMATS_H
#include FT_OUTLINE_H

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "../loader/Guard.h"
#include "Deflate.h"
#include "Numbers.h"

namespace host::render {

namespace {

FT_Library freetype() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l)) throw HostError(kHostNoSuchFontErr, "FreeType cannot start");
    return l;
  }();
  return lib;
}

template <class T, void (*Destroy)(T*)>
struct Hb {
  T* p;
  explicit Hb(T* q) : p(q) {}
  ~Hb() { Destroy(p); }
  Hb(const Hb&) = delete;
  Hb& operator=(const Hb&) = delete;
};

struct OutlineWalk {
  std::string* ops;
  double k;  // font units to em
  double x = 0, y = 0;
  bool open = false;
};

void walkPoint(OutlineWalk& w, double x, double y) {
  number(*w.ops, x * w.k);
  *w.ops += ' ';
  number(*w.ops, y * w.k);
  *w.ops += ' ';
}

// Tables a PDF reader has no use for in an embedded font: layout, vertical
// metrics, names and character maps (the page's text picks glyphs by number).
constexpr const char* kDroppedTables[] = {
    "GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "kern", "vhea", "vmtx", "VORG", "name", "OS/2",
    "post", "cmap", "gasp", "hdmx", "LTSH", "VDMX", "DSIG", "morx", "mort", "feat", "meta"};

}  // namespace

struct FontProgram::Handles {
  // The file mapped, not copied: a CJK font is megabytes, of which a page of
  // barcodes reads a few glyphs (FreeType maps the files it opens itself so).
  const char* bytes = nullptr;
  size_t size = 0;
  FT_Face face = nullptr;
  hb_blob_t* blob = nullptr;
  hb_face_t* hb = nullptr;
  ~Handles() {
    if (face) FT_Done_Face(face);
    hb_face_destroy(hb);
    hb_blob_destroy(blob);
    if (bytes) munmap(const_cast<char*>(bytes), size);
  }
};

FontProgram::~FontProgram() = default;

FontProgram& FontProgram::of(const host::text::FontFace& face) {
  // The files are the process's, kept for every document it writes.
  static std::map<std::pair<std::string, int>, std::unique_ptr<FontProgram>> files;
  auto key = std::make_pair(face.file.string(), face.faceIndex);
  auto it = files.find(key);
  if (it != files.end()) return *it->second;
  std::unique_ptr<FontProgram> f(new FontProgram);
  f->load(face);
  return *files.emplace(key, std::move(f)).first->second;
}

void FontProgram::load(const host::text::FontFace& face) {
  const std::string file = face.file.string();
  handles_ = std::make_unique<Handles>();
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    throw HostError(kHostNoSuchFontErr, "cannot read the font file " + file);
  }
  if (st.st_size > 0) {
    void* at = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (at != MAP_FAILED) {
      handles_->bytes = static_cast<const char*>(at);
      handles_->size = static_cast<size_t>(st.st_size);
    }
  }
  ::close(fd);
  if (st.st_size > 0 && !handles_->bytes)
    throw HostError(kHostNoSuchFontErr, "cannot read the font file " + file);
  if (FT_New_Memory_Face(freetype(), reinterpret_cast<const FT_Byte*>(handles_->bytes),
                         static_cast<FT_Long>(handles_->size), face.faceIndex, &handles_->face) ||
      !FT_IS_SCALABLE(handles_->face) || handles_->face->units_per_EM == 0)
    // A face that opened but cannot serve is closed with the handles.
    throw HostError(kHostNoSuchFontErr, "cannot load the font file " + file);
  FT_Face ft = handles_->face;
  unitsPerEm_ = ft->units_per_EM;
  const double k = 1000 / unitsPerEm_;
  bbox_ = {ft->bbox.xMin * k, ft->bbox.yMin * k, ft->bbox.xMax * k, ft->bbox.yMax * k};
  const char* ps = FT_Get_Postscript_Name(ft);
  for (const char* c = ps ? ps : "Font"; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c)) || *c == '-' || *c == '_') name_ += *c;
  if (name_.empty()) name_ = "Font";
  const char* format = FT_Get_Font_Format(ft);
  FT_Bool cidKeyed = 0;
  // A CFF keyed by CIDs would need a map from the page's glyph numbers that
  // the PDF cannot give such a program; its text is drawn as outlines.
  if (FT_IS_SFNT(ft) && format && std::strcmp(format, "CFF") == 0 &&
      FT_Get_CID_Is_Internally_CID_Keyed(ft, &cidKeyed) == 0 && !cidKeyed)
    kind_ = Kind::Cff;
  else if (FT_IS_SFNT(ft) && format && std::strcmp(format, "TrueType") == 0)
    kind_ = Kind::TrueType;
  if (kind_ != Kind::Outlines) {
    handles_->blob = hb_blob_create(handles_->bytes, static_cast<unsigned>(handles_->size),
                                    HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    handles_->hb = hb_face_create(handles_->blob, static_cast<unsigned>(face.faceIndex));
  }
}

const std::string& FontProgram::outline(unsigned glyph) {
  auto it = outlines_.find(glyph);
  if (it != outlines_.end()) return it->second;
  FT_Face face = handles_->face;
  std::string ops;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
      face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_points > 0) {
    OutlineWalk walk{&ops, 1 / unitsPerEm_};
    FT_Outline_Funcs funcs{};
    funcs.move_to = [](const FT_Vector* to, void* u) {
      auto& w = *static_cast<OutlineWalk*>(u);
      if (w.open) *w.ops += "h\n";
      w.open = true;
      w.x = to->x, w.y = to->y;
      walkPoint(w, to->x, to->y);
      *w.ops += "m\n";
      return 0;
    };
    funcs.line_to = [](const FT_Vector* to, void* u) {
      auto& w = *static_cast<OutlineWalk*>(u);
      w.x = to->x, w.y = to->y;
      walkPoint(w, to->x, to->y);
      *w.ops += "l\n";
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
    if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &walk) != 0) ops.clear();
    if (!ops.empty()) {
      ops += "h\n";
      ops += (face->glyph->outline.flags & FT_OUTLINE_EVEN_ODD_FILL) ? "f*\n" : "f\n";
    }
  }
  return outlines_.emplace(glyph, std::move(ops)).first->second;
}

std::shared_ptr<const FontProgram::Subset> FontProgram::subset(
    const std::vector<unsigned>& glyphs) {
  auto failed = [&] { return HostError(kHostNoSuchFontErr, "cannot cut down the font " + name_); };
  if (!handles_->hb) throw failed();
  // A small font (an OCR font's hundred-odd glyphs) is cut down to whole
  // runs of glyphs: its digits stand side by side, so the files of a run of
  // barcodes, each showing some of the ten, share one program, made and
  // compressed once, at the price of a few glyphs more. A large font (CJK)
  // keeps exactly the glyphs asked for: its runs would weigh more than that.
  constexpr unsigned kRun = 16, kSmallFont = 256;
  const unsigned count = hb_face_get_glyph_count(handles_->hb);
  std::vector<unsigned> kept;
  for (unsigned g : glyphs) {
    if (count > kSmallFont || g >= count) {
      kept.push_back(g);  // one beyond the font is left for harfbuzz to refuse
      continue;
    }
    const unsigned first = g / kRun * kRun;
    for (unsigned k = first; k < first + kRun && k < count; ++k) kept.push_back(k);
  }
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  auto it = cuts_.find(kept);
  if (it == cuts_.end()) {
    Hb<hb_subset_input_t, hb_subset_input_destroy> input(hb_subset_input_create_or_fail());
    if (!input.p) throw failed();
    hb_set_t* keep = hb_subset_input_glyph_set(input.p);
    for (unsigned g : kept) hb_set_add(keep, g);
    hb_set_t* drop = hb_subset_input_set(input.p, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* tag : kDroppedTables) hb_set_add(drop, hb_tag_from_string(tag, 4));
    // Hints fit glyphs to a screen's pixels, which a page meant for print
    // does without; in a small TrueType subset they are a third of its bytes.
    hb_subset_input_set_flags(input.p, HB_SUBSET_FLAGS_NO_HINTING);
    Hb<hb_subset_plan_t, hb_subset_plan_destroy> plan(
        hb_subset_plan_create_or_fail(handles_->hb, input.p));
    if (!plan.p) throw failed();
    Hb<hb_face_t, hb_face_destroy> cut(hb_subset_plan_execute_or_fail(plan.p));
    if (!cut.p) throw failed();
    auto made = std::make_shared<Subset>();
    const hb_map_t* renumbered = hb_subset_plan_old_to_new_glyph_mapping(plan.p);
    for (unsigned g : kept) {
      hb_codepoint_t to = hb_map_get(renumbered, g);
      made->gidOf[g] = to == HB_MAP_VALUE_INVALID ? 0 : to;
    }
    Hb<hb_blob_t, hb_blob_destroy> program(
        kind_ == Kind::Cff ? hb_face_reference_table(cut.p, HB_TAG('C', 'F', 'F', ' '))
                           : hb_face_reference_blob(cut.p));
    unsigned size = 0;
    const char* bytes = hb_blob_get_data(program.p, &size);
    if (!bytes || size == 0) throw failed();
    made->length = size;
    made->program = deflated(bytes, size);
    if (cuts_.size() > 64) cuts_.clear();  // bounded: many files, many texts
    it = cuts_.emplace(std::move(kept), std::move(made)).first;
  }
  return it->second;
}

}  // namespace host::render
