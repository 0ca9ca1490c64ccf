// Paint and the other properties SVG cascades: declarations from presentation
// attributes, the document's own <style> rules and the style attribute, in
// SVG's precedence, inherited down the tree as SVG inherits them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "AIPathStyle.h"
#include "Geometry.h"

namespace host::svg {

// One declaration as written, name and value trimmed.
struct Declaration {
  std::string name, value;
  bool important = false;
};

// The declarations of a style attribute ("fill:#000; stroke : none"), in
// order, appended to `out`; comments and empty declarations passed over.
// Throws SvgError at the byte of a declaration that is not NAME:VALUE, or of
// a comment that is not closed. A declaration with no value is passed over,
// as CSS drops it.
void parseDeclarations(std::string_view css, std::vector<Declaration>& out);

// Whether `name` is a presentation attribute SVG defines (fill, stroke,
// display, transform is not one ...).
bool isPresentationAttribute(std::string_view name);

// Rules of the document's own <style> elements. A rule is matched when every
// selector of its comma list is a type (path), a class (.s0), an id (#a), `*`,
// or a compound of these (path.s0.bar); a rule with any other selector
// (descendants, attributes, pseudo-classes) and at-rules (@font-face,
// @media ...) are kept aside in `unmatched()` so the reader can say what it
// did not apply.
class StyleSheet {
 public:
  // Out of line, where Rule is complete.
  StyleSheet();
  StyleSheet(const StyleSheet&);
  StyleSheet(StyleSheet&&) noexcept;
  StyleSheet& operator=(const StyleSheet&);
  StyleSheet& operator=(StyleSheet&&) noexcept;
  ~StyleSheet();

  // The text of one <style> element. Throws SvgError at the byte where the
  // text stops being CSS (an unclosed block or comment).
  void add(std::string_view css);
  // The declarations of every rule that matches an element of this local
  // name, id and class list (space separated), appended to `out` in cascade
  // order: by specificity, then by the order of the rules.
  void match(std::string_view element, std::string_view id, std::string_view classes,
             std::vector<Declaration>& out) const;
  // No rule, applied or kept aside.
  bool empty() const;
  // The selectors of rules kept aside, as written, once each; at-rules by
  // their keyword ("@font-face").
  const std::vector<std::string>& unmatched() const;

 private:
  struct Rule;
  std::vector<Rule> rules_;
  std::vector<std::string> unmatched_;
};

// A paint as SVG says it, and as the model holds it.
struct Paint {
  enum Kind : uint8_t { None, Color, CurrentColor, Url } kind = None;
  uint32_t rgb = 0;  // 0xRRGGBB, for Color
  std::string url;   // for Url: what url() names, as written
  // A colour's own alpha (rgba(), #rrggbbaa), for Color: it multiplies into
  // the fill's or the stroke's opacity. A colour of alpha 0 paints nothing,
  // and is None.
  double alpha = 1;
};

// The computed values of one element. Inherited properties come from the
// parent's; the others start at SVG's initial values.
struct Style {
  // Inherited.
  Paint fill{Paint::Color, 0, {}};
  Paint stroke{};
  uint32_t color = 0;     // what currentColor stands for
  double colorAlpha = 1;  // and its alpha, as Paint::alpha
  double strokeWidth = 1;
  bool evenOdd = false;
  double fillOpacity = 1, strokeOpacity = 1;
  bool visible = true;  // visibility
  std::string dashArray = "none";
  std::string lineCap = "butt", lineJoin = "miter";
  double miterLimit = 4;
  std::string markerStart = "none", markerMid = "none", markerEnd = "none";
  // Texts' own, for the plain import: font-size in user units, the others
  // as written.
  double fontSize = 16;
  std::string fontFamily, textAnchor = "start", letterSpacing = "normal";
  // Not inherited.
  bool displayNone = false;
  double opacity = 1;
  std::string filter = "none", mask = "none", clipPath = "none";
};

// The computed style of an element whose parent computed `parent`, from its
// declarations in cascade order (the last of a name wins, an important one
// over any that is not). `inherit` takes the parent's value; a value SVG does
// not allow for the property is passed over, as a browser does. Throws
// SvgError naming the property ("stroke-width: ...") for a value the model
// could not hold as a number (not finite, out of range).
Style computeStyle(const Style& parent, const std::vector<Declaration>& declarations);

// The first property of `s` that changes how something drawn with it looks
// in a way the model has no place for, as "NAME VALUE" ("opacity 0.5",
// "fill url(#g)", "filter url(#f)", "marker-end url(#arrow)",
// "stroke-dasharray 2 1",
// "stroke-linejoin round"); what concerns a stroke counts only when there is
// one (a dash on no stroke changes nothing), and likewise for the fill. Empty
// when the model holds all of it. The host strokes with miter joins and butt
// caps; the miter limit is passed over.
std::string unheld(const Style& s);

// The model's path style for `s` (fill and stroke, width, even-odd rule).
// Colours come through modelColor.
AIPathStyle modelStyle(const Style& s);

// An sRGB colour as the model holds it: gray where the three are equal, else
// the CMYK that the native writer shows as that same colour.
AIColor modelColor(uint32_t rgb);

}  // namespace host::svg
