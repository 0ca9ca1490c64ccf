#include "WideElements.h"
#include "WideNarrowEncoder.h"

using wide_elements::Append;

namespace {

// The COOP 2 of 5 digit table: per digit its elements bar, space, bar,
// space, bar; 'w' wide, 'n' narrow; two of the five are wide.
constexpr const char* kCoopPatterns[10] = {
    "wwnnn",  // 0
    "nnnww",  // 1
    "nnwnw",  // 2
    "nnwwn",  // 3
    "nwnnw",  // 4
    "nwnwn",  // 5
    "nwwnn",  // 6
    "wnnnw",  // 7
    "wnnwn",  // 8
    "wnwnn",  // 9
};

// Start: wide bar, narrow space, wide bar, then the narrow gap. Stop: narrow
// bar, wide space, wide bar, the symbol ending on it.
constexpr const char* kCoopStart = "wnwn";
constexpr const char* kCoopStop = "nww";

void AppendElements(const TBarWidths* w, const char* pattern, TDrawBlock* list, int* count,
                    float* total) {
  for (int i = 0; pattern[i]; ++i)
    Append(list, count, total, i % 2 == 0 ? kDrawBlockBar : kDrawBlockSpace,
           pattern[i] == 'w' ? w->wide : w->narrow);
}

}  // namespace

int ChangeCOOP2OF5(const TBarWidths* w, long, char c, TDrawBlock* list, int* count, int mode,
                   float* total) {
  if (mode == kWideStart) {
    AppendElements(w, kCoopStart, list, count, total);
    return 0;
  }
  if (mode == kWideStop) {
    AppendElements(w, kCoopStop, list, count, total);
    return 0;
  }
  if (c < '0' || c > '9') return -1;
  AppendElements(w, kCoopPatterns[c - '0'], list, count, total);
  Append(list, count, total, kDrawBlockSpace, w->narrow);
  return 0;
}
