// The geometry SVG speaks: points in user units and the affine matrices of
// `transform`, as SVG defines them (x' = a x + c y + e, y' = b x + d y + f).
#pragma once

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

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

// A value SVG does not allow, or one the reader cannot take: what is wrong,
// and the byte of the attribute's value where it is.
class SvgError : public std::runtime_error {
 public:
  SvgError(size_t offset, const std::string& what) : std::runtime_error(what), offset(offset) {}
  size_t offset;
};

}  // namespace host::svg
