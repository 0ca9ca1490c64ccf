// SVG's geometry as SVG defines it: transform lists, path data and the basic
// shapes, into the model's segments; and the native writer's own drawing
// read back exactly as the native reader reads it.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <random>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "Document.h"
#include "ModelTools.h"
#include "NativeFormat.h"
#include "svg/PathData.h"
#include "svg/Shapes.h"
#include "svg/Transform.h"

namespace host::svg {
namespace {

// Coordinates up to 1e7 in magnitude and up to 32767 segments in one subpath. The error cases
// below pass a limit of 5 as the second field and show both bounds being refused.
constexpr PathLimits kLimits{1e7, 32767};
// The cubic handle length, as a fraction of the radius, that makes a quarter of a circle: 4/3·(√2
// − 1). With it, a curve's midpoint lies on the circle.
constexpr double kKappa = 0.5522847498307936;

// Compares the bit patterns rather than using ==, so +0 and −0 count as different and a rounding
// off by one unit in the last place is caught.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string printable(std::string s) {
  // gtest names may hold only letters, digits and '_', so every other byte becomes '_'. For
  // example, "scale(2)" becomes "scale_2_".
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  // Different values can map to the same text ("" and " \t\n " both give only underscores or
  // nothing), so callers prefix the case index to keep names unique.
  return s;
}

// ---------------------------------------------------------------- transform

struct TransformCase {
  // The transform list exactly as an SVG attribute would hold it.
  const char* value;
  // The six terms a to f, mapping (x, y) to (a·x + c·y + e, b·x + d·y + f). A Matrix written {} is
  // the identity, as the empty-list cases expect.
  Matrix expected;
};

// Makes gtest print the quoted attribute text for a case instead of its raw bytes.
void PrintTo(const TransformCase& c, std::ostream* os) { *os << '"' << c.value << '"'; }

class TransformForms : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TransformForms, GiveTheMatrixTheyStandFor) {
  const TransformCase& c = GetParam();
  // Any SvgError thrown here escapes the test and fails it, so every value in this suite must
  // parse.
  Matrix m = parseTransform(c.value);
  // Reads the terms by pointer from a onward. This relies on a to f being six consecutive doubles
  // in that order.
  const double* got = &m.a;
  const double* want = &c.expected.a;
  for (int k = 0; k < 6; ++k)
    EXPECT_NEAR(got[k], want[k], 1e-12) << "term "
                                        << "abcdef"[k];
}

// cos 30°, sin 30° and tan 30°, for the rotate(30), skewX(30) and skewY(30) cases.
const double kC30 = std::sqrt(3.0) / 2, kS30 = 0.5, kT30 = 1 / std::sqrt(3.0);

// A few traces. rotate(90 10 20) maps (x, y) to (30 − y, x + 10), so (10, 20) stays put.
// translate(1.5.5) reads two numbers, because a second point starts a new one. 1e-400 underflows
// to 0 and is accepted, while 1e999 below is an error. The last case gives y' = −(0.5·y + 700) +
// 842 = −0.5·y + 142.
INSTANTIATE_TEST_SUITE_P(
    Svg, TransformForms,
    ::testing::Values(TransformCase{"", {}}, TransformCase{" \t\n ", {}},
                      TransformCase{"matrix(1 2 3 4 5 6)", {1, 2, 3, 4, 5, 6}},
                      TransformCase{"matrix(1,2,3,4,5,6)", {1, 2, 3, 4, 5, 6}},
                      TransformCase{"translate(10)", {1, 0, 0, 1, 10, 0}},
                      TransformCase{"translate(10, -20)", {1, 0, 0, 1, 10, -20}},
                      TransformCase{"scale(2)", {2, 0, 0, 2, 0, 0}},
                      TransformCase{"scale(2 3)", {2, 0, 0, 3, 0, 0}},
                      TransformCase{"rotate(90)", {0, 1, -1, 0, 0, 0}},
                      TransformCase{"rotate(-270)", {0, 1, -1, 0, 0, 0}},
                      TransformCase{"rotate(30)", {kC30, kS30, -kS30, kC30, 0, 0}},
                      // About (10, 20): a point goes to the origin, turns, comes back.
                      TransformCase{"rotate(90 10 20)", {0, 1, -1, 0, 30, 10}},
                      TransformCase{"skewX(45)", {1, 0, 1, 1, 0, 0}},
                      TransformCase{"skewX(30)", {1, 0, kT30, 1, 0, 0}},
                      TransformCase{"skewY(30)", {1, kT30, 0, 1, 0, 0}},
                      TransformCase{"scale (2) ", {2, 0, 0, 2, 0, 0}},
                      // Every number form.
                      TransformCase{"translate(+.5e1-1E-1)", {1, 0, 0, 1, 5, -0.1}},
                      TransformCase{"translate(1.5.5)", {1, 0, 0, 1, 1.5, 0.5}},
                      TransformCase{"translate(5.,1e-400)", {1, 0, 0, 1, 5, 0}},
                      // Lists: the rightmost is applied first.
                      TransformCase{"translate(10,20) scale(2)", {2, 0, 0, 2, 10, 20}},
                      TransformCase{"scale(2),translate(10,20)", {2, 0, 0, 2, 20, 40}},
                      TransformCase{"scale(2)translate(10,20)", {2, 0, 0, 2, 20, 40}},
                      TransformCase{" rotate(90) ,\n translate(5 0) ", {0, 1, -1, 0, 0, 5}},
                      TransformCase{"translate(5 0) rotate(90)", {0, 1, -1, 0, 5, 0}},
                      TransformCase{"matrix(1 0 0 -1 0 842) translate(100 700) scale(0.5)",
                                    {0.5, 0, 0, -0.5, 100, 142}}),
    [](const auto& info) {
      // The index prefix keeps names distinct when two values print alike.
      return std::to_string(info.index) + "_" + printable(info.param.value);
    });

TEST(Transform, ListAppliesItsRightmostFunctionFirst) {
  // (1, 0) scaled to (2, 0), turned to (0, 2), moved to (10, 22).
  Point p = parseTransform("translate(10 20) rotate(90) scale(2)").apply({1, 0});
  EXPECT_NEAR(p.x, 10, 1e-12);
  EXPECT_NEAR(p.y, 22, 1e-12);
}

// One input that must be refused, with the byte offset the error must report and a piece of its
// message.
struct ErrorCase {
  const char* value;
  // Counted in bytes from the start of value. Depending on the case, it points at a function name,
  // a number, ')' or the end of the text.
  size_t offset;
  const char* message;  // a part of it
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << '"' << c.value << '"'; }

class TransformErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(TransformErrors, AreRefusedAtTheOffendingByte) {
  const ErrorCase& c = GetParam();
  try {
    parseTransform(c.value);
    // The input was accepted when it should have been refused. Exceptions of any other type escape
    // the catch and fail the test on their own.
    FAIL() << "taken";
  } catch (const SvgError& e) {
    EXPECT_EQ(e.offset, c.offset) << e.what();
    // Only a substring is checked, so the message can carry more detail without breaking these
    // cases.
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// Too many numbers is reported at the first extra number for matrix and skewX, but at ')' for
// rotate. Too few is reported at ')'. A product that overflows is reported where the function
// making it infinite starts: the second scale begins at byte 13. A skew of 90 or −270 degrees is
// refused at byte 0. 'inf' is not read as a number.
INSTANTIATE_TEST_SUITE_P(
    Svg, TransformErrors,
    ::testing::Values(ErrorCase{"scale(1) turn(2)", 9, "unknown transform function 'turn'"},
                      ErrorCase{"Scale(2)", 0, "unknown"},
                      ErrorCase{"rotate(1 2)", 10, "rotate takes 1 or 3 numbers"},
                      ErrorCase{"matrix(1 2 3 4 5 6 7)", 19, "matrix takes 6 numbers"},
                      ErrorCase{"matrix(1 2 3 4 5)", 16, "matrix takes 6 numbers"},
                      ErrorCase{"translate()", 10, "translate takes 1 or 2 numbers"},
                      ErrorCase{"skewX(1 2)", 8, "skewX takes 1 number"},
                      ErrorCase{"translate(1,,2)", 12, "a number is missing"},
                      ErrorCase{"translate(1,)", 12, "a number is missing after ','"},
                      ErrorCase{"scale(,2)", 6, "a number is missing"},
                      ErrorCase{"translate(1 x)", 12, "a number is missing"},
                      ErrorCase{"translate(1 2", 13, "')' is missing"},
                      ErrorCase{"translate(1 ", 12, "')' is missing"},
                      ErrorCase{"scale 2", 6, "'(' is missing"},
                      ErrorCase{"scale(2) )", 9, "a transform function is expected"},
                      ErrorCase{",scale(2)", 0, "a transform function is expected"},
                      ErrorCase{"scale(2),", 8, "missing after ','"},
                      ErrorCase{"scale(1e999)", 6, "out of range"},
                      ErrorCase{"scale(1e300) scale(1e300)", 13, "not finite"},
                      ErrorCase{"skewX(90)", 0, "not finite"},
                      ErrorCase{"skewY(-270)", 0, "not finite"},
                      ErrorCase{"translate(inf)", 10, "a number is missing"}),
    [](const auto& info) {
      // Same naming scheme as the TransformForms suite.
      return std::to_string(info.index) + "_" + printable(info.param.value);
    });

// ---------------------------------------------------------------- path data

// A segment as six numbers: anchor, in handle, out handle.
struct Seg {
  // Anchor (px, py), the handle coming into it (ix, iy) and the handle leaving it (ox, oy), all in
  // the output's space.
  double px, py, ix, iy, ox, oy;
};
// A straight-line anchor: both handles sit on the point itself.
Seg at(double x, double y) { return {x, y, x, y, x, y}; }

struct Sub {
  std::vector<Seg> segs;
  // Whether the subpath ends with Z, or the shape is closed.
  bool closed;
};

// The default tolerance of 1e-5 allows for the model storing coordinates as floats. A value near
// 100 can lose a few millionths.
void expectPath(const PathData& got, const std::vector<Sub>& want, double tolerance = 1e-5) {
  // ASSERT rather than EXPECT: the loops below index got with want's sizes and must not read past
  // its end.
  ASSERT_EQ(got.subpaths.size(), want.size());
  for (size_t s = 0; s < want.size(); ++s) {
    SCOPED_TRACE("subpath " + std::to_string(s));
    const auto& sub = got.subpaths[s];
    EXPECT_EQ(sub.closed, want[s].closed);
    // A subpath is the half-open range [begin, end) of indices into the shared segments vector.
    ASSERT_EQ(sub.end - sub.begin, want[s].segs.size());
    for (size_t k = 0; k < want[s].segs.size(); ++k) {
      SCOPED_TRACE("segment " + std::to_string(k));
      const AIPathSegment& g = got.segments[sub.begin + k];
      const Seg& w = want[s].segs[k];
      EXPECT_NEAR(g.p.h, w.px, tolerance);
      EXPECT_NEAR(g.p.v, w.py, tolerance);
      EXPECT_NEAR(g.in.h, w.ix, tolerance);
      EXPECT_NEAR(g.in.v, w.iy, tolerance);
      EXPECT_NEAR(g.out.h, w.ox, tolerance);
      EXPECT_NEAR(g.out.v, w.oy, tolerance);
      // Nothing read from SVG sets the corner flag. In the native-writer test, corners are set
      // only afterwards, from q:corner.
      EXPECT_EQ(g.corner, 0);
    }
  }
}

// Parses into fresh data with the identity matrix and the wide limits, unless told otherwise.
PathData path(std::string_view d, const Matrix& m = {}, const PathLimits& limits = kLimits) {
  PathData out;
  parsePath(d, m, limits, out);
  return out;
}

struct PathCase {
  const char* d;
  std::vector<Sub> expected;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << '"' << c.d << '"'; }

class PathGrammar : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathGrammar, GivesTheSegmentsSvgDraws) {
  expectPath(path(GetParam().d), GetParam().expected);
}

// Worked traces. "m10 20 l5 5 h10 v-5 z" gives (10,20) (15,25) (25,25) (25,20), and z closes
// without repeating the first anchor. In Q30 30 60 0 the handles lie two thirds of the way from
// each end to (30,30), at (20,20) and (40,20). A T or S with no earlier quadratic or cubic uses
// the current point as its control: T30 30 from (0,0) puts the in handle at (10,10). A curve
// ending on the first point gives its in handle to the first anchor. A zero radius draws a line,
// and equal endpoints draw nothing.
INSTANTIATE_TEST_SUITE_P(
    Svg, PathGrammar,
    ::testing::Values(
        PathCase{"", {}}, PathCase{" \n", {}}, PathCase{"M10 20", {{{at(10, 20)}, false}}},
        PathCase{"M10 20 L30 40", {{{at(10, 20), at(30, 40)}, false}}},
        PathCase{"m10 20 l5 5 h10 v-5 z",
                 {{{at(10, 20), at(15, 25), at(25, 25), at(25, 20)}, true}}},
        PathCase{"M10 20 H30 V0 h-5 v5",
                 {{{at(10, 20), at(30, 20), at(30, 0), at(25, 0), at(25, 5)}, false}}},
        // After a moveto its further pairs are lines, relative after m.
        PathCase{"M0 0 10 0 10 10", {{{at(0, 0), at(10, 0), at(10, 10)}, false}}},
        PathCase{"m1 1 2 2", {{{at(1, 1), at(3, 3)}, false}}},
        PathCase{"M 1,2,3,4 , 5 6", {{{at(1, 2), at(3, 4), at(5, 6)}, false}}},
        // Signs and points as separators, exponents.
        PathCase{"M10-20L.5.5", {{{at(10, -20), at(0.5, 0.5)}, false}}},
        PathCase{"M1e-3,2E+1l+1-1e1", {{{at(0.001, 20), at(1.001, 10)}, false}}},
        PathCase{"M5.e1 .5e1", {{{at(50, 5)}, false}}},
        // Several subpaths; after Z relative commands start from its start.
        PathCase{"M0 0L1 0M5 5L6 5Z",
                 {{{at(0, 0), at(1, 0)}, false}, {{at(5, 5), at(6, 5)}, true}}},
        PathCase{"M10 10 l10 0 z l0 10",
                 {{{at(10, 10), at(20, 10)}, true}, {{at(10, 10), at(10, 20)}, false}}},
        PathCase{"M10 10 l10 0 z m0 10 l5 0",
                 {{{at(10, 10), at(20, 10)}, true}, {{at(10, 20), at(15, 20)}, false}}},
        PathCase{"M0 0 L1 0 Z Z", {{{at(0, 0), at(1, 0)}, true}}},
        // Curves: the handle leaving an anchor is set by the curve after it.
        PathCase{"M0 0 C1 2 3 4 5 6", {{{{0, 0, 0, 0, 1, 2}, {5, 6, 3, 4, 5, 6}}, false}}},
        PathCase{"m1 1 c1 2 3 4 5 6", {{{{1, 1, 1, 1, 2, 3}, {6, 7, 4, 5, 6, 7}}, false}}},
        // S mirrors the last handle in the current point...
        PathCase{
            "M0 0 C0 10 10 10 10 0 S20 -10 20 0",
            {{{{0, 0, 0, 0, 0, 10}, {10, 0, 10, 10, 10, -10}, {20, 0, 20, -10, 20, 0}}, false}}},
        PathCase{
            "M0 0 C0 10 10 10 10 0 s10 -10 10 0",
            {{{{0, 0, 0, 0, 0, 10}, {10, 0, 10, 10, 10, -10}, {20, 0, 20, -10, 20, 0}}, false}}},
        // ... but only after a cubic: else its first handle is the point.
        PathCase{"M0 0 L10 0 S20 10 30 0",
                 {{{at(0, 0), at(10, 0), {30, 0, 20, 10, 30, 0}}, false}}},
        PathCase{"M0 0 Q10 10 20 0 S40 10 40 0",
                 {{{{0, 0, 0, 0, 20.0 / 3, 20.0 / 3},
                    {20, 0, 20 + -20.0 / 3, 20.0 / 3, 20, 0},
                    {40, 0, 40, 10, 40, 0}},
                   false}}},
        // A quadratic is the cubic with handles two thirds to its control.
        PathCase{"M0 0 Q30 30 60 0", {{{{0, 0, 0, 0, 20, 20}, {60, 0, 40, 20, 60, 0}}, false}}},
        // T mirrors the control point (30 30) to (90 -30).
        PathCase{"M0 0 Q30 30 60 0 T120 0",
                 {{{{0, 0, 0, 0, 20, 20}, {60, 0, 40, 20, 80, -20}, {120, 0, 100, -20, 120, 0}},
                   false}}},
        PathCase{"M0 0 q30 30 60 0 t60 0",
                 {{{{0, 0, 0, 0, 20, 20}, {60, 0, 40, 20, 80, -20}, {120, 0, 100, -20, 120, 0}},
                   false}}},
        PathCase{"M0 0 T30 30", {{{{0, 0, 0, 0, 0, 0}, {30, 30, 10, 10, 30, 30}}, false}}},
        PathCase{
            "M0 0 C0 10 10 10 10 0 T20 0",
            {{{{0, 0, 0, 0, 0, 10}, {10, 0, 10, 10, 10, 0}, {20, 0, 20.0 - 20.0 / 3, 0, 20, 0}},
              false}}},
        // A curved closing side: its last anchor is the first one.
        PathCase{"M0 0 C0 10 10 10 10 0 C10 -10 0 -10 0 0 Z",
                 {{{{0, 0, 0, -10, 0, 10}, {10, 0, 10, 10, 10, -10}}, true}}},
        PathCase{"m0 0 c0 10 10 10 10 0 c0 -10 -10 -10 -10 0 z",
                 {{{{0, 0, 0, -10, 0, 10}, {10, 0, 10, 10, 10, -10}}, true}}},
        // A straight one ending on the first point keeps every anchor...
        PathCase{"M0 0 L10 0 L10 10 L0 0 Z", {{{at(0, 0), at(10, 0), at(10, 10), at(0, 0)}, true}}},
        // ... and a curve that does not end there closes with a line.
        PathCase{"M0 0 C0 10 10 10 10 0 Z",
                 {{{{0, 0, 0, 0, 0, 10}, {10, 0, 10, 10, 10, 0}}, true}}},
        // Arcs that are not: the same endpoints draw nothing, a zero radius a
        // line.
        PathCase{"M0 0 A5 5 0 0 1 0 0", {{{at(0, 0)}, false}}},
        PathCase{"M0 0 A0 5 0 0 1 10 0", {{{at(0, 0), at(10, 0)}, false}}},
        PathCase{"M0 0 a5 0 0 1 1 10 0 Z", {{{at(0, 0), at(10, 0)}, true}}}),
    [](const auto& info) { return std::to_string(info.index) + "_" + printable(info.param.d); });

// Each expected value is the float nearest to the decimal written, so the coordinates must match
// with ==, not within a tolerance.
TEST(PathData, WritersPolygonsReadToTheirExactFloats) {
  // H and V repeat the other coordinate, so the anchors alternate between two x values and two y
  // values.
  PathData p = path("M125.8567 685V615.5228H126.7921V685Z");
  ASSERT_EQ(p.subpaths.size(), 1u);
  EXPECT_TRUE(p.subpaths[0].closed);
  ASSERT_EQ(p.segments.size(), 4u);
  float xs[] = {125.8567f, 125.8567f, 126.7921f, 126.7921f};
  float ys[] = {685.0f, 615.5228f, 615.5228f, 685.0f};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(p.segments[k].p.h, xs[k]);
    EXPECT_EQ(p.segments[k].p.v, ys[k]);
  }
}

