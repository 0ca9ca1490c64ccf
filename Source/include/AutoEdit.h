// Drawing and tagging of barcode parts: the path primitives every bar, crop
// mark and bearer piece is made of, the EAN bars, the decorations around a
// symbol, its two text lines and the tags of the barcode group. Every function
// returns the first non-zero code of its host calls.
#pragma once

#include "JobValues.h"

// Filled rectangle from x1 to x2 and from y1 (top) to y2 (bottom), narrowed
// by c on the left and on the right, at the back of parent.
ASErr DrawRect(AIFilterMessage* message, float x1, float x2, float y1, float y2, float c,
               AIArtHandle parent);
// Filled rectangle with rounded corners of the given radius, at the back of parent.
ASErr DrawRRect(AIFilterMessage* message, float left, float right, float top, float bottom,
                float radius, AIArtHandle parent);
// One rectangle per run of adjacent bars of an EAN-family element list
// (widths in millimetres at 100 %), the guard bars (and the UPC bars flagged
// long) longer while the digits are shown.
ASErr DrawBarcode(AIFilterMessage* message, TDrawBlock* list, int count, AIRealMatrix* anchor,
                  AIArtHandle group);
// One rectangle per run of adjacent bars of a list whose widths are points
// at the symbol's scale, every bar at the block's bar height.
ASErr DrawScaledBars(AIFilterMessage* message, const TDrawBlock* list, int count,
                     const AIRealMatrix* anchor, AIArtHandle group);
// The eight corner crop marks around the symbol's crop-mark box.
ASErr DrawTonbo(AIFilterMessage* message, AIRealMatrix* anchor, AIArtHandle group, float W);
// The four pieces of the bearer frame around the symbol's bearer box.
ASErr DrawBeara(AIFilterMessage* message, AIRealMatrix* anchor, AIArtHandle group, float W);
// The same decorations around a box the filter works out itself.
ASErr DrawTonboAround(AIFilterMessage* message, const AIRealRect* box, AIArtHandle group);
// b: the bearer width in points; negative draws rounded pieces.
ASErr DrawBearaAround(AIFilterMessage* message, const AIRealRect* box, AIReal b, AIArtHandle group);
// The human-readable line in "OCRB-Circle": text is inserted up to its
// terminating zero (length is not used). "FONT" when the font is missing.
ASErr DrawOCR(AIFilterMessage* message, unsigned char* text, long length, AIRealMatrix* anchor,
              AIArtHandle group, float W);
// The information line in "Osaka".
ASErr DrawInfo(AIFilterMessage* message, AIRealMatrix* anchor, AIArtHandle group, float W);
// The tags of the barcode group, in order, and "TB_ACTION" copied from the
// source frame when it carries one.
ASErr SetBarInfo(AIFilterMessage* message, AIArtHandle group, AIArtHandle frame, char* data);

// The longest number text with its zero: a single-precision value at four
// decimals is at most a sign, 39 digits, a point and the decimals.
constexpr int kNumberTextSize = 48;
// A number as the host writes it (precision 4, no trailing zeros), zero-terminated,
// in at most kNumberTextSize bytes.
ASErr RealToText(AIReal value, char* text);
// A width in millimetres as the micrometres the information line shows, as
// RealToText writes them.
ASErr MicronsToText(AIReal millimetres, char* text);
