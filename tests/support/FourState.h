// Reading a 4-state postal symbol back from its drawn bars, for symbologies
// no barcode reader reads: each bar's type from its top and bottom against the
// timing bar's, its place from its centre on the pitch.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace testsupport {

// A drawn bar, document points (y grows upwards).
struct TFourStateBar {
  double left, right, top, bottom;
};

// The bar types in order of x as digits: '1' long, '2' ascender, '3'
// descender, '4' timing. The timing band is where every bar overlaps (the
// lowest top and the highest bottom); bars must stand every second pitch from
// the first, and one that does not reads as '?'.
inline std::string ReadFourState(std::vector<TFourStateBar> bars, double pitch,
                                 double tolerance = 1e-3) {
  if (bars.empty()) return "";
  std::sort(bars.begin(), bars.end(),
            [](const TFourStateBar& a, const TFourStateBar& b) { return a.left < b.left; });
  double timingTop = bars[0].top, timingBottom = bars[0].bottom;
  for (const TFourStateBar& b : bars) {
    timingTop = std::min(timingTop, b.top);
    timingBottom = std::max(timingBottom, b.bottom);
  }
  const double first = (bars[0].left + bars[0].right) / 2;
  std::string types;
  for (size_t k = 0; k < bars.size(); ++k) {
    const TFourStateBar& b = bars[k];
    const double centre = (b.left + b.right) / 2;
    if (std::fabs(centre - (first + 2.0 * pitch * static_cast<double>(k))) > tolerance) {
      types += '?';
      continue;
    }
    const bool up = b.top > timingTop + tolerance;
    const bool down = b.bottom < timingBottom - tolerance;
    types += up && down ? '1' : up ? '2' : down ? '3' : '4';
  }
  return types;
}

}  // namespace testsupport