TEST(PathData, AbsoluteCoordinatesReadAsFloatsNotAsRoundedDoubles) {
  // A decimal whose nearest double lies so close to the midpoint of two
  // floats that rounding it again picks the other float.
  const char* d = "M1.00000005960464477550 0";
  float direct = 1.00000005960464477550f;
  double twice = 1.00000005960464477550;
  // Guards the premise. If both roads gave the same float, the test would prove nothing.
  ASSERT_NE(direct, static_cast<float>(twice)) << "the case no longer shows the difference";
  EXPECT_EQ(path(d).segments[0].p.h, direct);
  // The first m is an absolute moveto.
  EXPECT_EQ(path(std::string("m") + (d + 1)).segments[0].p.h, direct);
}

// Short decimals take a quicker way than from_chars; both must give the
// same correctly rounded number, float and double alike.
TEST(PathData, NumbersReadAsFromCharsReadsThem) {
  // A fixed seed, so every run checks the same strings and a failure can be repeated.
  std::mt19937 random(7);
  std::vector<std::string> written;
  char text[64];
  // Each round adds two strings: the shortest round-trip text of a random float, and a fixed-point
  // decimal.
  for (int k = 0; k < 20000; ++k) {
    float f;
    do {
      // Random bits reach every float, subnormals included. NaN, infinities and anything beyond
      // the 1e7 coordinate limit are drawn again.
      uint32_t bits = random();
      std::memcpy(&f, &bits, sizeof f);
    } while (!std::isfinite(f) || std::fabs(f) > 1e7f);
    written.emplace_back(text, std::to_chars(text, text + sizeof text, f).ptr);
    // Fixed decimals of every length, as other writers write them.
    double d = std::ldexp(static_cast<double>(random()), -static_cast<int>(random() % 40));
    int places = static_cast<int>(random() % 12);
    written.emplace_back(
        text, std::to_chars(text, text + sizeof text, d, std::chars_format::fixed, places).ptr);
  }
  // Values near 2^24, where floats stop holding every integer, plus very long and very short
  // decimals. Those above 1e7 are skipped at the limit check below.
  for (const char* odd : {"16777216", "16777217", "0.16777217", "9999999999.5", "0.0000000001",
                          "0.00000000001", "1234567890123456789", "12345678901234567890"})
    written.emplace_back(odd);
  PathData p;
  for (const std::string& w : written) {
    float f;
    double d;
    // from_chars is the reference: it rounds the decimal correctly to a float and, separately, to
    // a double.
    ASSERT_EQ(std::from_chars(w.data(), w.data() + w.size(), f).ec, std::errc()) << w;
    ASSERT_EQ(std::from_chars(w.data(), w.data() + w.size(), d).ec, std::errc()) << w;
    // parsePath would refuse these as out of range, so the transform check is skipped with them.
    if (std::fabs(d) > 1e7) continue;
    // Reuses p on each round, which relies on parsePath clearing earlier output, as the next test
    // shows.
    parsePath("M" + w + " " + w, {}, kLimits, p);
    // Path coordinates must be the float from_chars gives, bit for bit. A transform's numbers must
    // be the double it gives.
    EXPECT_TRUE(sameBits(p.segments[0].p.h, f) && sameBits(p.segments[0].p.v, f)) << w;
    EXPECT_EQ(parseTransform("translate(" + w + ")").e, d) << w;
  }
}

