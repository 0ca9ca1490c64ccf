#include "Layout.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <fontconfig/fcfreetype.h>  // needs both above

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>
#include <set>

#include "../loader/Guard.h"
#include "../loader/PluginFolders.h"
#include "Utf16.h"

// fontconfig (2.14) loses a few hundred bytes once per process while it parses
// its configuration files. Sanitizer runs pick this hook up (it does nothing
// elsewhere) so that they report only leaks of our own.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace host::text {

struct FontFaceData {
  std::shared_ptr<FT_LibraryRec_> library;  // outlives the face
  FT_Face face = nullptr;
  double unitsPerEm = 1000;

  // What FreeType has told about characters and glyphs, in pages of 256 made
  // as they are first needed: a text asks about the same few characters again
  // and again, and looking a page up is far cheaper than asking FreeType or
  // hashing.
  static constexpr unsigned kUnknownGlyph = ~0u;
  struct GlyphPage {
    std::array<GlyphMetrics, 256> metrics;
    std::bitset<256> known;
  };
  std::array<std::unique_ptr<std::array<unsigned, 256>>, 256> glyphOfChar;  // the BMP
  std::vector<std::unique_ptr<GlyphPage>> glyphPages;

  FontFaceData() = default;
  FontFaceData(const FontFaceData&) = delete;
  FontFaceData& operator=(const FontFaceData&) = delete;
  ~FontFaceData() {
    if (face) FT_Done_Face(face);
  }
};

namespace {

// The names the plug-ins ask for, and the installed fonts that stand for them.
const std::pair<const char*, const char*> kDefaultFonts[] = {
    {"OCRB-Circle", "OCR B:postscriptname=QuennetOCRB-Regular"},  // the build's (fonts/)
    // Debian's fonts-ipafont-gothic, linked into fonts/ by the build.
    {"Osaka", "IPAGothic:postscriptname=IPAGothic"},
};

std::shared_ptr<FT_LibraryRec_> freetype() {
  static std::shared_ptr<FT_LibraryRec_> library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType cannot be initialised");
    return std::shared_ptr<FT_LibraryRec_>(lib, FT_Done_FreeType);
  }();
  return library;
}

struct Installed {
  std::filesystem::path file;
  int index = 0;
  std::string family;
};

template <class T, void (*Destroy)(T*)>
struct FcPtr {
  T* p;
  explicit FcPtr(T* q) : p(q) {}
  ~FcPtr() {
    if (p) Destroy(p);
  }
  FcPtr(const FcPtr&) = delete;
  FcPtr& operator=(const FcPtr&) = delete;
};
using Pattern = FcPtr<FcPattern, FcPatternDestroy>;
using FontSet = FcPtr<FcFontSet, FcFontSetDestroy>;
using ObjectSet = FcPtr<FcObjectSet, FcObjectSetDestroy>;

std::string fcString(FcPattern* p, const char* object) {
  FcChar8* s = nullptr;
  if (FcPatternGetString(p, object, 0, &s) != FcResultMatch || !s) return {};
  return reinterpret_cast<const char*>(s);
}

int fcInt(FcPattern* p, const char* object) {
  int i = 0;
  if (FcPatternGetInteger(p, object, 0, &i) != FcResultMatch) return 0;
  return i;
}

// The best installed font among those that match every element of the
// pattern (fontconfig's own matching always returns something, a fallback
// family included, which is exactly what must not happen here). Reads the
// whole font configuration of the system the first time.
std::optional<Installed> resolve(const std::string& spec) {
  if (!FcInit()) return std::nullopt;
  Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(spec.c_str())));
  if (!pattern.p) return std::nullopt;

  ObjectSet objects(FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, nullptr));
  FontSet exact(FcFontList(nullptr, pattern.p, objects.p));
  if (!exact.p || exact.p->nfont == 0) return std::nullopt;
  auto isExact = [&](FcPattern* font) {
    std::string file = fcString(font, FC_FILE);
    int index = fcInt(font, FC_INDEX);
    for (int i = 0; i < exact.p->nfont; ++i)
      if (fcString(exact.p->fonts[i], FC_FILE) == file &&
          fcInt(exact.p->fonts[i], FC_INDEX) == index)
        return true;
    return false;
  };

  Pattern wanted(FcPatternDuplicate(pattern.p));
  if (!wanted.p) return std::nullopt;
  FcConfigSubstitute(nullptr, wanted.p, FcMatchPattern);
  FcDefaultSubstitute(wanted.p);
  FcResult result;
  FontSet sorted(FcFontSort(nullptr, wanted.p, FcFalse, nullptr, &result));
  FcPattern* best = nullptr;
  if (sorted.p)
    for (int i = 0; i < sorted.p->nfont && !best; ++i)
      if (isExact(sorted.p->fonts[i])) best = sorted.p->fonts[i];
  if (!best) best = exact.p->fonts[0];

  Installed out;
  out.file = fcString(best, FC_FILE);
  out.index = fcInt(best, FC_INDEX);
  out.family = fcString(best, FC_FAMILY);
  if (out.file.empty()) return std::nullopt;
  return out;
}

}  // namespace

