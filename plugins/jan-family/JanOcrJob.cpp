// The JAN (EAN-13) job in the OCR layout: twelve digits from each text frame,
// the computed check digit, all bars of one height and the 'T' digit line.
#include "ErrorCodes.h"
#include "JanEncoder.h"
#include "JanOcr.h"

namespace {

ASErr JanOcrGetText(AIArtHandle frame, char* text) { return JanReadCharacters(frame, 12, text); }

ASErr JanOcrEncode(AIFilterMessage* message, TJobFrame* frame) {
  // Eleven digits and a line break: too short, not a bad character.
  if (frame->text[11] == '\r') return kBadLengthErr;
  frame->text[12] = '\0';
  char check = 0;
  ASErr error = EncodeJan(frame->text, frame->elements, &frame->count, &frame->total, &check);
  if (error) return error;
  MakeJanOcrReadable(gJanOcrLayout, frame->text, 12, check, frame->readable);
  JanSetWidth(message, frame);
  return kNoErr;
}

}  // namespace

const TJanLayout* const gJanLayout = &kJanLayout;
const TJanOcrLayout* const gJanOcrLayout = &kJanOcrLayout;

constinit const TJobValues gJobValues = JanJobValues(
    nullptr, 0, JanOcrGetText, JanOcrEncode, JanOcrDraw, JanOcrBox, JanOcrDigits, JanOcrInfo);
