// The job steps the two OCR-layout deliverables share (JAN-OCR, JAN-S-OCR),
// over the deliverable's OCR layout table.
#pragma once

#include "JanFamilyJob.h"
#include "JanOcrLayout.h"

extern const TJanOcrLayout* const gJanOcrLayout;

TSymbolBox JanOcrBox(AIFilterMessage* message, AIReal W);
TTextPlace JanOcrDigits(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W);
TTextPlace JanOcrInfo(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W);
// The bars at the chosen scale, centred in the width at 100 % below 100 %,
// then the decorations at a scale of at least 1.
ASErr JanOcrDraw(AIFilterMessage* message, TJobFrame* frame);
