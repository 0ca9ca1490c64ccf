// The parameter block of the DUC filter: fixed narrow and wide widths, a
// bearer frame whenever its width is not 0, no crop marks. A host memory
// handle kept by the host per filter.
#pragma once

#include "ASTypes.h"

struct TFilterParms {
  AIReal BX;       // horizontal offset of the symbol, points
  AIReal BY;       // vertical offset, points
  AIReal Hosei;    // bar width reduction, micrometres
  AIReal Kakudai;  // magnification, percent
  AIReal Takasa;   // bar height, millimetres, not scaled
  AIReal Beara;    // bearer width, millimetres; 0: none; negative: rounded frame
  // Written by the job at the start of every run from the fields above.
  AIReal reduction;     // Hosei x 2.8346457: the bar width reduction in points x 1000
  AIReal scale;         // Kakudai / 100
  AIReal height;        // Takasa in points
  AIReal bearer;        // Beara in points, signed
  AIReal narrow;        // 1.016 mm, magnified, points
  AIReal wide;          // 2.54 mm, magnified, points
  char memo[256];       // copied onto every drawn part
  unsigned char bOcr;   // draw the human-readable digits
  unsigned char bInfo;  // draw the information line
  // Set by the job: the bearer frame has no check box, only its width.
  unsigned char bearerOn;
};
