#include "PathData.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "NumberScan.h"

namespace host::svg {
namespace {

// Arcs are drawn within this of the true ellipse, in user units.
constexpr double kArcTolerance = 1e-4;

// How far a cubic with handles 4/3 tan(a/4) long strays from the unit circle
// along an arc of angle a: a bound, a little over twice the true error.
double arcError(double a) {
  double s = std::sin(a / 4), c = std::cos(a / 4);
  return 4.0 / 27.0 * s * s * s * s * s * s / (c * c);
}

class Reader {
 public:
  Reader(std::string_view d, const Matrix& m, const PathLimits& limits, PathData& out)
      : d_(d), m_(m), identity_(m.identity()), limits_(limits), out_(out) {}

  void run() {
    scan::skipSpace(d_, i_);
    if (i_ == d_.size()) return;
    if (d_[i_] != 'M' && d_[i_] != 'm') throw SvgError(i_, "path data must begin with a moveto");
    while (i_ < d_.size()) {
      command(d_[i_]);
      scan::skipSpace(d_, i_);
    }
    if (open_) out_.subpaths.back().end = out_.segments.size();
  }

 private:
  // Where a command letter belongs, the byte at i_ is none.
  [[noreturn]] void notCommand(char c) const {
    if (scan::startsNumber(c) && (command_ == 'Z' || command_ == 'z'))
      throw SvgError(i_, std::string("a number cannot follow ") + command_);
    if (c > ' ' && c < 127) throw SvgError(i_, std::string("'") + c + "' is not a path command");
    throw SvgError(i_, "an unexpected byte where a path command belongs");
  }

  // The command letter at i_ with all its argument groups.
  void command(char c) {
    size_t letter = i_;
    char previous = command_;
    command_ = c;
    ++i_;
    scan::skipSpace(d_, i_);
    bool rel = c >= 'a';
    do {
      switch (c) {
        case 'M':
        case 'm': {
          size_t at = i_;
          // The path's first m is taken as absolute, as SVG says (the same
          // point, read the way an absolute one is).
          moveTo(point(rel && !out_.subpaths.empty()), at);
          c = rel ? 'l' : 'L';  // the pairs after the first are lines
          break;
        }
        case 'L':
        case 'l': {
          size_t at = i_;
          lineTo(point(rel), at);
          break;
        }
        case 'H':
        case 'h': {
          size_t at = i_;
          double x = coordinate(!rel);
          lineTo({rel ? cur_.x + x : x, cur_.y}, at);
          break;
        }
        case 'V':
        case 'v': {
          size_t at = i_;
          double y = coordinate(!rel);
          lineTo({cur_.x, rel ? cur_.y + y : y}, at);
          break;
        }
        case 'C':
        case 'c': {
          size_t at1 = i_;
          Point c1 = point(rel);
          separator();
          size_t at2 = i_;
          Point c2 = point(rel);
          separator();
          size_t at = i_;
          Point p = point(rel);
          curveTo(c1, at1, c2, at2, p, at);
          break;
        }
        case 'S':
        case 's': {
          size_t at2 = i_;
          Point c2 = point(rel);
          separator();
          size_t at = i_;
          Point p = point(rel);
          curveTo(reflection(Cubic), at2, c2, at2, p, at);
          break;
        }
        case 'Q':
        case 'q': {
          size_t atQ = i_;
          Point q = point(rel);
          separator();
          size_t at = i_;
          quadTo(q, atQ, point(rel), at);
          break;
        }
        case 'T':
        case 't': {
          size_t at = i_;
          quadTo(reflection(Quad), at, point(rel), at);
          break;
        }
        case 'A':
        case 'a': {
          size_t at = i_;
          double rx = coordinate(false);
          separator();
          double ry = coordinate(false);
          separator();
          double angle = coordinate(false);
          separator();
          bool large = flag();
          separator();
          bool sweep = flag();
          separator();
          size_t atEnd = i_;
          Point p = point(rel);
          arcTo(rx, ry, angle, large, sweep, p, at, atEnd);
          break;
        }
        case 'Z':
        case 'z':
          close();
          return;
        default:
          i_ = letter;
          command_ = previous;
          notCommand(c);
      }
    } while (more());
  }

  // Between the numbers of a command: a comma among spaces, spaces, or
  // nothing where the next number's sign or point is separator enough.
  void separator() {
    scan::skipSpace(d_, i_);
    if (i_ < d_.size() && d_[i_] == ',') {
      ++i_;
      scan::skipSpace(d_, i_);
    }
  }

  // Whether another group of the same command follows.
  bool more() {
    size_t from = i_;
    scan::skipSpace(d_, i_);
    bool comma = i_ < d_.size() && d_[i_] == ',';
    if (comma) {
      ++i_;
      scan::skipSpace(d_, i_);
    }
    if (i_ < d_.size() && scan::startsNumber(d_[i_])) return true;
    if (comma) missing();
    i_ = from;
    return false;
  }

