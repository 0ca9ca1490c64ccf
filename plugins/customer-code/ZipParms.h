// The parameter block of the customer barcode filter: a host memory handle
// kept by the host between runs. The symbol is sized by a point size in place
// of a magnification and a bar height; there is no human-readable line.
#pragma once

#include "ASTypes.h"

struct TFilterParms {
  AIReal BX;     // horizontal offset of the symbol, points
  AIReal BY;     // vertical offset, points
  AIReal Hosei;  // bar width reduction, micrometres
  AIReal Point;  // symbol size, points; 10 is the nominal size
  AIReal Beara;  // bearer width, millimetres; negative: rounded bearer frame
  // Written by the job at the start of every run from the fields above.
  AIReal reduction;      // Hosei x 2.8346457: the bar width reduction in points x 1000
  AIReal scale;          // Point / 10
  AIReal bearer;         // Beara in points, signed
  AIReal height;         // long bar height, points (3.6 mm at the nominal size)
  AIReal timing;         // timing bar height, points (1.2 mm at the nominal size)
  unsigned char bBeara;  // draw the bearer frame
  unsigned char bTonbo;  // draw the crop marks
  unsigned char bInfo;   // draw the information line
  char memo[256];        // copied onto every drawn part
};