TEST(PathData, ReadingIntoTheSameDataStartsItAfresh) {
  PathData p;
  parsePath("M0 0 L1 1 Z M5 5 L6 6", {}, kLimits, p);
  parsePath("M2 2 L3 3", {}, kLimits, p);
  // None of the first call's two subpaths or its closing survives.
  expectPath(p, {{{at(2, 2), at(3, 3)}, false}});
}

TEST(PathData, PointsGoThroughTheMatrixWithTheirHandles) {
  // The matrix maps (x, y) to (2·x + 100, 200 − y).
  Matrix m = parseTransform("translate(100 200) scale(2 -1)");
  // (1,2) goes to (102,198), the controls (3,4) and (5,6) to (106,196) and (110,194), (7,8) to
  // (114,192). h1 moves x from 7 to 8 in user space, which lands at 116.
  expectPath(
      path("M1 2 C3 4 5 6 7 8 h1", m),
      {{{{102, 198, 102, 198, 106, 196}, {114, 192, 110, 194, 114, 192}, at(116, 192)}, false}});
  // Relative numbers add up in user space.
  expectPath(path("m1 2 l1 1", m), {{{at(102, 198), at(104, 197)}, false}});
}

// ------------------------------------------------------------------- arcs

struct Ellipse {
  // Centre, radii along the ellipse's own axes, and the turn of those axes in degrees.
  double cx, cy, rx, ry, degrees;
  // The point at parameter t: the axis-aligned point (rx·cos t, ry·sin t), turned by degrees, then
  // moved to the centre.
  Point at(double t) const {
    double c = std::cos(degrees * std::numbers::pi / 180),
           s = std::sin(degrees * std::numbers::pi / 180);
    return {cx + rx * c * std::cos(t) - ry * s * std::sin(t),
            cy + rx * s * std::cos(t) + ry * c * std::sin(t)};
  }
  // The parameter whose point is along the same ray from the centre in the
  // ellipse's own frame: a point of the ellipse at least as near as any.
  double param(Point p) const {
    double c = std::cos(degrees * std::numbers::pi / 180),
           s = std::sin(degrees * std::numbers::pi / 180);
    double dx = p.x - cx, dy = p.y - cy;
    // Undoing the turn and dividing by the radii maps the ellipse to the unit circle. atan2 then
    // gives the angle in (−π, π].
    return std::atan2((-s * dx + c * dy) / ry, (c * dx + s * dy) / rx);
  }
};

// The cubic from a to b uses a's anchor and out handle and b's in handle and anchor. t = 0 gives
// a.p and t = 1 gives b.p.
Point bezier(const AIPathSegment& a, const AIPathSegment& b, double t) {
  double u = 1 - t;
  double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
  return {w0 * a.p.h + w1 * a.out.h + w2 * b.in.h + w3 * b.p.h,
          w0 * a.p.v + w1 * a.out.v + w2 * b.in.v + w3 * b.p.v};
}

struct ArcCase {
  const char* d;
  Ellipse ellipse;
  // The arc's parameters run from `from` by `sweep` (radians, signed).
  double from, sweep;
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << '"' << c.d << '"'; }

class Arcs : public ::testing::TestWithParam<ArcCase> {};

