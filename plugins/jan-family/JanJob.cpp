// The JAN (EAN-13 standard layout) job: reads twelve digits from each text
// frame, adds the check digit and draws the symbol in the shared job frame.
#include "JanFamilyJob.h"

namespace {

// Guard bars of a 59-element EAN-13 list: start (0, 2), centre (28, 30), end (56, 58).
const int kJanGuardEnds[] = {0, 2, 28, 30, 56, 58};

// The first twelve characters; fewer is "STRE", further ones are ignored.
ASErr JanGetText(AIArtHandle frame, char* text) { return JanReadCharacters(frame, 12, text); }

ASErr JanEncode(AIFilterMessage* message, TJobFrame* frame) {
  ASErr error = JanEncodeText(message, frame->text, frame->elements, &frame->count, &frame->total,
                              frame->readable);
  if (error) return error;
  JanSetWidth(message, frame);
  return kNoErr;
}

}  // namespace

const TJanLayout* const gJanLayout = &kJanLayout;

constinit const TJobValues gJobValues = JanJobValues(kJanGuardEnds, 6, JanGetText, JanEncode,
                                                     DrawSymbol, JanJobBox, JanJobOcr, JanJobInfo);
