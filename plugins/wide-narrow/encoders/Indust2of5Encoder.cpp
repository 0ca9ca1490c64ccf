#include "WideElements.h"
#include "WideNarrowEncoder.h"

using wide_elements::Append;
using wide_elements::kTwoOfFivePatterns;

namespace {

// Start: wide, wide and narrow bar, each followed by a narrow space. Stop:
// wide, narrow and wide bar, the symbol ending on the last.
constexpr const char* kStartBars = "wwn";
constexpr const char* kStopBars = "wnw";

void AppendBars(const TBarWidths* w, const char* bars, bool lastSpace, TDrawBlock* list, int* count,
                float* total) {
  for (int i = 0; bars[i]; ++i) {
    if (i > 0) Append(list, count, total, kDrawBlockSpace, w->narrow);
    Append(list, count, total, kDrawBlockBar, bars[i] == 'w' ? w->wide : w->narrow);
  }
  if (lastSpace) Append(list, count, total, kDrawBlockSpace, w->narrow);
}

}  // namespace

int ChangeINDUST2OF5(const TBarWidths* w, long, char c, TDrawBlock* list, int* count, int mode,
                     float* total) {
  if (mode == kWideStart) {
    AppendBars(w, kStartBars, true, list, count, total);
    return 0;
  }
  if (mode == kWideStop) {
    AppendBars(w, kStopBars, false, list, count, total);
    return 0;
  }
  if (c < '0' || c > '9') return -1;
  AppendBars(w, kTwoOfFivePatterns[c - '0'], true, list, count, total);
  return 0;
}
