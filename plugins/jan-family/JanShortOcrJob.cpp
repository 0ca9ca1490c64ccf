// The short JAN (EAN-8) job in the OCR layout: seven digits from each text
// frame, the computed check digit, all bars of one height and the 'F' digit
// line.
#include "JanOcr.h"
#include "JanShortEncoder.h"

namespace {

ASErr JanShortOcrGetText(AIArtHandle frame, char* text) {
  return JanReadCharacters(frame, 7, text);
}

ASErr JanShortOcrEncode(AIFilterMessage* message, TJobFrame* frame) {
  char check = 0;
  // Six digits and a line break are refused ("STRE") before anything else.
  ASErr error = EncodeJanShort(frame->text, frame->elements, &frame->count, &frame->total, &check);
  frame->text[7] = '\0';
  if (error) return error;
  MakeJanOcrReadable(gJanOcrLayout, frame->text, 7, check, frame->readable);
  JanSetWidth(message, frame);
  return kNoErr;
}

}  // namespace

const TJanLayout* const gJanLayout = &kJanShortLayout;
const TJanOcrLayout* const gJanOcrLayout = &kJanShortOcrLayout;

constinit const TJobValues gJobValues =
    JanJobValues(nullptr, 0, JanShortOcrGetText, JanShortOcrEncode, JanOcrDraw, JanOcrBox,
                 JanOcrDigits, JanOcrInfo);
