// Element appenders shared by the JAN family's encoders (EAN-13, EAN-8, UPC-A,
// UPC-E). Internal to the encoders: the jobs call the encoders, not these.
#ifndef QUENNET_JAN_ELEMENTS_H
#define QUENNET_JAN_ELEMENTS_H

#include <cstdint>

#include "JanEncoder.h"

namespace jan_elements {

// How one digit's four widths w1..w4 are laid out.
enum DigitSet {
  kSetA,  // space, bar, space, bar with w1, w2, w3, w4 (odd parity, left half)
  kSetB,  // space, bar, space, bar with w4, w3, w2, w1 (even parity, left half)
  kSetC,  // bar, space, bar, space with w1, w2, w3, w4 (right half)
};

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline void Append(TDrawBlock* list, int* count, float* total, uint8_t kind, float width,
                   uint8_t longBar) {
  TDrawBlock& e = list[*count];
  e.kind = kind;
  e.longBar = longBar;
  e.value = width;
  ++*count;
  *total += width;
}

// A guard: n elements of one module each, alternating from firstKind.
inline void AppendGuard(TDrawBlock* list, int* count, float* total, uint8_t firstKind, int n,
                        uint8_t longBar) {
  uint8_t kind = firstKind;
  for (int i = 0; i < n; ++i) {
    Append(list, count, total, kind, kJanModule, longBar);
    kind = kind == kDrawBlockBar ? kDrawBlockSpace : kDrawBlockBar;
  }
}

// The four elements of digit d (0..9) in the given set.
inline void AppendDigit(TDrawBlock* list, int* count, float* total, int d, DigitSet set,
                        uint8_t longBar) {
  const auto& w = kJanWidths[d];
  const uint8_t first = set == kSetC ? kDrawBlockBar : kDrawBlockSpace;
  const uint8_t second = set == kSetC ? kDrawBlockSpace : kDrawBlockBar;
  if (set == kSetB) {
    Append(list, count, total, first, w[3], longBar);
    Append(list, count, total, second, w[2], longBar);
    Append(list, count, total, first, w[1], longBar);
    Append(list, count, total, second, w[0], longBar);
  } else {
    Append(list, count, total, first, w[0], longBar);
    Append(list, count, total, second, w[1], longBar);
    Append(list, count, total, first, w[2], longBar);
    Append(list, count, total, second, w[3], longBar);
  }
}

}  // namespace jan_elements

#endif
