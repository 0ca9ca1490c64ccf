// The JAN (EAN-13 standard layout) values of the job frame: derived fields,
// quiet zones, decoration boxes, text places and the human-readable line.
#pragma once

#include "Job.h"
#include "JanParms.h"

// Elements of the JAN job's list; a whole EAN-13 symbol takes 59.
#define kJanElements 128

// Fills the derived fields of the block from the user's values.
void JanDerive(TFilterParms* p);
// Quiet zones 3.63 mm and 2.31 mm; the boxes reserve the digit line's room.
TSymbolBox JanSymbolBox(const TFilterParms* p, AIReal W);
TTextPlace JanOcrPlace(const TFilterParms* p, const AIRealMatrix* anchor, AIReal W);
TTextPlace JanInfoPlace(const TFilterParms* p, const AIRealMatrix* anchor, AIReal W);
// Encodes the twelve data digits of text into list (from its start; *total in
// millimetres at 100 %) with the check digit, and writes the human-readable
// line. "CHAR" when one of the twelve is not a digit.
ASErr JanEncodeText(AIFilterMessage* message, char* text, TDrawBlock* list, int* count,
                    float* total, char* readable);
// "MAG<kakudai>% BWR<hosei>μ(1/1000mm)" in Shift-JIS.
void MakeJanInfo(const char* kakudai, const char* hosei, char* line);