TEST_P(Arcs, StayWithin1e4OfTheirEllipseOnTheSideTheFlagsChoose) {
  const ArcCase& c = GetParam();
  // Parsed with the identity matrix, so the output must match the ellipse in user space.
  PathData p = path(c.d);
  ASSERT_EQ(p.subpaths.size(), 1u);
  ASSERT_GE(p.segments.size(), 2u);
  const auto& e = c.ellipse;
  // The last anchor must be the ellipse's point at the end of the sweep, within 1e-4.
  Point end = e.at(c.from + c.sweep);
  EXPECT_NEAR(p.segments.back().p.h, end.x, 1e-4);
  EXPECT_NEAR(p.segments.back().p.v, end.y, 1e-4);
  double worst = 0;
  // Each piece is the cubic between anchor k and anchor k + 1.
  for (size_t k = 0; k + 1 < p.segments.size(); ++k) {
    // No piece turns more than a quarter.
    double a = e.param({p.segments[k].p.h, p.segments[k].p.v});
    double b = e.param({p.segments[k + 1].p.h, p.segments[k + 1].p.v});
    // Wraps the difference into [−π, π], so a piece crossing the ±π seam is still measured as
    // short.
    double turn = std::remainder(b - a, 2 * std::numbers::pi);
    EXPECT_LE(std::fabs(turn), std::numbers::pi / 2 * (1 + 1e-3)) << "piece " << k;
    // Samples 65 points per piece. The distance to the ellipse's point of the same parameter
    // bounds the distance to the ellipse from above.
    for (int j = 0; j <= 64; ++j) {
      Point q = bezier(p.segments[k], p.segments[k + 1], j / 64.0);
      double t = e.param(q);
      Point on = e.at(t);
      worst = std::max(worst, std::hypot(q.x - on.x, q.y - on.y));
      // Along the arc the flags chose, not its other part.
      double along = std::remainder(t - c.from, 2 * std::numbers::pi);
      // A sample a hair behind the start, from rounding, is kept near zero. Anything further back
      // is counted a full turn on, and then fails the check below.
      if (c.sweep > 0 && along < -1e-6) along += 2 * std::numbers::pi;
      if (c.sweep < 0 && along > 1e-6) along -= 2 * std::numbers::pi;
      // Checks that the sample lies within the sweep's extent.
      EXPECT_LE(std::fabs(along), std::fabs(c.sweep) + 1e-6) << "piece " << k << " t " << j;
      // Checks that it lies on the sweep's side of the start, so it is on the arc the flags chose
      // and not the other one.
      EXPECT_GE(along * c.sweep, -1e-6) << "piece " << k << " t " << j;
    }
  }
  // Float anchors far from the origin carry their own rounding.
  EXPECT_LE(worst, 1e-4 + 1e-7 * std::max(std::fabs(e.cx), std::fabs(e.cy)));
}

// A short name for π, used in the arc cases below.
const double kPi = std::numbers::pi;
// An ellipse turned 30 degrees about the origin, from its parameter 0 to
// pi/2: the endpoints' four arcs are the two ellipses' small and large ones.
const Ellipse kTurned{0, 0, 100, 50, 30};

// Radii of 10 and 5 against a chord of 100 are scaled by 5 to 50 and 25. Negative radii count as
// positive. A rotation of 390 draws as 30. In "01" the large-arc flag is 0 and the sweep flag 1.
// The second 1000 circle has its centre at (1000, 0), and its 3π/2 sweep from π ends at (1000,
// 1000).
INSTANTIATE_TEST_SUITE_P(
    Svg, Arcs,
    ::testing::Values(
        // Half a circle: the flags choose the side.
        ArcCase{"M0 0 A50 50 0 0 1 100 0", {50, 0, 50, 50, 0}, kPi, kPi},
        ArcCase{"M0 0 A50 50 0 1 0 100 0", {50, 0, 50, 50, 0}, kPi, -kPi},
        // Radii too small are scaled up until the arc reaches, in ratio.
        ArcCase{"M0 0 A10 10 0 0 1 100 0", {50, 0, 50, 50, 0}, kPi, kPi},
        ArcCase{"M0 0 A10 5 0 0 0 100 0", {50, 0, 50, 25, 0}, kPi, -kPi},
        ArcCase{"M0 0 A-10 -5 0 0 0 100 0", {50, 0, 50, 25, 0}, kPi, -kPi},
        // A turned ellipse, its four arcs between the same two points.
        ArcCase{"M86.60254037844386 50 A100 50 30 0 1 -25 43.30127018922193", kTurned, 0, kPi / 2},
        ArcCase{"M86.60254037844386 50 A100 50 30 1 0 -25 43.30127018922193", kTurned, 0,
                -3 * kPi / 2},
        ArcCase{"M86.60254037844386 50 A100 50 390 0 1 -25 43.30127018922193", kTurned, 0, kPi / 2},
        // A large circle needs shorter pieces; relative and with the flags
        // written with no space.
        ArcCase{"M0 0 a1000 1000 0 01 1000 1000", {0, 1000, 1000, 1000, 0}, -kPi / 2, kPi / 2},
        ArcCase{"M0,0a1000,1000,0,1,1,1000,1000", {1000, 0, 1000, 1000, 0}, kPi, 3 * kPi / 2},
        // Turned a quarter: rx lies along y.
        ArcCase{"M0 0 A20 10 90 0 1 0 40", {0, 20, 20, 10, 90}, kPi, kPi}),
    [](const auto& info) { return std::to_string(info.index) + "_" + printable(info.param.d); });

// Its endpoints read as floats make it a hair more than half: still two
// pieces.
TEST(Arcs, HalfOfATinyCircleIsTwoQuarters) {
  // Three anchors are the start and the ends of two pieces.
  PathData p = path("M0 0 A0.01 0.01 0 1 1 0.02 0");
  EXPECT_EQ(p.segments.size(), 3u);
}

TEST(Arcs, FollowTheMatrixAfterTheyAreMade) {
  // The arc is built in user space and then scaled, so it must match the arc drawn at twice the
  // size without a matrix.
  PathData p = path("M0 0 A50 50 0 0 1 100 0", parseTransform("scale(2)"));
  PathData q = path("M0 0 A100 100 0 0 1 200 0");
  ASSERT_EQ(p.segments.size(), q.segments.size());
  EXPECT_NEAR(p.segments.back().p.h, 200, 1e-9);
  // Half the circle from (0, 0) through the top on the screen (y < 0).
  Point mid = bezier(p.segments[0], p.segments[1], 1);
  EXPECT_LT(mid.y, 0);
}

