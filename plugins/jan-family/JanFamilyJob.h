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
      {JAN_JOB_FIELD(BX), JAN_JOB_FIELD(BY), JAN_JOB_FIELD(reduction), JAN_JOB_FIELD(scale),
       JAN_JOB_FIELD(height), JAN_JOB_FIELD(guardHeight), JAN_JOB_FIELD(bearer),
       JAN_JOB_FIELD(bBeara), JAN_JOB_FIELD(bOcr), JAN_JOB_FIELD(bTonbo), JAN_JOB_FIELD(bInfo),
       JAN_JOB_FIELD(memo)},
      {{kTagReal, JAN_JOB_FIELD(BX)},
       {kTagReal, JAN_JOB_FIELD(BY)},
       {kTagReal, JAN_JOB_FIELD(Hosei)},
       {kTagReal, JAN_JOB_FIELD(Kakudai)},
       {kTagReal, JAN_JOB_FIELD(Takasa)},
       {kTagFlag, JAN_JOB_FIELD(bBeara)},
       {kTagReal, JAN_JOB_FIELD(Beara)},
       {kTagFlag, JAN_JOB_FIELD(bTonbo)},
       {kTagFlag, JAN_JOB_FIELD(bOcr)},
       {kTagFlag, JAN_JOB_FIELD(bInfo)},
       {kTagEmpty, 0},
       {kTagEmpty, 0},
       {kTagEmpty, 0},
       {kTagEmpty, 0},
       {kTagEmpty, 0},
       {kTagEmpty, 0}},
      guardEnds,
      guardCount,
      getText,
      encode,
      draw,
      symbolBox,
      ocrPlace,
      infoPlace,
      JanInfoText,
      drawOCR,
  };
}
