// Installed font files as the PDF and EPS writers use them: the program a
// PDF embeds, cut down to the glyphs a page shows, and glyph outlines for
// formats that draw text as paths.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Layout.h"

namespace host::render {

class FontProgram {
 public:
  // How a PDF carries the font: a TrueType program, a CFF program keyed by
  // glyph numbers, or not at all (its text is drawn as outlines).
  enum class Kind { Outlines, Cff, TrueType };

  // What a page's glyphs become in an embedded font.
  // Made once for a set of glyphs and shared by every file that shows them.
  struct Subset {
    std::string program;                 // compressed: a TrueType font or a bare CFF program
    size_t length = 0;                   // before compression
    std::map<unsigned, unsigned> gidOf;  // glyph in the face -> glyph in the subset
    // A glyph's number in the subset (0, the missing glyph, if it has none).
    unsigned gid(unsigned glyph) const {
      auto to = gidOf.find(glyph);
      return to == gidOf.end() ? 0 : to->second;
    }
  };

  // The font file behind a face, read once per process.
  // HostError(kHostNoSuchFontErr) when it cannot be read.
  static FontProgram& of(const host::text::FontFace& face);

  ~FontProgram();
  FontProgram(const FontProgram&) = delete;
  FontProgram& operator=(const FontProgram&) = delete;

  Kind kind() const { return kind_; }
  // The PostScript name, fit for a PDF name.
  const std::string& name() const { return name_; }
  // The glyphs' common box, per 1000 units of em.
  const std::array<double, 4>& bbox() const { return bbox_; }

  // A glyph's outline per em, as path operators PDF and PostScript share
  // (m l c h, then f or f*); empty when it draws nothing. Made once per
  // glyph: the reference lasts as long as the program (the whole process).
  const std::string& outline(unsigned glyph);

  // The program holding `glyphs` (and what composite
  // ones are made of and, in a small font, the glyphs numbered next to
  // them), with every other glyph left out. HostError(kHostNoSuchFontErr)
  // when the font cannot be cut down.
  std::shared_ptr<const Subset> subset(const std::vector<unsigned>& glyphs);

 private:
  struct Handles;
  FontProgram() = default;
  void load(const host::text::FontFace& face);

  Kind kind_ = Kind::Outlines;
  std::string name_;
  std::array<double, 4> bbox_{};
  double unitsPerEm_ = 1000;
  std::unique_ptr<Handles> handles_;
  std::map<unsigned, std::string> outlines_;
  // Programs cut down, by the glyphs they keep.
  std::map<std::vector<unsigned>, std::shared_ptr<const Subset>> cuts_;
};

}  // namespace host::render
