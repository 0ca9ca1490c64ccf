// Helpers for the Code 128 and Code 93 encoder tests: an element list as the
// string of its module counts, checked to alternate bar and space from a bar.
#ifndef QUENNET_TESTS_CODE_TEST_SUPPORT_H
#define QUENNET_TESTS_CODE_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TDrawBlock.h"

namespace code_test {

// The elements of list[from, to) as digits of module counts (widths divided
// by module); a width that is no whole multiple of 1 to 4 modules shows as '?'.
inline std::string Modules(const TDrawBlock* list, int from, int to, float module = 1.0f) {
  std::string out;
  for (int i = from; i < to; ++i) {
    EXPECT_EQ(list[i].kind, (i - from) % 2 == 0 ? kDrawBlockBar : kDrawBlockSpace) << i;
    EXPECT_EQ(list[i].longBar, 0) << i;
    const double k = static_cast<double>(list[i].value) / module;
    const long whole = std::lround(k);
    out += whole >= 1 && whole <= 4 && std::fabs(k - static_cast<double>(whole)) < 1e-5
               ? static_cast<char>('0' + whole)
               : '?';
  }
  return out;
}

inline int ModuleSum(const std::string& modules) {
  int sum = 0;
  for (char c : modules) sum += c - '0';
  return sum;
}

}  // namespace code_test

#endif
