// Barcode texts that are more than one centred run of one size: the UPC digit
// lines, whose first and last digits are set small outside the bars, and the
// ISBN texts with their fixed leading and the left-aligned text block.
#pragma once

#include "Job.h"

// Characters [start, end) of a text set in their own size and tracking.
struct TTextRun {
  ASInt32 start, end;
  AIReal size;
  ASInt32 tracking;
};

// Leaves the style-run alignment as the host has it.
#define kNoStyleRunAlignment (-1)

// How a point text in "OCRB-Circle" is placed and set: the whole text first,
// then each run.
struct TOCRText {
  AIRealPoint at;         // anchor of the point text
  ASInt32 justification;  // of its paragraphs: 0 left, 1 right, 2 centre
  AIReal size;            // font size of the whole text, points
  ASInt32 tracking;       // 1/1000 em
  AIReal leading;         // baseline to baseline, points; 0: automatic
  ASInt32 alignment;      // style-run alignment, or kNoStyleRunAlignment
  const TTextRun* runs;
  int runCount;
};

// Creates the point text at the back of group, sets it as described, inserts
// text up to its terminating zero and tags it "TB_MEMO" (the block's memo) and
// "TB_OBJ". "FONT" when "OCRB-Circle" is missing; the empty text then stays in
// the group, untagged.
ASErr DrawOCRText(AIFilterMessage* message, AIArtHandle group, const TOCRText* place,
                  const char* text);
