// The parameter block of the ISBN filter: the JAN family's user values and
// one more flag choosing the arrangement; there is no guard bar height.
#pragma once

#include "ASTypes.h"

struct TISBNParms {
  AIReal BX;       // horizontal offset of the arrangement, points
  AIReal BY;       // vertical offset, points
  AIReal Hosei;    // bar width reduction, micrometres
  AIReal Kakudai;  // magnification, percent
  AIReal Takasa;   // bar height of each symbol, millimetres (not scaled)
  AIReal Beara;    // bearer width, millimetres; negative: rounded bearer frame
  // Written by the job at the start of every run from the fields above.
  AIReal reduction;      // Hosei x 2.8346457: the bar width reduction in points x 1000
  AIReal scale;          // Kakudai / 100
  AIReal height;         // Takasa in points
  AIReal bearer;         // Beara in points, signed
  unsigned char bBeara;  // draw the bearer frame
  unsigned char bOcr;    // draw the digit lines and the text block
  unsigned char bTonbo;  // draw the crop marks
  unsigned char bInfo;   // draw the information line
  unsigned char bRF;     // not 0: symbols left, text block right; 0: the other way round
  char memo[256];        // copied onto every drawn part
};