// The fonts of the host's own folders, described by fontconfig's reading of
// each file alone: no configuration file, cache or system font is read.
class OwnFonts {
 public:
  OwnFonts() : fonts_(FcFontSetCreate()), empty_(FcConfigCreate()) {}
  ~OwnFonts() {
    if (fonts_) FcFontSetDestroy(fonts_);
    if (empty_) FcConfigDestroy(empty_);
  }
  OwnFonts(const OwnFonts&) = delete;
  OwnFonts& operator=(const OwnFonts&) = delete;

  void addFile(const std::filesystem::path& file) { files_.push_back({file, {}}); }

  // The one own font that matches every element of a pattern naming a
  // PostScript name: the build's own fonts, or the system font it links
  // beside them, which is the file fontconfig would find. Anything else (no
  // PostScript name, no own font or several matching) is left to
  // fontconfig.
  std::optional<Installed> find(const std::string& spec) {
    if (!fonts_ || !empty_) return std::nullopt;
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(spec.c_str())));
    FcChar8* postScriptName = nullptr;
    if (!pattern.p ||
        FcPatternGetString(pattern.p, FC_POSTSCRIPT_NAME, 0, &postScriptName) != FcResultMatch)
      return std::nullopt;
    describeFacesNamed(reinterpret_cast<const char*>(postScriptName));
    if (fonts_->nfont == 0) return std::nullopt;
    ObjectSet objects(FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, nullptr));
    FcFontSet* sets[] = {fonts_};
    FontSet matching(FcFontSetList(empty_, sets, 1, pattern.p, objects.p));
    if (!matching.p || matching.p->nfont != 1) return std::nullopt;
    Installed out;
    out.file = fcString(matching.p->fonts[0], FC_FILE);
    out.index = fcInt(matching.p->fonts[0], FC_INDEX);
    out.family = fcString(matching.p->fonts[0], FC_FAMILY);
    if (out.file.empty()) return std::nullopt;
    return out;
  }

 private:
  // fontconfig's description of a face reads its whole character map, which
  // for a large Japanese font costs more than the rest of a start-up: only
  // the faces that may carry the PostScript name asked for are described.
  // Names compare as fontconfig lists them, case aside.
  void describeFacesNamed(const std::string& postScriptName) {
    const auto sameName = [&](const char* name) {
      return !name || std::equal(postScriptName.begin(), postScriptName.end(), name,
                                 name + std::strlen(name), [](char a, char b) {
                                   return std::tolower(static_cast<unsigned char>(a)) ==
                                          std::tolower(static_cast<unsigned char>(b));
                                 });
    };
    for (auto& file : files_) {
      FT_Long count = 1;
      for (FT_Long id = 0; id < count; ++id) {
        if (file.described.count(id)) continue;
        FT_Face face = nullptr;
        if (FT_New_Face(freetype().get(), file.path.c_str(), id, &face)) break;
        count = face->num_faces;
        if (sameName(FT_Get_Postscript_Name(face))) {
          file.described.insert(id);
          FcPattern* font =
              FcFreeTypeQueryFace(face, reinterpret_cast<const FcChar8*>(file.path.c_str()),
                                  static_cast<int>(id), nullptr);
          if (font && !FcFontSetAdd(fonts_, font)) FcPatternDestroy(font);
        }
        FT_Done_Face(face);
      }
    }
  }

  struct File {
    std::filesystem::path path;
    std::set<FT_Long> described;  // the faces already in `fonts_`
  };
  std::vector<File> files_;
  FcFontSet* fonts_;
  FcConfig* empty_;  // lists need a configuration; this one holds nothing
};

