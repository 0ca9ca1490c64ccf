// The standard layout of the EAN/UPC symbols: bars hanging from the top edge,
// the digit line in OCR-B under them at the symbol's scale, crop marks or a
// bearer frame around the quiet zones and the digit line, and the information
// line below everything. JAN, short JAN, UPC-A and UPC-E draw it with the
// numbers of their own table; their derived fields, decoration boxes and text
// places come from here.
#pragma once

#include "Job.h"
#include "JanParms.h"

// Elements of the job's list; a whole EAN-13 symbol takes 59, EAN-8 43.
#define kJanElements 128

// The numbers by which the symbols of the standard layout differ, in points
// at 100 % (each is multiplied by the scale s).
struct TJanLayout {
  double quietLeft, quietRight;  // quiet zones
  double guardExtension;         // how much further down the longer guard bars reach
  // Bearer box: beyond the quiet zones, above the bars, below the digit line.
  double bearaSide, bearaTop, bearaBottom;
  // The digit line is centred at x0 + (W + ocrSpread s) / 2 - ocrBack s.
  double ocrSpread, ocrBack;
  ASInt32 ocrTracking;
  // The information line is centred at x0 + (W + infoSpread s) / 2; its
  // baseline lies infoDrop points below the crop-mark box, or below the bearer
  // frame when there is one, measured with a margin of infoGap s.
  double infoSpread, infoDrop, infoGap;
};

extern const TJanLayout kJanLayout;       // EAN-13
extern const TJanLayout kJanShortLayout;  // EAN-8
extern const TJanLayout kUPCLayout;       // UPC-A and UPC-E

// Fills the derived fields of the block from the user's values.
void JanDerive(const TJanLayout* layout, TFilterParms* p);
// Quiet zones and decoration boxes of a symbol; the boxes reserve the digit
// line's room whether or not it is drawn.
TSymbolBox JanSymbolBox(const TJanLayout* layout, const TFilterParms* p, AIReal W);
TTextPlace JanOcrPlace(const TJanLayout* layout, const TFilterParms* p, const AIRealMatrix* anchor,
                       AIReal W);
TTextPlace JanInfoPlace(const TJanLayout* layout, const TFilterParms* p, const AIRealMatrix* anchor,
                        AIReal W);
// Encodes the twelve data digits of text into list (from its start; *total in
// millimetres at 100 %) with the check digit, and writes the human-readable
// line. "CHAR" when one of the twelve is not a digit.
ASErr JanEncodeText(AIFilterMessage* message, char* text, TDrawBlock* list, int* count,
                    float* total, char* readable);
// "MAG<kakudai>% BWR<hosei>μ(1/1000mm)" in Shift-JIS.
void MakeJanInfo(const char* kakudai, const char* hosei, char* line);
