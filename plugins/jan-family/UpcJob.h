// The job steps UPC-A and UPC-E share: the standard layout with the UPC
// numbers, the guards (and UPC-A's first and last digit) long while the digits
// are shown, and the digit line set run by run.
#pragma once

#include "JanFamilyJob.h"
#include "UpcLayout.h"

extern const TUpcDigitLine* const gUpcDigitLine;

// "STRE" when the converted text ends in a line break; then the first eleven
// characters are the number.
ASErr UpcGetText(AIArtHandle frame, char* text);
ASErr UpcDrawOCR(AIFilterMessage* message, TJobFrame* frame);

// The job values of a UPC deliverable with its encoding step.
constexpr TJobValues UpcJobValues(ASErr (*encode)(AIFilterMessage*, TJobFrame*)) {
  return JanJobValues(nullptr, 0, UpcGetText, encode, DrawSymbol, JanJobBox, JanJobOcr, JanJobInfo,
                      UpcDrawOCR);
}