namespace {

std::unique_ptr<FontFace> load(const std::string& name, const Installed& font) {
  auto data = std::make_shared<FontFaceData>();
  data->library = freetype();
  if (FT_New_Face(data->library.get(), font.file.c_str(), font.index, &data->face)) {
    data->face = nullptr;
    return nullptr;
  }
  if (!FT_IS_SCALABLE(data->face) || data->face->units_per_EM == 0) return nullptr;
  data->unitsPerEm = data->face->units_per_EM;
  auto face = std::make_unique<FontFace>();
  face->postScriptName = name;
  face->file = font.file;
  face->faceIndex = font.index;
  face->family = font.family;
  face->ascent = data->face->ascender / data->unitsPerEm;
  face->descent = -data->face->descender / data->unitsPerEm;
  face->data = std::move(data);
  return face;
}

}  // namespace

unsigned FontFace::glyphIndex(char32_t c) const {
  if (c >= 0x10000) return FT_Get_Char_Index(data->face, c);
  auto& page = data->glyphOfChar[c >> 8];
  if (!page) {
    page = std::make_unique<std::array<unsigned, 256>>();
    page->fill(FontFaceData::kUnknownGlyph);
  }
  unsigned& glyph = (*page)[c & 0xFF];
  if (glyph == FontFaceData::kUnknownGlyph) glyph = FT_Get_Char_Index(data->face, c);
  return glyph;
}

const GlyphMetrics& FontFace::glyphMetrics(unsigned glyph) const {
  auto& pages = data->glyphPages;
  if (glyph / 256 >= pages.size()) pages.resize(glyph / 256 + 1);
  auto& page = pages[glyph / 256];
  if (!page) page = std::make_unique<FontFaceData::GlyphPage>();
  GlyphMetrics& m = page->metrics[glyph % 256];
  if (page->known[glyph % 256]) return m;
  m = GlyphMetrics{};
  // Font units, unhinted: the layout must not depend on a rendering size.
  if (FT_Load_Glyph(data->face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
    const FT_Glyph_Metrics& g = data->face->glyph->metrics;
    const double em = data->unitsPerEm;
    m.advance = g.horiAdvance / em;
    m.ink = g.width > 0 && g.height > 0;
    if (m.ink) {
      m.xMin = g.horiBearingX / em;
      m.xMax = (g.horiBearingX + g.width) / em;
      m.yMax = g.horiBearingY / em;
      m.yMin = (g.horiBearingY - g.height) / em;
    }
  }
  page->known.set(glyph % 256);
  return m;
}

FontCatalogue& FontCatalogue::instance() {
  static FontCatalogue catalogue;
  return catalogue;
}

FontCatalogue::~FontCatalogue() = default;

FontCatalogue::FontCatalogue() {
  for (const auto& [name, pattern] : kDefaultFonts) patterns_[name] = pattern;
  if (const char* env = std::getenv("QUENNET_FONTS"))
    for (const auto& problem : configure(env)) std::cerr << "QUENNET_FONTS: " << problem << "\n";
}

std::vector<std::string> FontCatalogue::configure(const std::string& spec) {
  std::vector<std::string> problems;
  size_t start = 0;
  while (start <= spec.size()) {
    size_t end = spec.find(';', start);
    if (end == std::string::npos) end = spec.size();
    std::string entry = spec.substr(start, end - start);
    start = end + 1;
    if (entry.find_first_not_of(" \t") == std::string::npos) continue;
    size_t eq = entry.find('=');
    std::string name = eq == std::string::npos ? std::string() : entry.substr(0, eq);
    if (name.empty()) {
      problems.push_back("ignored \"" + entry + "\": expected Name=fontconfig pattern");
      continue;
    }
    std::string pattern = entry.substr(eq + 1);
    if (pattern.empty())
      unmap(name);
    else
      map(name, pattern);
  }
  return problems;
}

void FontCatalogue::addFontFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path at = std::filesystem::weakly_canonical(folder, ec);
  if (ec) at = folder;
  if (!std::filesystem::is_directory(at, ec) ||
      std::find(folders_.begin(), folders_.end(), at) != folders_.end())
    return;
  folders_.push_back(at);
  if (!own_) own_ = std::make_unique<OwnFonts>();
  // A link to a system font counts as the folder's own; one whose font is not
  // installed is passed over, and the name is then looked for as any other.
  for (const auto& e : std::filesystem::directory_iterator(at, ec))
    if (e.is_regular_file(ec)) own_->addFile(e.path());
  if (fontconfigRead_) giveFontconfig(at);
}

