// Any bytes given to the paint room as a <style> sheet and as a style
// attribute are either refused with an SvgError at a byte inside them, or
// read into styles whose numbers the model can take: opacities within
// [0, 1], widths and font sizes finite and not negative, and model colours
// within [0, 1].
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "Paint.h"

namespace {

using host::svg::Declaration;
using host::svg::Style;
using host::svg::SvgError;

void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

void refusedInside(const SvgError& e, size_t size) {
  if (e.offset > size) fail("an error points past the text");
}

bool unit(double v) { return v >= 0 && v <= 1; }

void check(const Style& s) {
  if (!unit(s.opacity) || !unit(s.fillOpacity) || !unit(s.strokeOpacity) || !unit(s.fill.alpha) ||
      !unit(s.stroke.alpha) || !unit(s.colorAlpha))
    fail("an opacity outside [0, 1]");
  if (!std::isfinite(s.strokeWidth) || s.strokeWidth < 0 || !std::isfinite(s.fontSize) ||
      s.fontSize < 0)
    fail("a width or a font size the model cannot take");
  if (s.fill.rgb > 0xffffff || s.stroke.rgb > 0xffffff || s.color > 0xffffff)
    fail("a colour beyond 24 bits");
  AIPathStyle st = host::svg::modelStyle(s);
  for (const AIColor* c : {&st.fill.color, &st.stroke.color}) {
    bool ok = c->kind == kNoneColor || (c->kind == kGrayColor && unit(c->c.g.gray)) ||
              (c->kind == kFourColor && unit(c->c.f.cyan) && unit(c->c.f.magenta) &&
               unit(c->c.f.yellow) && unit(c->c.f.black));
    if (!ok) fail("a model colour outside [0, 1]");
  }
  host::svg::unheld(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view css(reinterpret_cast<const char*>(data), size);
  std::vector<Declaration> declarations;
  host::svg::StyleSheet sheet;
  try {
    sheet.add(css);
    sheet.match("path", "a", "s0 a b", declarations);
  } catch (const SvgError& e) {
    refusedInside(e, size);
  }
  try {
    host::svg::parseDeclarations(css, declarations);
  } catch (const SvgError& e) {
    refusedInside(e, size);
  }
  try {
    Style parent = host::svg::computeStyle(Style{}, declarations);
    check(parent);
    check(host::svg::computeStyle(parent, declarations));
  } catch (const SvgError&) {
  }
  return 0;
}
