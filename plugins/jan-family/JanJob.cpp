// The JAN (EAN-13 standard layout) job: reads twelve digits from each text
// frame, adds the check digit and draws the symbol in the shared job frame.
#include <climits>
#include <cstddef>

#include "AutoEdit.h"
#include "ErrorCodes.h"
#include "JanLayout.h"

namespace {

// Guard bars of a 59-element EAN-13 list: start (0, 2), centre (28, 30), end (56, 58).
const int kJanGuardEnds[] = {0, 2, 28, 30, 56, 58};

TFilterParms* Parms(AIFilterMessage* message) {
  return reinterpret_cast<TFilterParms*>(JobBlock(message));
}

// The first twelve characters; fewer is "STRE", further ones are ignored.
ASErr JanGetText(AIArtHandle frame, char* text) {
  return ReadFrameText(frame, 12, INT_MAX, 12, text);
}

ASErr JanEncode(AIFilterMessage* message, TJobFrame* frame) {
  ASErr error = JanEncodeText(message, frame->text, frame->elements, &frame->count, &frame->total,
                              frame->readable);
  if (error) return error;
  frame->W = static_cast<AIReal>(frame->total * kPointsPerMM * Parms(message)->scale);
  return kNoErr;
}

TSymbolBox JanBox(AIFilterMessage* message, AIReal W) { return JanSymbolBox(Parms(message), W); }

TTextPlace JanOcr(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  return JanOcrPlace(Parms(message), anchor, W);
}

TTextPlace JanInfo(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  return JanInfoPlace(Parms(message), anchor, W);
}

ASErr JanInfoText(AIFilterMessage* message, char* line) {
  char kakudai[kTagBufferSize];
  char hosei[kTagBufferSize];
  ASErr error = RealToText(Parms(message)->Kakudai, kakudai);
  if (!error) error = RealToText(Parms(message)->Hosei, hosei);
  if (error) return error;
  MakeJanInfo(kakudai, hosei, line);
  return kNoErr;
}

#define FIELD(name) offsetof(TFilterParms, name)
#define REAL(name) \
  { kTagReal, FIELD(name) }
#define FLAG(name) \
  { kTagFlag, FIELD(name) }
#define EMPTY \
  { kTagEmpty, 0 }

}  // namespace

const TJobValues gJobValues = {
    {FIELD(BX), FIELD(BY), FIELD(reduction), FIELD(scale), FIELD(height), FIELD(guardHeight),
     FIELD(bearer), FIELD(bBeara), FIELD(bOcr), FIELD(bTonbo), FIELD(bInfo), FIELD(memo)},
    {REAL(BX), REAL(BY), REAL(Hosei), REAL(Kakudai), REAL(Takasa), FLAG(bBeara), REAL(Beara),
     FLAG(bTonbo), FLAG(bOcr), FLAG(bInfo), EMPTY, EMPTY, EMPTY, EMPTY, EMPTY, EMPTY},
    kJanGuardEnds,
    6,
    JanGetText,
    JanEncode,
    DrawSymbol,
    JanBox,
    JanOcr,
    JanInfo,
    JanInfoText,
};

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count) {
  JanDerive(Parms(message));
  TDrawBlock elements[kJanElements];
  TJobFrame frame = {};
  frame.elements = elements;
  frame.capacity = kJanElements;
  return RunJob(message, artList, count, &frame);
}
