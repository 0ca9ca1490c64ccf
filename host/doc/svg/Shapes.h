// SVG's basic shapes as the path data SVG defines them by: each is drawn as
// the outline its own attributes give, then through the element's matrix.
#pragma once

#include <string_view>

#include "Geometry.h"
#include "PathData.h"

namespace host::svg {

// An element's attribute by name (its value, or null when absent): the shape
// readers ask only for x, y, width, height, rx, ry, cx, cy, r, x1, y1, x2, y2
// and points.
struct Attributes {
  virtual const char* get(std::string_view name) const = 0;

 protected:
  ~Attributes() = default;
};

// Whether `element` (a local name in SVG's namespace) is one of rect, circle,
// ellipse, line, polyline, polygon.
bool isBasicShape(std::string_view element);

// The outline of a basic shape into `out` (cleared first): rect with rounded
// corners (rx/ry as SVG resolves them: one given stands for both, each at
// most half its side), circle, ellipse (four cubic quarters, as drawing
// programs make them: within 2.7e-4 times the radius), line (open),
// polyline (open), polygon (closed). A shape SVG says is not rendered (a
// width, height or radius of zero, a polyline of one point) gives no
// subpath. Lengths are numbers in user units, optionally
// with px, pt, mm, cm, in or pc; a percentage is refused. Throws SvgError
// naming the attribute ("width: a negative length"): the offset is within
// that attribute's value.
void shapePath(std::string_view element, const Attributes& attrs, const Matrix& m,
               const PathLimits& limits, PathData& out);

}  // namespace host::svg
