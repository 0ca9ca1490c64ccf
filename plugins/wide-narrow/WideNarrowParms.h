// The fields every narrow/wide block starts with (Code 39, ITF, NW-7,
// Industrial 2 of 5, COOP 2 of 5): the user's values, the values the job
// derives from them and the four drawing flags. A deliverable's block holds
// them as its first member, then its own flags and the memo, so the shared
// job steps and dialog handling read every such block the same way.
#pragma once

#include "ASTypes.h"

struct TWideNarrowParms {
  AIReal BX;       // horizontal offset of the symbol, points
  AIReal BY;       // vertical offset, points
  AIReal Hosei;    // bar width reduction, micrometres
  AIReal Kakudai;  // magnification, percent
  AIReal Takasa;   // bar height, millimetres, not scaled; 0: automatic height
  AIReal Beara;    // bearer width, millimetres; negative: rounded bearer frame
  AIReal Hoso;     // narrow element width, millimetres at 100 %
  AIReal Futo;     // wide element width, millimetres at 100 %
  // Written by the job at the start of every run from the fields above.
  AIReal reduction;      // Hosei x 2.8346457: the bar width reduction in points x 1000
  AIReal scale;          // Kakudai / 100
  AIReal height;         // Takasa in points, or the automatic height of the current symbol
  AIReal bearer;         // Beara in points, signed
  AIReal narrow;         // Hoso in points, magnified
  AIReal wide;           // Futo in points, magnified
  unsigned char bBeara;  // draw the bearer frame
  unsigned char bOcr;    // draw the human-readable line
  unsigned char bTonbo;  // draw the crop marks
  unsigned char bInfo;   // draw the information line
};

// Defaults of a new or reset block: offsets 0, no reduction, 100 %, automatic
// height, no bearer, the filter's narrow and wide widths; crop marks,
// human-readable line and information line on.
void WideNarrowSetDefaults(TWideNarrowParms* p, float hoso, float futo);
