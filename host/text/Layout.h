// Fonts and text layout: where each glyph of a point text goes, from the real
// font metrics. The renderer draws these glyphs; art bounds come from them.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ASTypes.h"
#include "Story.h"

namespace host::text {

struct FontFace {
  std::string postScriptName;   // the name the plug-ins ask for ("OCRB-Circle")
  std::filesystem::path file;   // the installed font file
  int faceIndex = 0;
  double ascent = 0, descent = 0;  // per unit of size (descent positive, below the baseline)
};

// The host's font catalogue: PostScript names to installed fonts. "OCRB-Circle"
// is OCR-B and "Osaka" IPAGothic unless configured otherwise; a name not in it
// is not installed (lookups fail).
class FontCatalogue {
 public:
  static FontCatalogue& instance();
  // Null when the name is not in the catalogue or its file is missing.
  const FontFace* find(const std::string& postScriptName);
  void map(const std::string& postScriptName, const std::string& fontconfigPattern);
  void unmap(const std::string& postScriptName);

 private:
  FontCatalogue();
  std::map<std::string, std::string> patterns_;
  std::map<std::string, std::unique_ptr<FontFace>> loaded_;
};

struct PositionedGlyph {
  unsigned glyphIndex;  // in the face
  char16_t unit;        // the UTF-16 unit it shows
  double x, y;          // baseline origin, document points (y up)
};

struct GlyphRun {
  const FontFace* face;
  double size;
  std::vector<PositionedGlyph> glyphs;
};

struct TextLayout {
  std::vector<GlyphRun> runs;
  AIRealRect bounds;  // union of the glyph boxes; the anchor point alone when empty
  bool empty = true;
};

// Lays out a point text anchored at `anchor`: one line per paragraph, each
// aligned on the anchor by its justification, lines `leading` apart going down.
// Throws HostError(kHostNoSuchFontErr) when a font of the story is not installed.
TextLayout layoutPointText(const Story& story, AIRealPoint anchor);

}  // namespace host::text