void FontCatalogue::giveFontconfig(const std::filesystem::path& folder) {
  // File by file: fontconfig's cache of a folder goes by the folder's time,
  // which a font rebuilt in place leaves as it was.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file(ec))
      FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(e.path().c_str()));
}

bool FontCatalogue::readFontconfig() {
  if (!fontconfigRead_) {
    if (!FcInit()) return false;
    fontconfigRead_ = true;
    for (const auto& folder : folders_) giveFontconfig(folder);
  }
  return true;
}

std::optional<std::filesystem::path> FontCatalogue::fileThroughFontconfig(
    const std::string& fontconfigPattern) {
  findOwnFolders();
  if (!readFontconfig()) return std::nullopt;
  auto installed = resolve(fontconfigPattern);
  if (!installed) return std::nullopt;
  return installed->file;
}

void FontCatalogue::findOwnFolders() {
  // The plug-ins' OCR font stands beside them.
  for (const auto& folder : pluginFolders()) addFontFolder(folder / "fonts");
#ifdef QUENNET_FONT_DIR
  if (folders_.empty()) addFontFolder(QUENNET_FONT_DIR);
#endif
}

const FontFace* FontCatalogue::find(const std::string& postScriptName) {
  if (auto it = loaded_.find(postScriptName); it != loaded_.end()) {
    tellOpened(it->second.get());
    return it->second.get();
  }
  findOwnFolders();
  tellOpened(nullptr);
  auto p = patterns_.find(postScriptName);
  if (p == patterns_.end()) return nullptr;
  // The host's own fonts are found without reading the system's font
  // configuration, which costs a start-up more than everything else.
  std::optional<Installed> installed;
  if (own_) installed = own_->find(p->second);
  if (!installed && readFontconfig()) installed = resolve(p->second);
  if (!installed) return nullptr;
  auto face = load(postScriptName, *installed);
  if (!face) return nullptr;
  std::error_code ec;
  const auto folder = std::filesystem::weakly_canonical(installed->file, ec).parent_path();
  face->bundled = std::find(folders_.begin(), folders_.end(), folder) != folders_.end();
  tellOpened(face.get());
  return loaded_.emplace(postScriptName, std::move(face)).first->second.get();
}

void FontCatalogue::onOpened(OpenedListener listener) {
  opened_ = std::move(listener);
  foldersTold_ = 0;
  facesTold_.clear();
}

// Looking up a name reads every font of the host's folders (to learn their
// PostScript names): the listener hears of all of them.
void FontCatalogue::tellOpened(const FontFace* face) {
  if (!opened_) return;
  for (; foldersTold_ < folders_.size(); ++foldersTold_) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folders_[foldersTold_], ec))
      if (e.is_regular_file(ec)) opened_(e.path(), true);
  }
  if (face && facesTold_.insert(face->file).second) opened_(face->file, face->bundled);
}

void FontCatalogue::forget(const std::string& postScriptName) {
  if (auto it = loaded_.find(postScriptName); it != loaded_.end()) {
    retired_.push_back(std::move(it->second));
    loaded_.erase(it);
  }
}

void FontCatalogue::map(const std::string& postScriptName, const std::string& fontconfigPattern) {
  forget(postScriptName);
  patterns_[postScriptName] = fontconfigPattern;
}

void FontCatalogue::unmap(const std::string& postScriptName) {
  forget(postScriptName);
  patterns_.erase(postScriptName);
}

std::string FontCatalogue::pattern(const std::string& postScriptName) const {
  auto it = patterns_.find(postScriptName);
  return it == patterns_.end() ? std::string() : it->second;
}

