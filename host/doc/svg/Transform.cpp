#include "Transform.h"

#include <cmath>
#include <numbers>
#include <string>

#include "NumberScan.h"

namespace host::svg {
namespace {

struct Function {
  std::string_view name;
  int fewest, most;    // the numbers it takes: either of these, none between
  const char* counts;  // the same, as an error tells it
};

constexpr Function kFunctions[] = {
    {"matrix", 6, 6, "6 numbers"},     {"translate", 1, 2, "1 or 2 numbers"},
    {"scale", 1, 2, "1 or 2 numbers"}, {"rotate", 1, 3, "1 or 3 numbers"},
    {"skewX", 1, 1, "1 number"},       {"skewY", 1, 1, "1 number"},
};

// An angle in degrees as a whole turn's remainder in [0, 360): the quarter
// turns are then told exactly, so that rotate(90) gives a zero, not 6e-17.
double turn(double degrees) {
  double r = std::fmod(degrees, 360.0);
  return r < 0 ? r + 360 : r;
}

void cosSin(double degrees, double& c, double& s) {
  double r = turn(degrees);
  if (r == 0 || r == 90 || r == 180 || r == 270) {
    int q = static_cast<int>(r) / 90;
    c = q == 0 ? 1 : q == 2 ? -1 : 0;
    s = q == 1 ? 1 : q == 3 ? -1 : 0;
    return;
  }
  double a = r * std::numbers::pi / 180;
  c = std::cos(a);
  s = std::sin(a);
}

// The tangent of a skew: infinite at a quarter turn, where the skew has no
// matrix, and exact at the eighths.
double skewTan(double degrees) {
  double r = std::fmod(turn(degrees), 180.0);
  if (r == 0) return 0;
  if (r == 45) return 1;
  if (r == 90) return HUGE_VAL;
  if (r == 135) return -1;
  return std::tan(r * std::numbers::pi / 180);
}

Matrix matrixOf(std::string_view name, const double* v, int n) {
  if (name == "matrix") return {v[0], v[1], v[2], v[3], v[4], v[5]};
  if (name == "translate") return Matrix::translate(v[0], n == 2 ? v[1] : 0);
  if (name == "scale") return Matrix::scale(v[0], n == 2 ? v[1] : v[0]);
  if (name == "rotate") {
    double c, s;
    cosSin(v[0], c, s);
    Matrix r{c, s, -s, c, 0, 0};
    if (n == 1) return r;
    return Matrix::translate(v[1], v[2]) * r * Matrix::translate(-v[1], -v[2]);
  }
  if (name == "skewX") return {1, 0, skewTan(v[0]), 1, 0, 0};
  return {1, skewTan(v[0]), 0, 1, 0, 0};  // skewY
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

Matrix parseTransform(std::string_view v) {
  Matrix m;
  size_t i = 0;
  const size_t n = v.size();
  scan::skipSpace(v, i);
  bool first = true;
  while (i < n) {
    if (!first) {
      // Between functions: spaces and commas, or nothing at all.
      size_t comma = std::string_view::npos;
      while (i < n && (scan::isSpace(v[i]) || v[i] == ',')) {
        if (v[i] == ',' && comma == std::string_view::npos) comma = i;
        ++i;
      }
      if (i == n) {
        if (comma != std::string_view::npos)
          throw SvgError(comma, "a transform function is missing after ','");
        break;
      }
    }
    first = false;
    size_t at = i;
    while (i < n && isLetter(v[i])) ++i;
    std::string_view name = v.substr(at, i - at);
    if (name.empty()) throw SvgError(at, "a transform function is expected here");
    const Function* f = nullptr;
    for (const Function& k : kFunctions)
      if (k.name == name) f = &k;
    if (!f) throw SvgError(at, "unknown transform function '" + std::string(name) + "'");
    scan::skipSpace(v, i);
    if (i == n || v[i] != '(') throw SvgError(i, "'(' is missing after " + std::string(name));
    ++i;
    scan::skipSpace(v, i);
    double args[6];
    size_t argAt[7];
    int count = 0;
    if (i < n && v[i] == ')') {
      argAt[0] = i;
    } else {
      while (true) {
        if (count == 6)  // more than any function takes
          throw SvgError(i, std::string(name) + " takes " + f->counts);
        argAt[count] = i;
        double x = 0;
        if (!scan::number(v, i, x)) {
          if (i == n) throw SvgError(i, "')' is missing after " + std::string(name) + "(");
          throw SvgError(i, "a number is missing in " + std::string(name) + "()");
        }
        if (!std::isfinite(x)) throw SvgError(argAt[count], "a number is out of range");
        args[count++] = x;
        scan::skipSpace(v, i);
        if (i < n && v[i] == ',') {
          ++i;
          scan::skipSpace(v, i);
          if (i < n && v[i] == ')')
            throw SvgError(i, "a number is missing after ',' in " + std::string(name) + "()");
          continue;
        }
        if (i == n) throw SvgError(i, "')' is missing after " + std::string(name) + "(");
        if (v[i] == ')') break;
      }
      argAt[count] = i;
    }
    bool fits = count == f->fewest || count == f->most;
    if (!fits) {
      // Too many: at the first number beyond what it takes; too few: at ')'.
      size_t where = count > f->most ? argAt[f->most] : argAt[count];
      throw SvgError(where, std::string(name) + " takes " + f->counts);
    }
    ++i;  // ')'
    m = m * matrixOf(name, args, count);
    if (!m.finite()) throw SvgError(at, "the transform is not finite at " + std::string(name));
  }
  return m;
}

}  // namespace host::svg
