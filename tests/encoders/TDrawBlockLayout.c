/* Compiled as C: the element record must have the same layout on both sides. */
#include <stddef.h>

#include "TDrawBlock.h"

size_t TDrawBlockSizeInC(void) { return sizeof(TDrawBlock); }
size_t TDrawBlockLongBarOffsetInC(void) { return offsetof(TDrawBlock, longBar); }
size_t TDrawBlockValueOffsetInC(void) { return offsetof(TDrawBlock, value); }
