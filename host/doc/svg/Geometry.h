// The geometry SVG speaks: points in user units and the affine matrices of
// `transform`, as SVG defines them (x' = a x + c y + e, y' = b x + d y + f).
#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace host::svg {

struct Point {
  double x = 0, y = 0;
};

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  static Matrix translate(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
  static Matrix scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

  // This matrix applied after `inner`: (*this * inner)(p) = this(inner(p)).
  Matrix operator*(const Matrix& inner) const {
    return {a * inner.a + c * inner.b,     b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,     b * inner.c + d * inner.d,
            a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  // The linear part only: for a vector, or a handle's offset.
  Point applyLinear(Point p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  bool identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && e == 0 && f == 0; }
  bool finite() const {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
           std::isfinite(e) && std::isfinite(f);
  }
  double determinant() const { return a * d - b * c; }
  // The matrix that undoes this one; only for a determinant other than 0.
  Matrix inverted() const {
    const double k = 1 / determinant();
    return {d * k, -b * k, -c * k, a * k, (c * f - d * e) * k, (b * e - a * f) * k};
  }
};

// How many of one of CSS's absolute units make an inch (the unit named in
// any case, none for a bare number: a CSS pixel); nullopt for any other
// unit. A length converts as v * (per inch of the wanted unit / this),
// which keeps a length already in the wanted unit exact. A user unit is a
// CSS pixel, 96 an inch, as browsers and drawing programs take it.
inline std::optional<double> perInch(std::string_view unit) {
  auto is = [&](std::string_view lower) {
    if (unit.size() != lower.size()) return false;
    for (size_t k = 0; k < unit.size(); ++k)
      if ((unit[k] >= 'A' && unit[k] <= 'Z' ? unit[k] + ('a' - 'A') : unit[k]) != lower[k])
        return false;
    return true;
  };
  if (unit.empty() || is("px")) return 96.0;
  if (is("pt")) return 72.0;
  if (is("pc")) return 6.0;
  if (is("in")) return 1.0;
  if (is("cm")) return 2.54;
  if (is("mm")) return 25.4;
  if (is("q")) return 101.6;
  return std::nullopt;
}
inline constexpr double kPixelsPerInch = 96, kPointsPerInch = 72;

// A value SVG does not allow, or one the reader cannot take: what is wrong,
// and the byte of the attribute's value where it is.
class SvgError : public std::runtime_error {
 public:
  SvgError(size_t offset, const std::string& what) : std::runtime_error(what), offset(offset) {}
  size_t offset;
};

}  // namespace host::svg
