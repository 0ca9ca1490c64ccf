/*
 * Builds an Interleaved 2 of 5 symbol one call at a time: the start, then each of the five
 * bar/space pairs of a digit pair, then the stop. Every element goes through Append, which adds
 * its width to *total.
 */
#include "WideNarrowEncoder.h"
#include "WideElements.h"

using wide_elements::Append;
using wide_elements::kTwoOfFivePatterns;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int ChangeITF(const TBarWidths* w, long, char first, char second, TDrawBlock* list, int* count,
              int mode, int k, float* total) {
  if (mode == kWideStart) {
    for (int i = 0; i < 4; ++i)
      Append(list, count, total, i % 2 == 0 ? kDrawBlockBar : kDrawBlockSpace, w->narrow);
    return 0;
  }
  if (mode == kWideStop) {
    Append(list, count, total, kDrawBlockBar, w->wide);
    Append(list, count, total, kDrawBlockSpace, w->narrow);
    Append(list, count, total, kDrawBlockBar, w->narrow);
    return 0;
  }
  if (!IsDigit(first) || k < 0 || k > 4) return -1;
  if (!IsDigit(second)) return -2;
  // For the pair "12" at k 0, digit 1's pattern starts with 'w', so the bar is wide; digit 2's
  // starts with 'n', so the space is narrow.
  const char bar = kTwoOfFivePatterns[first - '0'][k];
  const char space = kTwoOfFivePatterns[second - '0'][k];
  Append(list, count, total, kDrawBlockBar, bar == 'w' ? w->wide : w->narrow);
  Append(list, count, total, kDrawBlockSpace, space == 'w' ? w->wide : w->narrow);
  return 0;
}
