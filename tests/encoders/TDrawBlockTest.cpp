/*
 * Checks that TDrawBlock has the same offsets and size in C++ as in a file compiled as C: kind at
 * 0, longBar at 1, value at 4, 8 bytes in all.
 */
#include "TDrawBlock.h"

#include <gtest/gtest.h>

#include <cstddef>

extern "C" {
// Declared extern "C" so the unmangled names link to the C definitions.
size_t TDrawBlockSizeInC(void);
size_t TDrawBlockLongBarOffsetInC(void);
size_t TDrawBlockValueOffsetInC(void);
}

namespace {

TEST(EncoderElementRecord, SameLayoutInCAndCxx) {
  EXPECT_EQ(offsetof(TDrawBlock, kind), 0u);
  EXPECT_EQ(offsetof(TDrawBlock, longBar), 1u);
  EXPECT_EQ(offsetof(TDrawBlock, value), 4u);
  EXPECT_EQ(sizeof(TDrawBlock), 8u);
  EXPECT_EQ(TDrawBlockSizeInC(), sizeof(TDrawBlock));
  EXPECT_EQ(TDrawBlockLongBarOffsetInC(), offsetof(TDrawBlock, longBar));
  EXPECT_EQ(TDrawBlockValueOffsetInC(), offsetof(TDrawBlock, value));
}

}  // namespace
