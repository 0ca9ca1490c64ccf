// The JAN (EAN-13 standard layout) job: reads twelve digits from each text
// frame, adds the check digit and draws the symbol in the shared job frame.
#include <climits>
#include <cstddef>

#include "AutoEdit.h"
#include "ErrorCodes.h"
#include "JanEncoder.h"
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
  char* text = frame->text;
  if (text[0] < '0' || text[0] > '9') return kBadCharErr;
  const int lead = text[0] - '0';
  TDrawBlock* list = frame->elements;
  ChangeJan(message, lead, 0, 0, list, &frame->count, 1, &frame->total);
  for (long pos = 1; pos <= 11; ++pos) {
    if (ChangeJan(message, lead, pos, text[pos], list, &frame->count, 4, &frame->total))
      return kBadCharErr;
    if (pos == 6) ChangeJan(message, lead, pos, 0, list, &frame->count, 2, &frame->total);
  }
  const int modulus = GetModulus10(text, 12, 0);
  if (modulus < 0) return kBadCharErr;
  const char check = modulus == 10 ? '0' : static_cast<char>('0' + modulus);
  if (ChangeJan(message, lead, 12, check, list, &frame->count, 4, &frame->total))
    return kBadCharErr;
  ChangeJan(message, lead, 12, 0, list, &frame->count, 3, &frame->total);
  MakeJanText(text, check, frame->readable);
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
