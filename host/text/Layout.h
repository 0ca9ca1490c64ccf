// Fonts and text layout: where each glyph of a point text goes, from the real
// font metrics. The renderer draws these glyphs; art bounds come from them.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ASTypes.h"
#include "Story.h"

namespace host::text {

// A glyph's metrics per unit of size (multiply by the size in points), y up.
struct GlyphMetrics {
  double advance = 0;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // ink box relative to the glyph origin
  bool ink = false;                               // false: draws nothing (space, empty .notdef)
};

struct FontFaceData;  // the FreeType face behind a FontFace (Layout.cpp)
class OwnFonts;       // the fonts of the host's own folders (Layout.cpp)

struct FontFace {
  std::string postScriptName;  // the name the plug-ins ask for ("OCRB-Circle")
  std::filesystem::path file;  // the installed font file
  int faceIndex = 0;
  double ascent = 0, descent = 0;  // per unit of size (descent positive, below the baseline)
  std::string family;              // family name of the installed font ("OCR B")
  bool bundled = false;            // from a font folder of the host's: other programs lack it
  std::shared_ptr<FontFaceData> data;

  // The glyph showing a character; 0 (the font's .notdef) when it has none.
  unsigned glyphIndex(char32_t c) const;
  // Unhinted outline metrics, cached per glyph; the reference stays valid
  // as long as the face.
  const GlyphMetrics& glyphMetrics(unsigned glyph) const;
};

// The host's font catalogue: PostScript names to installed fonts. "OCRB-Circle"
// is the OCR font the build makes from OCR-B (family "OCR B", PostScript name
// "QuennetOCRB-Regular": it adds the yen sign and the blanks of the JAN
// family's digit lines) and "Osaka"
// IPAGothic unless configured otherwise; a name not in it
// is not installed (lookups fail). A fontconfig pattern only finds fonts that
// really match it: fontconfig's usual fallback to some other family would
// silently set a barcode's digits in the wrong font.
//
// A pattern naming the PostScript name of one of the host's own fonts (the
// folder beside the plug-ins, where the build also links the system's
// IPAGothic) finds it without fontconfig's configuration.
//
// The environment variable QUENNET_FONTS, read when the catalogue is first
// used, changes the mapping: "Name=fontconfig pattern;Name2=pattern2", an empty
// pattern ("OCRB-Circle=") taking the name out of the catalogue.
class FontCatalogue {
 public:
  static FontCatalogue& instance();
  // Null when the name is not in the catalogue or no installed font matches
  // its pattern.
  const FontFace* find(const std::string& postScriptName);
  void map(const std::string& postScriptName, const std::string& fontconfigPattern);
  void unmap(const std::string& postScriptName);
  // Applies a mapping in the form QUENNET_FONTS takes. Returns a message for
  // each entry it could not understand (and skipped).
  std::vector<std::string> configure(const std::string& spec);
  // The pattern a name maps to; empty when it is not in the catalogue.
  std::string pattern(const std::string& postScriptName) const;
  // Makes the fonts of a folder (the one beside the plug-ins) installed for
  // this process. Until a folder is given, the first lookup takes the build's
  // own. A folder that does not exist is passed over.
  void addFontFolder(const std::filesystem::path& folder);
  // The file fontconfig alone finds for a pattern, the host's font folders
  // added to it, as a name of the catalogue is found when it is not one of
  // the host's own fonts. Reads the system's font configuration.
  std::optional<std::filesystem::path> fileThroughFontconfig(const std::string& fontconfigPattern);
  // Told of each font file a lookup opens, once for each listener (the
  // catalogue outlives the hosts that set one): the host's own fonts as
  // `bundled`, the face found for a name. The host notes them as the run's
  // inputs, which nothing it writes may replace.
  using OpenedListener = std::function<void(const std::filesystem::path&, bool bundled)>;
  void onOpened(OpenedListener listener);

 private:
  FontCatalogue();
  ~FontCatalogue();
  void forget(const std::string& postScriptName);
  void findOwnFolders();
  // Tells the listener what a lookup opened: the files of the host's font
  // folders and the face found, if any.
  void tellOpened(const FontFace* face);
  bool readFontconfig();
  static void giveFontconfig(const std::filesystem::path& folder);
  std::map<std::string, std::string> patterns_;
  std::vector<std::filesystem::path> folders_;
  // A pattern that names one of the fonts of `folders_` by its PostScript
  // name finds it there; the system's font configuration is read (and given
  // the folders) only for the others.
  std::unique_ptr<OwnFonts> own_;
  bool fontconfigRead_ = false;
  std::map<std::string, std::unique_ptr<FontFace>> loaded_;
  // Faces dropped by a change of mapping stay alive: layouts may still point at them.
  std::vector<std::unique_ptr<FontFace>> retired_;
  OpenedListener opened_;
  size_t foldersTold_ = 0;
  std::set<std::filesystem::path> facesTold_;
};

struct PositionedGlyph {
  unsigned glyphIndex;  // in the face
  char16_t unit;        // the UTF-16 unit it shows (the first of a pair)
  char32_t character;   // the whole character it shows
  double x, y;          // baseline origin, document points (y up)
};

struct GlyphRun {
  const FontFace* face;
  double size;
  std::vector<PositionedGlyph> glyphs;
};

struct TextLayout {
  std::vector<GlyphRun> runs;
  // Union of the glyphs' ink boxes (what the text shows, not its advance box:
  // spaces and the .notdef of a missing character add nothing); the anchor
  // point alone when empty.
  AIRealRect bounds;
  bool empty = true;  // no glyph leaves ink: no text, or only spaces and breaks
};

// The path an area or on-path text is set in, as far as placing its first
// line goes.
struct FramePath {
  bool hasSegments = false;
  AIRealRect bounds{};  // the path's bounds, when it has segments
};

// Where a text frame's first line stands, so that every output sets it
// alike. Point text (no `path`): at its anchor. Area and on-path text: one
// font size (the first character's) below the top left of their path's
// bounds; at the origin while the path has no segments.
AIRealPoint textOrigin(const Story& story, AIRealPoint anchor, const FramePath* path);

// Lays out a point text anchored at `anchor`: one line per paragraph, each
// aligned on the anchor by its justification (left: starts at the anchor;
// right: ends there; centre: centred on it; the full-justification values
// align a point text's single line by their last-line rule). The first
// baseline is at the anchor, each further line lower by its leading (the
// largest of its characters: the set leading or 1.2 x size; an empty line
// takes its break's). Each character advances by its glyph's advance plus its
// tracking (1/1000 em); there is no kerning. All runs sit on the baseline
// whatever their style-run alignment.
// Throws HostError(kHostNoSuchFontErr) when a font of the story is not installed.
TextLayout layoutPointText(const Story& story, AIRealPoint anchor);
// The same into `out`, reusing the room its runs already have: for callers
// that lay out text after text.
void layoutPointText(const Story& story, AIRealPoint anchor, TextLayout& out);

}  // namespace host::text
