#include "WideElements.h"
#include "WideNarrowEncoder.h"

using wide_elements::Append;

namespace {

// The two-of-five digit table of Industrial 2 of 5: per digit its five bars,
// 'w' wide, 'n' narrow; only the bars carry information, every space is
// narrow.
constexpr const char* kTwoOfFiveBars[10] = {
    "nnwwn",  // 0
    "wnnnw",  // 1
    "nwnnw",  // 2
    "wwnnn",  // 3
    "nnwnw",  // 4
    "wnwnn",  // 5
    "nwwnn",  // 6
    "nnnww",  // 7
    "wnnwn",  // 8
    "nwnwn",  // 9
};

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
  AppendBars(w, kTwoOfFiveBars[c - '0'], true, list, count, total);
  return 0;
}
