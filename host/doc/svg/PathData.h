// Path data (`d`) by SVG's grammar, into the model's segments: an anchor with
// the handle of the curve arriving at it and of the curve leaving it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "AIPath.h"
#include "Geometry.h"

namespace host::svg {

// The subpaths of one `d`, their segments one after another in `segments`,
// so that reading path after path into the same PathData reuses its memory.
struct PathData {
  struct Subpath {
    size_t begin = 0, end = 0;  // [begin, end) of segments
    bool closed = false;
  };
  std::vector<AIPathSegment> segments;
  std::vector<Subpath> subpaths;
  void clear() {
    segments.clear();
    subpaths.clear();
  }
};

struct PathLimits {
  double maxCoordinate;  // after the matrix, either axis
  size_t maxSegments;    // per subpath
};

// Reads every command of SVG's path grammar (M m L l H h V v C c S s Q q T t
// A a Z z), implicit repeats, and every number form SVG allows (a sign or a
// second point as separator, exponents); each point goes through `m` into
// the model. Quadratic curves become the cubic they equal; arcs become cubic
// curves within 1e-4 of the arc (user units, before `m`). A closing side
// that is curved stays a curve; the closing anchor of a subpath that ends on
// its first point is not repeated. Under the identity matrix, the
// coordinates of absolute commands are read straight as the model's floats,
// so a path the host wrote reads back bit for bit. Empty `d` gives no
// subpath. Throws SvgError at the offending byte: a bad or missing number, a
// command where SVG allows none, data before the first moveto, a
// coordinate beyond `limits.maxCoordinate`, a subpath of more than
// `limits.maxSegments` segments.
void parsePath(std::string_view d, const Matrix& m, const PathLimits& limits, PathData& out);

}  // namespace host::svg
