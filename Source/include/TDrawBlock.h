/* One element (a bar or a space) of an encoded symbol.
 *
 * Encoders append these to a list the job owns and keep a running total of
 * the widths beside it; the drawing walks the list. The record is shared by C
 * and C++ code, so it stays a plain struct with fixed-width members. */
#ifndef QUENNET_TDRAWBLOCK_H
#define QUENNET_TDRAWBLOCK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Values of TDrawBlock.kind. */
enum { kDrawBlockSpace = 0, kDrawBlockBar = 1 };

typedef struct TDrawBlock {
  uint8_t kind;    /* kDrawBlockBar or kDrawBlockSpace */
  uint8_t longBar; /* 1: drawn to the guard-bar height; only the UPC encoders set it */
  /* Millimetres at 100 % (EAN, short JAN, ISBN, UPC), points already scaled by
   * the magnification (the other bar-width encoders), or the bar type 1 to 4
   * (customer barcode). */
  float value;
} TDrawBlock;

/* The value is a 32-bit float on every target we build for; fail the build
 * anywhere it is not, in C as in C++. */
typedef char TDrawBlockFloatIs32Bits[(sizeof(float) == 4) ? 1 : -1];

#ifdef __cplusplus
}
static_assert(sizeof(TDrawBlock) == 8, "two bytes, two bytes of padding, one float");
#endif

#endif
