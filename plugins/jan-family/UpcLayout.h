// The UPC digit lines: the number system digit and the check digit are set
// small outside the bars, the digits under the bars at the digit size, with
// wide blanks between; the whole line is centred under the bars.
#pragma once

#include "JanParms.h"
#include "JanText.h"

inline constexpr int kUpcRuns = 5;

// One UPC symbol's digit line: how far left of the middle of the bars its
// centre lies and its runs, sizes in points at 100 %.
struct TUpcDigitLine {
  double back;
  TTextRun runs[kUpcRuns];
};

extern const TUpcDigitLine kUPCADigitLine;
extern const TUpcDigitLine kUPCEDigitLine;

// The digit line of a symbol W points wide whose bars start at the anchor
// plus the block's offsets: 7.8 points (scaled) for the whole text with
// style-run alignment 2, then each run at its own size; runs receives the
// scaled runs that text points to.
void UpcOcrText(const TUpcDigitLine* line, const TFilterParms* p, const AIRealMatrix* anchor,
                AIReal W, TOCRText* text, TTextRun runs[kUpcRuns]);
