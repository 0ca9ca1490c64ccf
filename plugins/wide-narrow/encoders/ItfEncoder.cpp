#include <array>

#include "WideNarrowEncoder.h"
#include "WideElements.h"

using wide_elements::Append;

namespace {

// The digit table of Interleaved 2 of 5 (ISO/IEC 16390): per digit its five
// elements, 'w' wide, 'n' narrow; two of the five are wide. A pair's first
// digit gives the widths of five bars, its second those of the five spaces
// interleaved with them.
constexpr std::array<const char*, 10> kItfPatterns = {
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
  const char bar = kItfPatterns[first - '0'][k];
  const char space = kItfPatterns[second - '0'][k];
  Append(list, count, total, kDrawBlockBar, bar == 'w' ? w->wide : w->narrow);
  Append(list, count, total, kDrawBlockSpace, space == 'w' ? w->wide : w->narrow);
  return 0;
}
