// The element appender of the wide/narrow encoders. Internal to them.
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

}  // namespace wide_elements

#endif
