// The parameter block of the Code 128 and Code 93 filters: a host memory
// handle kept by the host per filter.
#pragma once

#include "ASTypes.h"

struct TFilterParms {
  AIReal BX;       // horizontal offset of the symbol, points
  AIReal BY;       // vertical offset, points
  AIReal Hosei;    // bar width reduction, micrometres
  AIReal Kakudai;  // magnification, percent
  AIReal Takasa;   // bar height, millimetres (not scaled); 0: sized from the symbol's width
  AIReal Beara;    // bearer width, millimetres; negative: rounded bearer frame
  AIReal Module;   // module (narrowest element) width at 100 %, millimetres
  // Written by the job at the start of every run from the fields above.
  AIReal reduction;      // Hosei x 2.8346457: the bar width reduction in points x 1000
  AIReal scale;          // Kakudai / 100
  AIReal height;         // bar height in points (the last frame's, when automatic)
  AIReal bearer;         // Beara in points, signed
  AIReal module;         // Module in points at the magnification
  unsigned char bBeara;  // draw the bearer frame
  unsigned char bOcr;    // draw the human-readable line
  unsigned char bTonbo;  // draw the crop marks
  unsigned char bInfo;   // draw the information line
  unsigned char bCode;   // the text holds symbol values as decimal groups
  char memo[256];        // copied onto every drawn part
};
