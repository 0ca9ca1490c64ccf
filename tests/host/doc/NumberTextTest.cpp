// The writer's own number formatting against std::to_chars, whose bytes the
// documents have always had: every value must give exactly the same text.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "NumberText.h"

namespace {

using host::doc::fourDecimals;
using host::doc::kMaxNumberText;
using host::doc::shortestText;

std::string expectedShortest(float v) {
  char buf[64];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

std::string expectedFour(double v) {
  char buf[400];
  char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4).ptr;
  std::string s(buf, end);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string shortest(float v) {
  char buf[kMaxNumberText];
  return std::string(buf, shortestText(buf, v));
}

std::string four(double v) {
  char buf[kMaxNumberText];
  return std::string(buf, fourDecimals(buf, v));
}

// Every float of `values`, both signs, and its neighbours a few steps away.
void expectShortestAround(const std::vector<float>& values, int steps) {
  for (float base : values) {
    float v = base;
    for (int i = 0; i < steps; ++i) v = std::nextafter(v, 0.0f);
    for (int i = 0; i <= 2 * steps; ++i, v = std::nextafter(v, INFINITY)) {
      ASSERT_EQ(shortest(v), expectedShortest(v)) << std::hexfloat << v;
      ASSERT_EQ(shortest(-v), expectedShortest(-v)) << std::hexfloat << -v;
    }
  }
}

TEST(NumberText, ShortestTextOfEdgeValuesAndTheirNeighbours) {
  const float kInf = std::numeric_limits<float>::infinity();
  for (float v : {0.0f, -0.0f, kInf, -kInf, std::numeric_limits<float>::quiet_NaN(),
                  std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()})
    EXPECT_EQ(shortest(v), expectedShortest(v)) << v;
  expectShortestAround(
      {
          1e-3f,      1e-4f,      1e5f,         1e4f,
          99999.99f,  1,          10,           100,
          1000,       10000,      65536,  // range ends
          0.5f,       0.25f,      1024,         2,
          4096.0f,    16384.0f,  // powers of two
          0.1f,       0.2f,       0.3f,         0.7f,
          726.89f,    657.41284f, 65.289764f,   595.28f,  // short decimals
          841.89f,    297.64f,    420.945f,     0.00123f,
          0.0099999f, 9.9999995f, 99.99999f,    1.17549435e-38f,
          3.4e38f,    1e10f,      123456790.0f, 16777216.0f,
          8388607.5f,
      },
      40);
}

TEST(NumberText, ShortestTextOfRandomFloats) {
  std::mt19937 rng(11);
  std::vector<float> values;
  // Any bits at all; then floats of the fast range; then short decimals of
  // up to nine digits there, whose neighbours test the boundary.
  for (int i = 0; i < 200000; ++i)
    values.push_back(std::bit_cast<float>(static_cast<uint32_t>(rng())));
  std::uniform_real_distribution<float> inRange(1e-3f, 1e5f);
  for (int i = 0; i < 200000; ++i) values.push_back(inRange(rng));
  for (int i = 0; i < 100000; ++i) {
    int digits = 1 + static_cast<int>(rng() % 9), decimals = static_cast<int>(rng() % 12);
    double m = static_cast<double>(rng() % static_cast<uint32_t>(std::pow(10.0, digits)));
    values.push_back(static_cast<float>(m / std::pow(10.0, decimals)));
  }
  for (float v : values) {
    if (std::isnan(v)) continue;
    ASSERT_EQ(shortest(v), expectedShortest(v)) << std::hexfloat << v;
  }
  std::vector<float> decimals(values.end() - 100000, values.end());
  decimals.resize(2000);
  expectShortestAround(decimals, 3);
}

TEST(NumberText, FourDecimalsOfEdgeAndRandomValues) {
  const double kInf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {
      0.0,      -0.0,     kInf,     -kInf,   std::nan(""), 1e-300, -1e-300,  0.00004,
      -0.00004, 0.00005,  -0.00005, 0.00015, 1e11,         -1e11,  1e11 - 1, 99999999999.99995,
      1e300,    -1e300,   1e308,    53.4741, -653.375,     12.5,   -7.25,    1.0,
      0.1,      123.45675};
  std::mt19937_64 rng(7);
  for (int i = 0; i < 100000; ++i) values.push_back(std::bit_cast<double>(rng()));
  std::uniform_real_distribution<double> places(-2000, 2000);
  for (int i = 0; i < 200000; ++i) values.push_back(places(rng));
  // Halves of the last decimal (which no double is exactly) and a step
  // either side of them: where rounding the product is at stake.
  for (int i = 0; i < 100000; ++i) {
    double half =
        (static_cast<double>(static_cast<int64_t>(rng() % 40000001) - 20000000) + 0.5) / 1e4;
    values.push_back(half);
    values.push_back(std::nextafter(half, kInf));
    values.push_back(std::nextafter(half, -kInf));
  }
  for (double v : values) ASSERT_EQ(four(v), expectedFour(v)) << std::hexfloat << v;
}

}  // namespace