namespace {

double leadingOf(const CharFeatures& f) { return f.leading.value_or(1.2 * f.size); }

enum class Align { Left, Right, Center };

Align alignOf(Justification j) {
  switch (j) {
    case Justification::Right:
    case Justification::FullLastLineRight:
      return Align::Right;
    case Justification::Center:
    case Justification::FullLastLineCenter:
      return Align::Center;
    default:
      return Align::Left;
  }
}

}  // namespace

AIRealPoint textOrigin(const Story& story, AIRealPoint anchor, const FramePath* path) {
  if (!path) return anchor;
  if (!path->hasSegments) return {0, 0};
  return {path->bounds.left, static_cast<AIReal>(path->bounds.top - story.featuresAt(0).size)};
}

TextLayout layoutPointText(const Story& story, AIRealPoint anchor) {
  TextLayout out;
  layoutPointText(story, anchor, out);
  return out;
}

void layoutPointText(const Story& story, AIRealPoint anchor, TextLayout& out) {
  FontCatalogue& fonts = FontCatalogue::instance();
  const std::u16string& text = story.text();
  const double ax = anchor.h, ay = anchor.v;

  size_t used = 0;  // runs of `out` filled so far; the others are kept for their room
  out.empty = true;
  double left = std::numeric_limits<double>::infinity(), right = -left, top = -left, bottom = left;
  double baseline = ay;
  bool firstLine = true;

  story.forEachParagraph([&](const Paragraph& para) {
    double leading = 0;
    if (para.begin == para.end)
      leading = leadingOf(story.featuresAt(para.begin));
    else
      story.forEachRun(para.begin, para.end, [&](size_t, size_t, const CharFeatures& f) {
        leading = std::max(leading, leadingOf(f));
      });
    if (!firstLine) baseline -= leading;
    firstLine = false;

    // The line's glyphs at their distance from its start; runs never cross lines.
    const size_t lineRuns = used;
    double pen = 0;
    size_t next = para.begin;  // past the low half of a pair that ended a stretch
    story.forEachRun(para.begin, para.end, [&](size_t begin, size_t end, const CharFeatures& f) {
      const FontFace* face = fonts.find(f.font);
      if (!face) throw HostError(kHostNoSuchFontErr, "font \"" + f.font + "\" is not installed");
      size_t i = std::max(begin, next);
      for (; i < end; ++i) {
        const char16_t unit = text[i];
        // A pair never reaches across the line's end.
        const CodePoint c = codePointAt(text.data(), para.end, i, Unpaired::AsItself);
        const bool pair = c.units == 2;
        unsigned glyph = face->glyphIndex(c.value);
        if (used == lineRuns || out.runs[used - 1].face != face ||
            out.runs[used - 1].size != f.size) {
          if (used == out.runs.size()) out.runs.emplace_back();
          GlyphRun& run = out.runs[used++];
          run.face = face;
          run.size = f.size;
          run.glyphs.clear();
          run.glyphs.reserve(para.end - i);  // at most the rest of the line
        }
        out.runs[used - 1].glyphs.push_back({glyph, unit, c.value, pen, baseline});
        pen += (face->glyphMetrics(glyph).advance + f.tracking / 1000.0) * f.size;
        if (pair) ++i;  // one character, one advance and one tracking
      }
      next = i;
    });

    double start = ax;
    switch (alignOf(para.justification)) {
      case Align::Left:
        break;
      case Align::Right:
        start = ax - pen;
        break;
      case Align::Center:
        start = ax - pen / 2;
        break;
    }

    for (size_t r = lineRuns; r < used; ++r) {
      GlyphRun& run = out.runs[r];
      for (PositionedGlyph& g : run.glyphs) {
        g.x = start + g.x;
        const GlyphMetrics& m = run.face->glyphMetrics(g.glyphIndex);
        if (!m.ink) continue;
        left = std::min(left, g.x + m.xMin * run.size);
        right = std::max(right, g.x + m.xMax * run.size);
        top = std::max(top, baseline + m.yMax * run.size);
        bottom = std::min(bottom, baseline + m.yMin * run.size);
        out.empty = false;
      }
    }
  });
  out.runs.resize(used);

  if (out.empty)
    out.bounds = {anchor.h, anchor.v, anchor.h, anchor.v};
  else
    out.bounds = {static_cast<AIReal>(left), static_cast<AIReal>(top), static_cast<AIReal>(right),
                  static_cast<AIReal>(bottom)};
}

}  // namespace host::text
