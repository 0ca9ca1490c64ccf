// What the jobs of the JAN family share: the block, the standard layout's
// hooks of the job frame over the deliverable's layout table, the information
// line, and the job values every deliverable with the JAN family block fills
// in the same way.
#pragma once

#include <cstddef>

#include "JanLayout.h"

// The layout table of the deliverable (kJanLayout, kJanShortLayout, kUPCLayout).
extern const TJanLayout* const gJanLayout;

inline TFilterParms* JanParms(AIFilterMessage* message) {
  return reinterpret_cast<TFilterParms*>(JobBlock(message));
}

// The standard layout's hooks, with gJanLayout.
TSymbolBox JanJobBox(AIFilterMessage* message, AIReal W);
TTextPlace JanJobOcr(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W);
TTextPlace JanJobInfo(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W);

// "MAG<kakudai>% BWR<hosei>μ(1/1000mm)" with the host's numbers.
ASErr JanInfoLine(AIReal kakudai, AIReal hosei, char* line);
ASErr JanInfoText(AIFilterMessage* message, char* line);

// The symbol's width in points at the block's scale, from the running total.
void JanSetWidth(AIFilterMessage* message, TJobFrame* frame);

// The first n characters of the frame ("STRE" for fewer); further ones are ignored.
ASErr JanReadCharacters(AIArtHandle frame, ASInt32 n, char* text);

// The job values of a deliverable with the JAN family block: the shared
// fields and tags ("TB_NARROW" to "TB_CODE" empty) and its own steps.
constexpr TJobValues JanJobValues(
    const int* guardEnds, int guardCount, ASErr (*getText)(AIArtHandle, char*),
    ASErr (*encode)(AIFilterMessage*, TJobFrame*), ASErr (*draw)(AIFilterMessage*, TJobFrame*),
    TSymbolBox (*symbolBox)(AIFilterMessage*, AIReal),
    TTextPlace (*ocrPlace)(AIFilterMessage*, const AIRealMatrix*, AIReal),
    TTextPlace (*infoPlace)(AIFilterMessage*, const AIRealMatrix*, AIReal),
    ASErr (*drawOCR)(AIFilterMessage*, TJobFrame*) = nullptr) {
  return TJobValues{
      .fields = UsualJobFields<TFilterParms>(FieldOffset(&TFilterParms::memo),
                                             FieldOffset(&TFilterParms::guardHeight)),
      .tags =
          {
              TagColumn(&TFilterParms::BX),       // TB_X
              TagColumn(&TFilterParms::BY),       // TB_Y
              TagColumn(&TFilterParms::Hosei),    // TB_HOSEI
              TagColumn(&TFilterParms::Kakudai),  // TB_KAKUDAI
              TagColumn(&TFilterParms::Takasa),   // TB_TAKASA
              TagColumn(&TFilterParms::bBeara),   // TB_BEARA_FLG
              TagColumn(&TFilterParms::Beara),    // TB_BEARA
              TagColumn(&TFilterParms::bTonbo),   // TB_TONBO_FLG
              TagColumn(&TFilterParms::bOcr),     // TB_OCR_FLG
              TagColumn(&TFilterParms::bInfo),    // TB_INFO_FLG
              {kTagEmpty, 0},                     // TB_NARROW
              {kTagEmpty, 0},                     // TB_BOLD
              {kTagEmpty, 0},                     // TB_RF_FLG
              {kTagEmpty, 0},                     // TB_MODULE
              {kTagEmpty, 0},                     // TB_CD
              {kTagEmpty, 0},                     // TB_CODE
          },
      .guardEnds = guardEnds,
      .guardCount = guardCount,
      .getText = getText,
      .encode = encode,
      .draw = draw,
      .symbolBox = symbolBox,
      .ocrPlace = ocrPlace,
      .infoPlace = infoPlace,
      .infoText = JanInfoText,
      .drawOCR = drawOCR,
  };
}