// ---------------------------------------------------------------- errors

class PathErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PathErrors, AreRefusedAtTheOffendingByte) {
  const ErrorCase& c = GetParam();
  try {
    // A limit of 5 segments per subpath, so the last two cases can reach it with little text.
    path(c.value, {}, {1e7, 5});
    FAIL() << "taken";
  } catch (const SvgError& e) {
    EXPECT_EQ(e.offset, c.offset) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// "M1 2e" reads 2 and leaves 'e' to be taken as a command, because an exponent needs digits. "l9e6
// 0 9e6 0" adds up to 1.8e7 and is refused at the second pair. The six-segment case is refused at
// byte 21, where the sixth pair starts. The arc is refused at its first number, because its pieces
// count toward the same limit.
INSTANTIATE_TEST_SUITE_P(
    Svg, PathErrors,
    ::testing::Values(ErrorCase{"L10 10", 0, "path data must begin with a moveto"},
                      ErrorCase{"  10 10", 2, "path data must begin with a moveto"},
                      ErrorCase{"M", 1, "a number is missing after M"},
                      ErrorCase{"M10", 3, "a number is missing after M"},
                      ErrorCase{"M10,20,L5 5", 7, "a number is missing after M"},
                      ErrorCase{"M 1 2 L,3 4", 7, "a number is missing after L"},
                      ErrorCase{"M0 0 C1 2 3 4", 13, "a number is missing after C"},
                      ErrorCase{"M0 0 L-. 0", 6, "a number is missing after L"},
                      ErrorCase{"M0 0 h", 6, "a number is missing after h"},
                      ErrorCase{"M10 20 X5", 7, "'X' is not a path command"},
                      ErrorCase{"M10 20 e5", 7, "'e' is not a path command"},
                      ErrorCase{"M1 2e", 4, "'e' is not a path command"},
                      ErrorCase{"M1e 2", 2, "a number is missing after M"},
                      ErrorCase{"M0 0 Z 5", 7, "a number cannot follow Z"},
                      ErrorCase{"M0 0 z,", 6, "',' is not a path command"},
                      ErrorCase{"M0 0\x01", 4, "an unexpected byte"},
                      ErrorCase{"M0 0 A1 1 0 2 0 5 5", 12, "a flag (0 or 1) is missing after A"},
                      ErrorCase{"M0 0 a1 1 0 0", 13, "a flag (0 or 1) is missing after a"},
                      ErrorCase{"M0 0 L1e999 0", 6, "a number is out of range"},
                      ErrorCase{"M0 0 l-1e999 0", 6, "a number is out of range"},
                      ErrorCase{"M0 0 L2e7 0", 6, "a coordinate is out of range"},
                      ErrorCase{"M0 0 C1 1 1 1e8 3 3", 10, "a coordinate is out of range"},
                      ErrorCase{"M0 0 l9e6 0 9e6 0", 12, "a coordinate is out of range"},
                      // At most five segments a subpath here.
                      ErrorCase{"M0 0 1 1 2 2 3 3 4 4 5 5", 21,
                                "a subpath of more than 5 segments"},
                      ErrorCase{"M0 0 A1000 1000 0 1 1 1 0", 6, "a subpath of more than 5"}));

TEST(PathData, CountsSegmentsPerSubpath) {
  // Ten segments in all, but five in each subpath, so the limit is per subpath.
  EXPECT_NO_THROW(path("M0 0 1 1 2 2 3 3 4 4 Z M0 0 1 1 2 2 3 3 4 4", {}, {1e7, 5}));
}

TEST(PathData, LimitsHoldAfterTheMatrix) {
  // 5e6 is within the 1e7 limit.
  EXPECT_NO_THROW(path("M0 0 L5e6 0", {}, kLimits));
  try {
    // Tripled, it is 1.5e7, so the limit applies to coordinates after the matrix. The error still
    // points at the number written, byte 6.
    path("M0 0 L5e6 0", parseTransform("scale(3)"), kLimits);
    FAIL() << "taken";
  } catch (const SvgError& e) {
    EXPECT_EQ(e.offset, 6u);
  }
}

// ------------------------------------------- the native writer's own drawing

struct Drawn {
  // The native reader's segments for one path, copied out of the document.
  std::vector<AIPathSegment> segments;
  bool closed;
};

// The paths of a native document in the order it holds them (texts' own
// paths left out), as the native reader made them.
void collect(const doc::Document& d, std::vector<Drawn>& out) {
  d.forEachArt([&](doc::Art& a) {
    // Only paths are gathered. Other art is passed over, while the order of the paths is kept.
    if (a.kind != doc::ArtKind::Path) return;
    Drawn p{{}, a.closed};
    for (const AIPathSegment& s : a.segments) p.segments.push_back(s);
    out.push_back(p);
  });
}

// Every path the writer draws exactly (no q:segments beside its `d`) reads
// through parsePath to the very segments the native reader makes of it.
TEST(PathData, ReadsTheNativeWritersDrawingAsTheNativeReaderDoes) {
  // Counts that prove the comparison was not vacuous. They are checked at the end.
  size_t compared = 0, curves = 0, closed = 0;
  PathData parsed;
  // Sixty seeded random documents are written and read back by the native code. The same text is
  // then walked as XML, so the two orders can be paired.
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::string written = doc::writeNative(*doc::testing::randomDocument(seed));
    std::vector<Drawn> model;
    collect(*doc::readDocument(written), model);

    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(written.c_str()));
    // Paths and the paths of compound paths, in document order.
    std::vector<pugi::xml_node> elements;
    // A depth-first walk with an explicit stack. Children are pushed last to first, so the first
    // child is popped first and elements come out in document order.
    std::vector<pugi::xml_node> stack{xml.document_element()};
    while (!stack.empty()) {
      pugi::xml_node e = stack.back();
      stack.pop_back();
      std::string name = e.name();
      // The whole text subtree is skipped, so a text's own paths are never gathered.
      if (name == "text") continue;
      // A compound path is only a container. Its q:path children are the drawn paths, each paired
      // with one model path.
      if ((name == "path" && std::string(e.attribute("q:kind").value()) != "compound") ||
          name == "q:path")
        elements.push_back(e);
      std::vector<pugi::xml_node> children(e.children().begin(), e.children().end());
      for (auto c = children.rbegin(); c != children.rend(); ++c)
        if (c->type() == pugi::node_element) stack.push_back(*c);
    }
    // Pairing by index needs the two walks to find the same paths in the same order.
    ASSERT_EQ(elements.size(), model.size());
    for (size_t k = 0; k < elements.size(); ++k) {
      pugi::xml_node e = elements[k];
      // These paths carry their segments separately, so their d is not the drawing to compare.
      if (e.attribute("q:segments")) continue;
      parsePath(e.attribute("d").value(), {}, kLimits, parsed);
      // Each drawn element holds exactly one subpath.
      ASSERT_EQ(parsed.subpaths.size(), 1u);
      // The native reader's own flags, as it sets them over what is read.
      if (auto corners = e.attribute("q:corner"))
        for (size_t j = 0; j < parsed.segments.size(); ++j)
          parsed.segments[j].corner = corners.value()[j] == '1';
      const Drawn& want = model[k];
      EXPECT_EQ(parsed.subpaths[0].closed, want.closed) << e.attribute("d").value();
      ASSERT_EQ(parsed.segments.size(), want.segments.size()) << e.attribute("d").value();
      for (size_t j = 0; j < want.segments.size(); ++j) {
        const AIPathSegment &g = parsed.segments[j], &w = want.segments[j];
        // Every coordinate must match bit for bit, as the native reader's floats, not merely come
        // close.
        EXPECT_TRUE(sameBits(g.p.h, w.p.h) && sameBits(g.p.v, w.p.v) && sameBits(g.in.h, w.in.h) &&
                    sameBits(g.in.v, w.in.v) && sameBits(g.out.h, w.out.h) &&
                    sameBits(g.out.v, w.out.v) && g.corner == w.corner)
            << e.attribute("d").value() << " segment " << j;
      }
      ++compared;
      closed += want.closed;
      for (const auto& s : want.segments)
        curves += !sameBits(s.in.h, s.p.h) || !sameBits(s.out.v, s.p.v);
    }
  }
  // The random documents hold all the kinds worth comparing.
  EXPECT_GT(compared, 40u);
  // At least one curve and one closed path must have been compared, so both cases are exercised.
  EXPECT_GT(curves, 0u);
  EXPECT_GT(closed, 0u);
}

