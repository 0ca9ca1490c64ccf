// The UPC steps of the job frame.
#include "UpcJob.h"

#include <cstring>

// Eleven characters: the UPC-A number without its check digit.
ASErr UpcGetText(AIArtHandle frame, char* text) { return JanReadCharacters(frame, 11, text); }

ASErr UpcDrawOCR(AIFilterMessage* message, TJobFrame* frame) {
  TOCRText text;
  TTextRun runs[kUpcRuns];
  // Points text at the local runs, so both must live until DrawOCRText returns.
  UpcOcrText(gUpcDigitLine, JanParms(message), &frame->anchor, frame->W, &text, runs);
  return DrawOCRText(message, frame->group, &text, frame->readable);
}