  [[noreturn]] void missing() const {
    throw SvgError(i_, std::string("a number is missing after ") + command_);
  }

  // A number of the path; `exact` reads it as the model's float, for the
  // absolute coordinates of a path that needs no matrix.
  [[gnu::always_inline]] double coordinate(bool exact) {
    size_t at = i_;
    double v;
    if (exact && identity_) {
      float f;
      if (!scan::number(d_, i_, f)) missing();
      v = f;
    } else if (!scan::number(d_, i_, v)) {
      missing();
    }
    if (!std::isfinite(v)) throw SvgError(at, "a number is out of range");
    return v;
  }

  [[gnu::always_inline]] Point point(bool rel) {
    double x = coordinate(!rel);
    separator();
    double y = coordinate(!rel);
    if (rel) return {cur_.x + x, cur_.y + y};
    return {x, y};
  }

  bool flag() {
    if (i_ < d_.size() && (d_[i_] == '0' || d_[i_] == '1')) return d_[i_++] == '1';
    throw SvgError(i_, std::string("a flag (0 or 1) is missing after ") + command_);
  }

  // A point of the user space as the model holds it.
  [[gnu::always_inline]] AIRealPoint model(Point p, size_t at) const {
    if (!identity_) p = m_.apply(p);
    // Told on the double, before a cast that could not hold it.
    if (!(std::fabs(p.x) <= limits_.maxCoordinate && std::fabs(p.y) <= limits_.maxCoordinate))
      throw SvgError(at, "a coordinate is out of range");
    return {static_cast<AIReal>(p.x), static_cast<AIReal>(p.y)};
  }

  [[gnu::always_inline]] void add(AIRealPoint p, AIRealPoint in, size_t at) {
    if (out_.segments.size() - begin_ >= limits_.maxSegments)
      throw SvgError(at,
                     "a subpath of more than " + std::to_string(limits_.maxSegments) + " segments");
    out_.segments.push_back({p, in, p, 0});
  }

  void moveTo(Point p, size_t at) {
    AIRealPoint q = model(p, at);
    if (open_) out_.subpaths.back().end = out_.segments.size();
    begin_ = out_.segments.size();
    out_.subpaths.push_back({begin_, begin_, false});
    open_ = true;
    add(q, q, at);
    cur_ = start_ = p;
    previous_ = None;
    curved_ = false;
  }

  // A command that draws after a Z starts the next subpath where that one
  // started.
  void reopen(size_t at) {
    if (!open_) moveTo(start_, at);
  }

  void lineTo(Point p, size_t at) {
    reopen(at);
    AIRealPoint q = model(p, at);
    add(q, q, at);
    cur_ = p;
    previous_ = None;
    curved_ = false;
  }

  void curveTo(Point c1, size_t at1, Point c2, size_t at2, Point p, size_t at) {
    reopen(at1);
    AIRealPoint out = model(c1, at1), in = model(c2, at2), q = model(p, at);
    add(q, in, at);
    out_.segments[out_.segments.size() - 2].out = out;
    cur_ = p;
    control_ = c2;
    previous_ = Cubic;
    curved_ = true;
  }

  // The quadratic curve as the cubic it equals: each handle two thirds of
  // the way from its anchor to the control point.
  void quadTo(Point q, size_t atQ, Point p, size_t at) {
    Point p0 = cur_;
    Point c1{p0.x + 2.0 / 3.0 * (q.x - p0.x), p0.y + 2.0 / 3.0 * (q.y - p0.y)};
    Point c2{p.x + 2.0 / 3.0 * (q.x - p.x), p.y + 2.0 / 3.0 * (q.y - p.y)};
    curveTo(c1, atQ, c2, atQ, p, at);
    control_ = q;
    previous_ = Quad;
  }

  enum Kind { None, Cubic, Quad };

  // The first control point of a smooth curve: the last one's mirrored in
  // the current point when the command before was a curve of its kind.
  Point reflection(Kind kind) const {
    if (previous_ != kind) return cur_;
    return {2 * cur_.x - control_.x, 2 * cur_.y - control_.y};
  }

