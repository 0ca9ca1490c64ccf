#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "NumberScan.h"

namespace host::svg {
namespace {

// The handles of a quarter ellipse: the cubic through its ends and its middle.
constexpr double kKappa = 0.55228474983079339840;

bool sameLetters(std::string_view a, std::string_view lower) {
  if (a.size() != lower.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if ((a[k] >= 'A' && a[k] <= 'Z' ? a[k] + ('a' - 'A') : a[k]) != lower[k]) return false;
  return true;
}

class Shape {
 public:
  Shape(const Attributes& attrs, const Matrix& m, const PathLimits& limits, PathData& out)
      : attrs_(attrs), m_(m), limits_(limits), out_(out) {}

  // A length attribute in user units; nullopt when absent, empty or auto.
  std::optional<double> length(const char* name, bool sized) {
    const char* written = attrs_.get(name);
    if (!written) return std::nullopt;
    std::string_view s(written);
    size_t i = 0;
    scan::skipSpace(s, i);
    if (i == s.size() || sameLetters(s.substr(i, s.find_first_of(" \t\n\r\f", i) - i), "auto"))
      return std::nullopt;
    size_t at = i;
    double v = 0;
    if (!scan::number(s, i, v)) fail(name, i, "not a length");
    size_t unitAt = i;
    while (i < s.size() && ((s[i] >= 'a' && s[i] <= 'z') || (s[i] >= 'A' && s[i] <= 'Z'))) ++i;
    if (i == unitAt && i < s.size() && s[i] == '%')
      fail(name, i, "a percentage, which the reader cannot resolve");
    auto perInchOfUnit = perInch(s.substr(unitAt, i - unitAt));
    if (!perInchOfUnit)
      fail(name, unitAt,
           "unit '" + std::string(s.substr(unitAt, i - unitAt)) + "' is not one the reader takes");
    scan::skipSpace(s, i);
    if (i != s.size()) fail(name, i, "not a length");
    v *= kPixelsPerInch / *perInchOfUnit;
    if (!std::isfinite(v)) fail(name, at, "a number is out of range");
    if (sized && v < 0) fail(name, at, "a negative length");
    if (std::fabs(v) > largest_) {
      largest_ = std::fabs(v);
      blame_ = name;
    }
    return v;
  }

  double lengthOr0(const char* name) { return length(name, false).value_or(0); }

  [[noreturn]] static void fail(const char* name, size_t at, const std::string& what) {
    throw SvgError(at, std::string(name) + ": " + what);
  }

  AIRealPoint model(Point p, size_t at) const {
    p = m_.apply(p);
    if (!(std::fabs(p.x) <= limits_.maxCoordinate && std::fabs(p.y) <= limits_.maxCoordinate))
      fail(blame_, at, "a coordinate is out of range");
    return {static_cast<AIReal>(p.x), static_cast<AIReal>(p.y)};
  }

  void begin(bool closed) { out_.subpaths.push_back({out_.segments.size(), 0, closed}); }
  void end() { out_.subpaths.back().end = out_.segments.size(); }

  void anchor(Point p, size_t at = 0) {
    AIRealPoint q = model(p, at);
    push({q, q, q, 0}, at);
  }
  void anchor(Point p, Point in, Point out) {
    push({model(p, 0), model(in, 0), model(out, 0), 0}, 0);
  }
  void push(const AIPathSegment& s, size_t at) {
    if (out_.segments.size() - out_.subpaths.back().begin >= limits_.maxSegments)
      fail(blame_, at, "more than " + std::to_string(limits_.maxSegments) + " points");
    out_.segments.push_back(s);
  }

  // A closed outline of straight sides and quarter ellipses, as SVG defines
  // the rect by path data: from where the top-left corner meets the top
  // side, clockwise on the screen.
  void rect() {
    double x = lengthOr0("x"), y = lengthOr0("y");
    double w = length("width", true).value_or(0), h = length("height", true).value_or(0);
    auto rxGiven = length("rx", true), ryGiven = length("ry", true);
    if (w == 0 || h == 0) return;
    double rx = rxGiven ? *rxGiven : ryGiven.value_or(0);
    double ry = ryGiven ? *ryGiven : rxGiven.value_or(0);
    rx = std::min(rx, w / 2);
    ry = std::min(ry, h / 2);
    begin(true);
    if (rx == 0 || ry == 0) {
      anchor({x, y});
      anchor({x + w, y});
      anchor({x + w, y + h});
      anchor({x, y + h});
      end();
      return;
    }
    double kx = kKappa * rx, ky = kKappa * ry;
    // A straight side is left out where the corners meet.
    bool sidesX = 2 * rx < w, sidesY = 2 * ry < h;
    double l = x, r = x + w, t = y, b = y + h;
    anchor({l + rx, t}, {l + rx - kx, t}, sidesX ? Point{l + rx, t} : Point{l + rx + kx, t});
    if (sidesX) anchor({r - rx, t}, {r - rx, t}, {r - rx + kx, t});
    anchor({r, t + ry}, {r, t + ry - ky}, sidesY ? Point{r, t + ry} : Point{r, t + ry + ky});
    if (sidesY) anchor({r, b - ry}, {r, b - ry}, {r, b - ry + ky});
    anchor({r - rx, b}, {r - rx + kx, b}, sidesX ? Point{r - rx, b} : Point{r - rx - kx, b});
    if (sidesX) anchor({l + rx, b}, {l + rx, b}, {l + rx - kx, b});
    anchor({l, b - ry}, {l, b - ry + ky}, sidesY ? Point{l, b - ry} : Point{l, b - ry - ky});
    if (sidesY) anchor({l, t + ry}, {l, t + ry}, {l, t + ry - ky});
    end();
  }

  // Four quarters from the right end, through the bottom (SVG's positive
  // angle), as drawing programs make them.
  void ellipse(double cx, double cy, double rx, double ry) {
    if (rx == 0 || ry == 0) return;
    double kx = kKappa * rx, ky = kKappa * ry;
    begin(true);
    anchor({cx + rx, cy}, {cx + rx, cy - ky}, {cx + rx, cy + ky});
    anchor({cx, cy + ry}, {cx + kx, cy + ry}, {cx - kx, cy + ry});
    anchor({cx - rx, cy}, {cx - rx, cy + ky}, {cx - rx, cy - ky});
    anchor({cx, cy - ry}, {cx - kx, cy - ry}, {cx + kx, cy - ry});
    end();
  }

  void circle() {
    double cx = lengthOr0("cx"), cy = lengthOr0("cy");
    double r = length("r", true).value_or(0);
    ellipse(cx, cy, r, r);
  }

  void ellipse() {
    double cx = lengthOr0("cx"), cy = lengthOr0("cy");
    // One radius given (the other auto) stands for both.
    auto rx = length("rx", true), ry = length("ry", true);
    ellipse(cx, cy, rx ? *rx : ry.value_or(0), ry ? *ry : rx.value_or(0));
  }

  void line() {
    double x1 = lengthOr0("x1"), y1 = lengthOr0("y1");
    double x2 = lengthOr0("x2"), y2 = lengthOr0("y2");
    begin(false);
    anchor({x1, y1});
    anchor({x2, y2});
    end();
  }

  // The pairs of `points`; a number left without its partner at the end is
  // passed over, as SVG draws such a list up to its last whole pair.
  void points(bool closed) {
    blame_ = "points";
    const char* written = attrs_.get("points");
    if (!written) return;
    std::string_view s(written);
    size_t i = 0;
    scan::skipSpace(s, i);
    double x = 0;
    size_t xAt = 0;
    bool half = false, started = false;
    while (i < s.size()) {
      size_t at = i;
      double v = 0;
      if (!scan::number(s, i, v)) fail("points", i, "a number is expected here");
      if (!std::isfinite(v)) fail("points", at, "a number is out of range");
      if (!half) {
        x = v;
        xAt = at;
      } else {
        if (!started) begin(closed);
        started = true;
        anchor({x, v}, xAt);
      }
      half = !half;
      // A comma among spaces, spaces, or nothing before a sign or a point.
      scan::skipSpace(s, i);
      if (i < s.size() && s[i] == ',') {
        ++i;
        scan::skipSpace(s, i);
        if (i == s.size()) fail("points", i, "a number is missing after ','");
      }
    }
    if (!started) return;
    if (out_.segments.size() - out_.subpaths.back().begin < 2) {
      // One point draws nothing.
      out_.clear();
      return;
    }
    end();
  }

 private:
  const Attributes& attrs_;
  const Matrix& m_;
  const PathLimits& limits_;
  PathData& out_;
  // The attribute a coordinate beyond the limits is told by: the largest.
  const char* blame_ = "x";
  double largest_ = -1;
};

}  // namespace

bool isBasicShape(std::string_view element) {
  return element == "rect" || element == "circle" || element == "ellipse" || element == "line" ||
         element == "polyline" || element == "polygon";
}

void shapePath(std::string_view element, const Attributes& attrs, const Matrix& m,
               const PathLimits& limits, PathData& out) {
  out.clear();
  Shape shape(attrs, m, limits, out);
  if (element == "rect")
    shape.rect();
  else if (element == "circle")
    shape.circle();
  else if (element == "ellipse")
    shape.ellipse();
  else if (element == "line")
    shape.line();
  else if (element == "polyline")
    shape.points(false);
  else if (element == "polygon")
    shape.points(true);
}

}  // namespace host::svg
