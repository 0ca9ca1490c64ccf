// The OCR layout of the EAN symbols (JAN and short JAN): all bars of one
// height, 2.31 mm quiet zones on both sides, a digit line of a fixed 10.5
// points set 17.85 points below the bars and opened by a letter, crop marks
// and bearer frame with wide margins, and decorations that never shrink below
// their size at 100 %: below 100 % only the bars follow the magnification, in
// the middle of the symbol's width at 100 %.
#pragma once

#include "Job.h"
#include "JanParms.h"

// The numbers by which the two OCR-layout symbols differ.
struct TJanOcrLayout {
  char letter;          // opens the digit line
  ASInt32 ocrTracking;  // of the digit line, 1/1000 em
  double bearaTop;      // bearer box above the bars, points at 100 %
};

extern const TJanOcrLayout kJanOcrLayout;       // EAN-13
extern const TJanOcrLayout kJanShortOcrLayout;  // EAN-8

// Quiet zones and decoration boxes at the block's scale (the decorations pass
// a block whose scale is at least 1).
TSymbolBox JanOcrSymbolBox(const TJanOcrLayout* layout, const TFilterParms* p, AIReal W);
TTextPlace JanOcrDigitPlace(const TJanOcrLayout* layout, const TFilterParms* p,
                            const AIRealMatrix* anchor, AIReal W);
TTextPlace JanOcrInfoPlace(const TFilterParms* p, const AIRealMatrix* anchor, AIReal W);

// The scale and width the decorations of a symbol W points wide at scale s
// are drawn with: the 100 % values when s < 1, else s and W themselves.
AIReal JanOcrDecorationScale(AIReal s);
AIReal JanOcrDecorationWidth(AIReal W, AIReal s);
// How far right of the symbol's start the bars begin: half of what they lack
// of the width at 100 % (0 from 100 % on).
AIReal JanOcrBarShift(AIReal W, AIReal s);

// The digit line: the layout's letter, the n data digits, the check digit and
// CR, zero-terminated (n + 4 bytes).
void MakeJanOcrReadable(const TJanOcrLayout* layout, const char* digits, int n, char check,
                        char* readable);