// ------------------------------------------------------------------ shapes

struct Attrs : Attributes {
  // std::less<> lets find take a string_view without building a std::string.
  std::map<std::string, std::string, std::less<>> values;
  Attrs(std::initializer_list<std::pair<const std::string, std::string>> v) : values(v) {}
  // Returns nullptr for a missing attribute. The pointer stays valid only as long as the map does.
  const char* get(std::string_view name) const override {
    auto it = values.find(name);
    return it == values.end() ? nullptr : it->second.c_str();
  }
};

PathData shape(std::string_view element, const Attrs& a, const Matrix& m = {}) {
  PathData out;
  // A leftover segment: every expected result below, including the empty ones, shows that
  // shapePath cleared it.
  out.segments.push_back({});  // cleared first
  shapePath(element, a, m, kLimits, out);
  return out;
}

TEST(Shapes, KnowTheBasicShapes) {
  // The name must match exactly; "Rect" with a capital is refused below.
  for (const char* e : {"rect", "circle", "ellipse", "line", "polyline", "polygon"})
    EXPECT_TRUE(isBasicShape(e)) << e;
  for (const char* e : {"path", "text", "g", "Rect", ""}) EXPECT_FALSE(isBasicShape(e)) << e;
}

TEST(Shapes, RectIsItsFourCorners) {
  // The top-left corner comes first, then the other corners in turn, closed, with no repeat of the
  // first anchor.
  expectPath(shape("rect", {{"x", "10"}, {"y", "20"}, {"width", "30"}, {"height", "40"}}),
             {{{at(10, 20), at(40, 20), at(40, 60), at(10, 60)}, true}});
}

TEST(Shapes, RoundedRectHasQuarterEllipseCorners) {
  // Handles are κ·r long and run along the side, toward the corner they round.
  const double k = kKappa * 5;
  // ry left out takes rx.
  expectPath(
      shape("rect", {{"x", "10"}, {"y", "20"}, {"width", "30"}, {"height", "40"}, {"rx", "5"}}),
      {{{{15, 20, 15 - k, 20, 15, 20},
         {35, 20, 35, 20, 35 + k, 20},
         {40, 25, 40, 25 - k, 40, 25},
         {40, 55, 40, 55, 40, 55 + k},
         {35, 60, 35 + k, 60, 35, 60},
         {15, 60, 15, 60, 15 - k, 60},
         {10, 55, 10, 55 + k, 10, 55},
         {10, 25, 10, 25, 10, 25 - k}},
        true}});
}

TEST(Shapes, RoundedRectRadiiAreClampedAndSidesOfNoLengthLeftOut) {
  // rx 100 is half the width, 15: the top and bottom sides are gone.
  const double kx = kKappa * 15, ky = kKappa * 5;
  expectPath(shape("rect", {{"x", "10"},
                            {"y", "20"},
                            {"width", "30"},
                            {"height", "40"},
                            {"rx", "100"},
                            {"ry", "5"}}),
             {{{{25, 20, 25 - kx, 20, 25 + kx, 20},
                {40, 25, 40, 25 - ky, 40, 25},
                {40, 55, 40, 55, 40, 55 + ky},
                {25, 60, 25 + kx, 60, 25 - kx, 60},
                {10, 55, 10, 55 + ky, 10, 55},
                {10, 25, 10, 25, 10, 25 - ky}},
               true}});
  // rx given alone stands for ry before each is clamped: an ellipse.
  PathData e = shape("rect", {{"width", "30"}, {"height", "40"}, {"rx", "100"}});
  EXPECT_EQ(e.segments.size(), 4u);
  EXPECT_EQ(e.segments[0].p.h, 15);
  EXPECT_EQ(e.segments[1].p.v, 20);
  EXPECT_EQ(e.segments[2].p.v, 40);
}

TEST(Shapes, CircleRunsThroughItsFourExtremes) {
  // The anchors start at the rightmost point and go through the bottom (y grows downward), the
  // left and the top.
  PathData c = shape("circle", {{"cx", "50"}, {"cy", "40"}, {"r", "10"}});
  const double k = kKappa * 10;
  expectPath(c, {{{{60, 40, 60, 40 - k, 60, 40 + k},
                   {50, 50, 50 + k, 50, 50 - k, 50},
                   {40, 40, 40, 40 + k, 40, 40 - k},
                   {50, 30, 50 - k, 30, 50 + k, 30}},
                  true}});
  // Each quarter passes through the circle at its middle too.
  Point mid = bezier(c.segments[0], c.segments[1], 0.5);
  // The midpoint of the first quarter is 10 from the centre within 1e-5, as κ guarantees.
  EXPECT_NEAR(std::hypot(mid.x - 50, mid.y - 40), 10, 1e-5);
}

