// Any bytes given as a `transform`, as path data or as a shape's attributes
// are either refused with an SvgError at a byte within them, or read into
// subpaths that hold together: every segment in exactly one subpath, no
// subpath over the segment limit, every coordinate finite and within the
// coordinate limit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "PathData.h"
#include "Shapes.h"
#include "Transform.h"

namespace {

using namespace host::svg;

constexpr PathLimits kLimits{1e7, 1000};

[[noreturn]] void fault(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

void refusedWithin(const SvgError& e, size_t size) {
  if (e.offset > size) fault("an error's offset lies beyond the value");
  if (std::string_view(e.what()).empty()) fault("an error without a message");
}

bool inside(AIRealPoint p) {
  return std::isfinite(p.h) && std::isfinite(p.v) && std::fabs(p.h) <= kLimits.maxCoordinate &&
         std::fabs(p.v) <= kLimits.maxCoordinate;
}

void check(const PathData& d) {
  size_t next = 0;
  for (const auto& s : d.subpaths) {
    if (s.begin != next || s.end < s.begin) fault("subpaths do not follow one another");
    if (s.end == s.begin) fault("an empty subpath");
    if (s.end - s.begin > kLimits.maxSegments) fault("a subpath beyond the segment limit");
    next = s.end;
  }
  if (next != d.segments.size()) fault("segments outside every subpath");
  for (const auto& s : d.segments)
    if (!inside(s.p) || !inside(s.in) || !inside(s.out)) fault("a point beyond the limits");
}

struct One : Attributes {
  std::string_view name;
  std::string value;
  const char* get(std::string_view n) const override {
    return n == name || n == "height" || n == "r" ? value.c_str() : nullptr;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Matrix m = Matrix::translate(3.25, -7) * parseTransform("rotate(30) scale(1.5 -2)");
  try {
    Matrix t = parseTransform(bytes);
    if (!t.finite()) fault("a transform that is not finite");
    m = t;
  } catch (const SvgError& e) {
    refusedWithin(e, size);
  }
  PathData out;
  for (const Matrix& with : {Matrix{}, m}) {
    try {
      parsePath(bytes, with, kLimits, out);
      check(out);
    } catch (const SvgError& e) {
      refusedWithin(e, size);
    }
  }
  // The same bytes as a list of points, and as a length. Attribute values
  // end at a NUL.
  One attrs;
  attrs.value.assign(bytes.substr(0, bytes.find('\0')));
  for (auto [element, name] :
       {std::pair{"polygon", "points"}, {"rect", "width"}, {"rect", "rx"}, {"ellipse", "rx"}}) {
    attrs.name = name;
    try {
      shapePath(element, attrs, m, kLimits, out);
      check(out);
    } catch (const SvgError& e) {
      refusedWithin(e, attrs.value.size());
    }
  }
  return 0;
}
