// The element appender and the two-of-five digit table of the wide/narrow
// encoders. Internal to them.
#ifndef QUENNET_WIDE_ELEMENTS_H
#define QUENNET_WIDE_ELEMENTS_H

#include <cstdint>

#include "TDrawBlock.h"

namespace wide_elements {

inline void Append(TDrawBlock* list, int* count, float* total, uint8_t kind, float width) {
  TDrawBlock& e = list[*count];
  e.kind = kind;
  e.longBar = 0;
  e.value = width;
  ++*count;
  *total += width;
}

// The two-of-five digit table Industrial 2 of 5 and Interleaved 2 of 5
// (ISO/IEC 16390) share: per digit its five elements, 'w' wide, 'n' narrow;
// two of the five are wide. Industrial 2 of 5 draws them as five bars;
// Interleaved 2 of 5 gives a pair's first digit to five bars and its second
// to the five spaces between them.
inline constexpr const char* kTwoOfFivePatterns[10] = {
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

}  // namespace wide_elements

#endif
