// The short JAN (EAN-8 standard layout) job: seven digits from each text
// frame, the computed check digit, the JAN drawing with the EAN-8 numbers.
#include "JanFamilyJob.h"
#include "JanShortEncoder.h"

namespace {

// Guard bars of a 43-element EAN-8 list: start (0, 2), centre (20, 22), end (40, 42).
const int kJanShortGuardEnds[] = {0, 2, 20, 22, 40, 42};

ASErr JanShortGetText(AIArtHandle frame, char* text) { return JanReadCharacters(frame, 7, text); }

ASErr JanShortEncode(AIFilterMessage* message, TJobFrame* frame) {
  char check = 0;
  // Six digits and a line break are refused ("STRE") before anything else.
  ASErr error = EncodeJanShort(frame->text, frame->elements, &frame->count, &frame->total, &check);
  // "TB_INPUT" keeps the seven characters read.
  frame->text[7] = '\0';
  if (error) return error;
  MakeJanShortReadable(frame->text, check, frame->readable);
  JanSetWidth(message, frame);
  return kNoErr;
}

}  // namespace

const TJanLayout* const gJanLayout = &kJanShortLayout;

constinit const TJobValues gJobValues =
    JanJobValues(kJanShortGuardEnds, 6, JanShortGetText, JanShortEncode, DrawSymbol, JanJobBox,
                 JanJobOcr, JanJobInfo);