  // SVG's implementation notes: from the endpoints to the centre, the radii
  // scaled up when they cannot reach, then cubic pieces of at most a quarter
  // turn, as many as keep within the tolerance.
  void arcTo(double rx, double ry, double angle, bool large, bool sweep, Point p, size_t at,
             size_t atEnd) {
    Point p0 = cur_;
    if (p0.x == p.x && p0.y == p.y) {
      // No arc at all; nor is it a curve a smooth one could follow.
      previous_ = None;
      return;
    }
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0 || ry == 0) {
      lineTo(p, atEnd);
      return;
    }
    double phi = std::fmod(angle, 360.0) * std::numbers::pi / 180;
    double cphi = std::cos(phi), sphi = std::sin(phi);
    double dx = (p0.x - p.x) / 2, dy = (p0.y - p.y) / 2;
    // The first endpoint on the unit circle the ellipse is made from, the
    // second opposite it.
    double a = (cphi * dx + sphi * dy) / rx, b = (-sphi * dx + cphi * dy) / ry;
    double lambda = a * a + b * b;
    if (!(lambda > 0) || !std::isfinite(lambda)) {
      // Radii too unlike the chord for any number to tell the ellipse.
      lineTo(p, atEnd);
      return;
    }
    if (lambda > 1) {
      double s = std::sqrt(lambda);
      rx *= s;
      ry *= s;
      a /= s;
      b /= s;
      lambda = 1;
    }
    double k = std::sqrt(std::max(0.0, (1 - lambda) / lambda));
    if (large == sweep) k = -k;
    // The centre on the unit circle's plane, then in user space.
    double ucx = k * b, ucy = -k * a;
    double cx = cphi * rx * ucx - sphi * ry * ucy + (p0.x + p.x) / 2;
    double cy = sphi * rx * ucx + cphi * ry * ucy + (p0.y + p.y) / 2;
    double theta = std::atan2(b - ucy, a - ucx);
    double ux = a - ucx, uy = b - ucy, vx = -a - ucx, vy = -b - ucy;
    double sweepAngle = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    if (!sweep && sweepAngle > 0) sweepAngle -= 2 * std::numbers::pi;
    if (sweep && sweepAngle < 0) sweepAngle += 2 * std::numbers::pi;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(sweepAngle))
      throw SvgError(at, "a coordinate is out of range");

    // As many pieces as the tolerance asks for the larger radius: first
    // from the error's leading term, then counted up to the bound itself.
    double turn = std::fabs(sweepAngle);
    double radius = std::max(rx, ry);
    size_t room = limits_.maxSegments;
    // A quarter and a hair is still one piece: the endpoints of a half
    // circle, read as floats, make it a ten-thousandth more than half.
    double quarters = std::ceil(turn / (std::numbers::pi / 2) - 1e-3);
    double estimate = std::ceil(turn / (4 * std::pow(27 * kArcTolerance / (4 * radius), 1.0 / 6)));
    double first = std::max({1.0, quarters, estimate - 1});
    if (!(first <= static_cast<double>(room)))
      throw SvgError(at, "a subpath of more than " + std::to_string(room) + " segments");
    size_t n = static_cast<size_t>(first);
    while (radius * arcError(turn / static_cast<double>(n)) > kArcTolerance) {
      if (++n > room)
        throw SvgError(at, "a subpath of more than " + std::to_string(room) + " segments");
    }

    double step = sweepAngle / static_cast<double>(n);
    double handle = 4.0 / 3.0 * std::tan(step / 4);
    auto on = [&](double t) -> Point {
      double c = std::cos(t), s = std::sin(t);
      return {cx + rx * cphi * c - ry * sphi * s, cy + rx * sphi * c + ry * cphi * s};
    };
    auto tangent = [&](double t) -> Point {
      double c = std::cos(t), s = std::sin(t);
      return {-rx * cphi * s - ry * sphi * c, -rx * sphi * s + ry * cphi * c};
    };
    Point from = p0;
    Point dFrom = tangent(theta);
    for (size_t j = 1; j <= n; ++j) {
      double t = theta + step * static_cast<double>(j);
      // The last piece ends on the endpoint as written.
      Point to = j == n ? p : on(t);
      Point dTo = tangent(t);
      Point c1{from.x + handle * dFrom.x, from.y + handle * dFrom.y};
      Point c2{to.x - handle * dTo.x, to.y - handle * dTo.y};
      curveTo(c1, at, c2, at, to, j == n ? atEnd : at);
      from = to;
      dFrom = dTo;
    }
    previous_ = None;  // not a curve a smooth one reflects
  }

  void close() {
    if (!open_) return;  // nothing drawn since the last Z
    auto& segs = out_.segments;
    auto& sub = out_.subpaths.back();
    // A closing side that is curved: its last anchor is the first, whose
    // handle it brings.
    if (curved_ && segs.size() - sub.begin > 1) {
      const AIPathSegment& last = segs.back();
      AIPathSegment& first = segs[sub.begin];
      if (last.p.h == first.p.h && last.p.v == first.p.v) {
        first.in = last.in;
        segs.pop_back();
      }
    }
    sub.closed = true;
    sub.end = segs.size();
    open_ = false;
    cur_ = start_;
    previous_ = None;
    curved_ = false;
  }

  std::string_view d_;
  size_t i_ = 0;
  const Matrix& m_;
  const bool identity_;
  const PathLimits& limits_;
  PathData& out_;
  char command_ = 0;  // as written, for messages
  size_t begin_ = 0;  // the first segment of the subpath being read
  Point cur_, start_, control_;
  Kind previous_ = None;
  bool open_ = false;    // a subpath takes segments
  bool curved_ = false;  // its last segment came by a curve
};

}  // namespace

void parsePath(std::string_view d, const Matrix& m, const PathLimits& limits, PathData& out) {
  out.clear();
  Reader(d, m, limits, out).run();
}

}  // namespace host::svg
