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

#define JAN_JOB_FIELD(name) offsetof(TFilterParms, name)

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
      .fields = UsualJobFields<TFilterParms>(JAN_JOB_FIELD(memo), JAN_JOB_FIELD(guardHeight)),
      .tags =
          {
              {kTagReal, JAN_JOB_FIELD(BX)},       // TB_X
              {kTagReal, JAN_JOB_FIELD(BY)},       // TB_Y
              {kTagReal, JAN_JOB_FIELD(Hosei)},    // TB_HOSEI
              {kTagReal, JAN_JOB_FIELD(Kakudai)},  // TB_KAKUDAI
              {kTagReal, JAN_JOB_FIELD(Takasa)},   // TB_TAKASA
              {kTagFlag, JAN_JOB_FIELD(bBeara)},   // TB_BEARA_FLG
              {kTagReal, JAN_JOB_FIELD(Beara)},    // TB_BEARA
              {kTagFlag, JAN_JOB_FIELD(bTonbo)},   // TB_TONBO_FLG
              {kTagFlag, JAN_JOB_FIELD(bOcr)},     // TB_OCR_FLG
              {kTagFlag, JAN_JOB_FIELD(bInfo)},    // TB_INFO_FLG
              {kTagEmpty, 0},                      // TB_NARROW
              {kTagEmpty, 0},                      // TB_BOLD
              {kTagEmpty, 0},                      // TB_RF_FLG
              {kTagEmpty, 0},                      // TB_MODULE
              {kTagEmpty, 0},                      // TB_CD
              {kTagEmpty, 0},                      // TB_CODE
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
