/*
 * Converts a gray or four-color ink colour into a Color, clamping each ink to 0..1; gray becomes
 * one lightness value, four-color becomes three channels.
 */
#include "Paint.h"

#include <algorithm>

namespace host::render {

bool colorOf(const AIColor& c, Color& out) {
  auto clamp = [](double v) { return std::min(1.0, std::max(0.0, v)); };
  if (c.kind == kGrayColor) {
    out = {true, {1 - clamp(c.c.g.gray), 0, 0}};
    return true;
  }
  // Each channel is (1 − ink)(1 − black): cyan 0.2 and black 0.5 give first channel 0.4.
  if (c.kind == kFourColor) {
    double k = clamp(c.c.f.black);
    out = {false,
           {(1 - clamp(c.c.f.cyan)) * (1 - k), (1 - clamp(c.c.f.magenta)) * (1 - k),
            (1 - clamp(c.c.f.yellow)) * (1 - k)}};
    return true;
  }
  // Any other kind leaves out unchanged.
  return false;
}

}  // namespace host::render
