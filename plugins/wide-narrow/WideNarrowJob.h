// What the jobs of the narrow/wide filters share: the derived fields and the
// automatic bar height, the text reader, the bar drawing over widths in
// points, the information line, and the job values every block that starts
// with TWideNarrowParms fills in the same way.
#pragma once

#include <cstddef>

#include "Job.h"
#include "WideNarrowEncoder.h"
#include "WideNarrowParms.h"

// Elements of the job's list: the longest symbol, 64 Code 39 characters with
// the check character, start and stop, takes 670.
#define kWideNarrowElements 1024
// The most UTF-16 units a frame may hold.
#define kWideNarrowMaxUnits 64

// The narrow/wide fields at the start of the message's block.
inline TWideNarrowParms* WideNarrowParmsOf(AIFilterMessage* message) {
  return reinterpret_cast<TWideNarrowParms*>(JobBlock(message));
}

// Writes the derived fields from the user's values, each product formed in
// double precision.
void WideNarrowDerive(TWideNarrowParms* p);
// The narrow and wide widths the encoders take.
TBarWidths WideNarrowWidths(const TWideNarrowParms* p);
// With a bar height of 0, the height of a symbol W points wide with quiet
// zones of q: 0.15 of the whole, at least 18 points.
void WideNarrowAutoHeight(TWideNarrowParms* p, AIReal W, AIReal q);
// The same with another least height, points.
void WideNarrowAutoHeight(TWideNarrowParms* p, AIReal W, AIReal q, AIReal least);

// A point text centred under the bars, its baseline drop points below their
// top, set at size points without tracking.
TTextPlace WideNarrowTextPlace(const TWideNarrowParms* p, const AIRealMatrix* anchor, AIReal W,
                               double drop, AIReal size);
// How far the information line keeps below the box around the symbol: the
// bearer width when a bearer frame is drawn, else the length of a crop mark.
double WideNarrowInfoMargin(const TWideNarrowParms* p);

// The frame's whole text in the platform encoding, zero-terminated; "STRE"
// when it holds more than 64 UTF-16 units.
ASErr GetText(AIArtHandle frame, char* text);
// Removes one CR at the end of text; returns the length left.
int DropTrailingCR(char* text);

// The draw step: one rectangle per run of bars (widths in points), then the
// decorations the flags ask for.
ASErr DrawWideNarrow(AIFilterMessage* message, TJobFrame* frame);

// "N<narrow>μ B<wide>μ BWR<hosei>μ(1/1000mm)" in Shift-JIS, widths in micrometres.
void MakeWideNarrowInfo(const char* narrow, const char* wide, const char* hosei, char* line);
ASErr WideNarrowInfoText(AIFilterMessage* message, char* line);

// The layout ITF and Industrial 2 of 5 share: quiet zones of ten narrow
// elements, the digits at 8 points x scale under the bars, crop marks and
// bearer frame around one box.
AIReal TwoOfFiveQuietZone(const TWideNarrowParms* p);
TSymbolBox TwoOfFiveBox(AIFilterMessage* message, AIReal W);
TTextPlace TwoOfFiveOcr(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W);
TTextPlace TwoOfFiveInfo(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W);

// The layout Code 39 and NW-7 share: the characters at ocrSize points under
// the bars, the crop marks one scale around them, the bearer frame reaching
// bearerDepth x scale below the characters; quiet zones of quiet points.
TSymbolBox CharacterSymbolBox(const TWideNarrowParms* p, AIReal quiet, AIReal ocrSize,
                              double bearerDepth);
TTextPlace CharacterOcr(const TWideNarrowParms* p, const AIRealMatrix* anchor, AIReal W,
                        AIReal ocrSize);
TTextPlace CharacterInfo(const TWideNarrowParms* p, const AIRealMatrix* anchor, AIReal W,
                         AIReal ocrSize, double bearerDepth);

// The job values of a narrow/wide filter: the shared fields and tags, the
// block's memo and check-flag column ("TB_CD"), and the filter's own steps.
constexpr TJobValues WideNarrowJobValues(
    size_t memo, TTagColumn check, ASErr (*encode)(AIFilterMessage*, TJobFrame*),
    TSymbolBox (*symbolBox)(AIFilterMessage*, AIReal),
    TTextPlace (*ocrPlace)(AIFilterMessage*, const AIRealMatrix*, AIReal),
    TTextPlace (*infoPlace)(AIFilterMessage*, const AIRealMatrix*, AIReal)) {
  return TJobValues{
      .fields = UsualJobFields<TWideNarrowParms>(memo),
      .tags =
          {
              TagColumn(&TWideNarrowParms::BX),       // TB_X
              TagColumn(&TWideNarrowParms::BY),       // TB_Y
              TagColumn(&TWideNarrowParms::Hosei),    // TB_HOSEI
              TagColumn(&TWideNarrowParms::Kakudai),  // TB_KAKUDAI
              TagColumn(&TWideNarrowParms::Takasa),   // TB_TAKASA
              TagColumn(&TWideNarrowParms::bBeara),   // TB_BEARA_FLG
              TagColumn(&TWideNarrowParms::Beara),    // TB_BEARA
              TagColumn(&TWideNarrowParms::bTonbo),   // TB_TONBO_FLG
              TagColumn(&TWideNarrowParms::bOcr),     // TB_OCR_FLG
              TagColumn(&TWideNarrowParms::bInfo),    // TB_INFO_FLG
              TagColumn(&TWideNarrowParms::Hoso),     // TB_NARROW
              TagColumn(&TWideNarrowParms::Futo),     // TB_BOLD
              {kTagEmpty, 0},                         // TB_RF_FLG
              {kTagEmpty, 0},                         // TB_MODULE
              check,                                  // TB_CD
              {kTagEmpty, 0},                         // TB_CODE
          },
      .guardEnds = nullptr,
      .guardCount = 0,
      .getText = GetText,
      .encode = encode,
      .draw = DrawWideNarrow,
      .symbolBox = symbolBox,
      .ocrPlace = ocrPlace,
      .infoPlace = infoPlace,
      .infoText = WideNarrowInfoText,
  };
}