TEST(Shapes, EllipseTakesOneRadiusForBothWhenTheOtherIsAuto) {
  const double k = kKappa * 20;
  // ry "auto" takes rx's 20, and a missing cx or cy counts as 0.
  expectPath(shape("ellipse", {{"rx", "20"}, {"ry", "auto"}}), {{{{20, 0, 20, -k, 20, k},
                                                                  {0, 20, k, 20, -k, 20},
                                                                  {-20, 0, -20, k, -20, -k},
                                                                  {0, -20, -k, -20, k, -20}},
                                                                 true}});
  PathData e = shape("ellipse", {{"cx", "1"}, {"cy", "2"}, {"rx", "20"}, {"ry", "10"}});
  ASSERT_EQ(e.segments.size(), 4u);
  // cx + rx = 1 + 20 = 21, and cy + ry = 2 + 10 = 12.
  EXPECT_EQ(e.segments[0].p.h, 21);
  EXPECT_EQ(e.segments[1].p.v, 12);
}

TEST(Shapes, LineAndPolylineAreOpenPolygonClosed) {
  expectPath(shape("line", {{"x1", "1"}, {"y1", "2"}, {"x2", "3"}, {"y2", "4"}}),
             {{{at(1, 2), at(3, 4)}, false}});
  // Commas, spaces and newlines all separate the numbers in points.
  expectPath(shape("polyline", {{"points", "0,0 10,0\n10 10"}}),
             {{{at(0, 0), at(10, 0), at(10, 10)}, false}});
  expectPath(shape("polygon", {{"points", " 0,0,10,0 , 10,10 "}}),
             {{{at(0, 0), at(10, 0), at(10, 10)}, true}});
  // As in path data, a sign or a second point starts a new number: 1-2,3-4.5.5 is (1,−2) (3,−4.5)
  // plus a lone .5, which is dropped.
  expectPath(shape("polygon", {{"points", "1-2,3-4.5.5"}}), {{{at(1, -2), at(3, -4.5)}, true}});
}

TEST(Shapes, AnOddNumberAtTheEndOfPointsIsPassedOver) {
  // No error is raised. The lone 10 is dropped and the two whole pairs are drawn.
  expectPath(shape("polyline", {{"points", "0,0 10,0 10"}}), {{{at(0, 0), at(10, 0)}, false}});
}

TEST(Shapes, ShapesOfNoSizeDrawNothing) {
  // A zero, missing or auto size draws nothing. So does a list holding fewer than two points.
  const std::vector<std::pair<const char*, Attrs>> none = {
      {"rect", {{"width", "0"}, {"height", "10"}}},
      {"rect", {{"width", "10"}}},
      {"rect", {{"width", "auto"}, {"height", "10"}}},
      {"circle", {{"r", "0"}}},
      {"circle", {{"cx", "5"}}},
      {"ellipse", {{"rx", "5"}, {"ry", "0"}}},
      {"ellipse", {}},
      {"polyline", {{"points", "5 5"}}},
      {"polygon", {{"points", "5 5 6"}}},
      {"polygon", {{"points", " "}}},
      {"polygon", {}},
  };
  for (const auto& [element, attrs] : none) {
    PathData p = shape(element, attrs);
    // Neither a subpath nor the leftover segment from shape may remain.
    EXPECT_TRUE(p.subpaths.empty() && p.segments.empty()) << element;
  }
}

// A user unit is a CSS pixel, as browsers and Inkscape draw them.
TEST(Shapes, LengthsInEveryUnitCountInCssPixels) {
  // 96 px = 1 in = 72 pt = 25.4 mm = 2.54 cm = 6 pc. Spaces around the value and an upper-case
  // unit are accepted.
  for (const char* w : {"96", "96px", "72pt", "1in", "25.4mm", "2.54cm", "6pc", " 6PC "}) {
    PathData p = shape("rect", {{"width", w}, {"height", "1"}});
    ASSERT_EQ(p.segments.size(), 4u) << w;
    // segments[1] is the top-right corner, so its x is the width, since x defaults to 0.
    EXPECT_NEAR(p.segments[1].p.h, 96, 1e-4) << w;
  }
}

TEST(Shapes, GoThroughTheMatrix) {
  // scale(2) is applied first and then translate: (1,2) becomes (12,4) and (3,4) becomes (16,8).
  expectPath(shape("line", {{"x1", "1"}, {"y1", "2"}, {"x2", "3"}, {"y2", "4"}},
                   parseTransform("translate(10 0) scale(2)")),
             {{{at(12, 4), at(16, 8)}, false}});
}

TEST(Shapes, BadAttributesAreRefusedNamingThem) {
  struct Bad {
    const char* element;
    Attrs attrs;
    size_t offset;
    const char* message;
  };
  // Offsets count within the attribute's value. " -1" is refused at its '-', "10%" at its '%',
  // "5em" at its 'e', and "0,0 1,1 2e7,0" at 2e7. Each message starts with the attribute's name.
  const Bad bad[] = {
      {"rect", {{"width", "-1"}, {"height", "1"}}, 0, "width: a negative length"},
      {"rect", {{"width", "1"}, {"height", " -1"}}, 1, "height: a negative length"},
      {"rect", {{"width", "1"}, {"height", "1"}, {"rx", "-2"}}, 0, "rx: a negative length"},
      {"circle", {{"r", "-5"}}, 0, "r: a negative length"},
      {"rect", {{"width", "10%"}, {"height", "1"}}, 2, "width: a percentage"},
      {"circle", {{"r", "5em"}}, 1, "r: unit 'em'"},
      {"rect", {{"x", "abc"}, {"width", "1"}, {"height", "1"}}, 0, "x: not a length"},
      {"rect", {{"x", "1 2"}, {"width", "1"}, {"height", "1"}}, 2, "x: not a length"},
      {"line", {{"x2", "1e999"}}, 0, "x2: a number is out of range"},
      {"polyline", {{"points", "0,0 1,x"}}, 6, "points: a number is expected"},
      {"polyline", {{"points", "0,0 1,"}}, 6, "points: a number is missing after ','"},
      {"polyline", {{"points", "0,0 1,1 2e7,0"}}, 8, "points: a coordinate is out of range"},
      {"circle", {{"cx", "1e7"}, {"r", "5"}}, 0, "cx: a coordinate is out of range"},
  };
  for (const Bad& b : bad) {
    try {
      shape(b.element, b.attrs);
      // ADD_FAILURE rather than FAIL, so the remaining cases in the loop are still tried.
      ADD_FAILURE() << b.message << ": taken";
    } catch (const SvgError& e) {
      EXPECT_EQ(e.offset, b.offset) << e.what();
      EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace host::svg
