// The parameter block of the JAN family (JAN, JAN-OCR, JAN-S, JAN-S-OCR,
// UPC-A, UPC-E): a host memory handle kept by the host per filter.
#pragma once

#include "ASTypes.h"

struct TFilterParms {
  AIReal BX;       // horizontal offset of the symbol, points
  AIReal BY;       // vertical offset, points
  AIReal Hosei;    // bar width reduction, micrometres
  AIReal Kakudai;  // magnification, percent
  AIReal Takasa;   // bar height, millimetres (not scaled by the magnification)
  AIReal Beara;    // bearer width, millimetres; negative: rounded bearer frame
  // Written by the job at the start of every run from the fields above.
  AIReal reduction;      // Hosei x 2.8346457: the bar width reduction in points x 1000
  AIReal scale;          // Kakudai / 100
  AIReal height;         // Takasa in points
  AIReal guardHeight;    // height of the longer guard bars, points (only while bOcr)
  AIReal bearer;         // Beara in points, signed
  unsigned char bBeara;  // draw the bearer frame
  unsigned char bOcr;    // draw the human-readable digits and longer guard bars
  unsigned char bTonbo;  // draw the crop marks
  unsigned char bInfo;   // draw the information line
  char memo[256];        // copied onto every drawn part
};
