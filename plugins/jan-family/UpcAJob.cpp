// The UPC-A job: the eleven digits of the number from each text frame, the
// computed check digit, the symbol with its long guard, first and last bars.
#include <cstring>

#include "UpcAEncoder.h"
#include "UpcJob.h"

namespace {

ASErr UpcAEncode(AIFilterMessage* message, TJobFrame* frame) {
  const size_t n = std::strlen(frame->text);
  if (n > 0 && frame->text[n - 1] == '\r') return kBadLengthErr;
  char check = 0;
  ASErr error = EncodeUPCA(frame->text, frame->elements, &frame->count, &frame->total, &check);
  if (error) return error;
  MakeUPCAReadable(frame->text, check, frame->readable);
  JanSetWidth(message, frame);
  return kNoErr;
}

}  // namespace

const TJanLayout* const gJanLayout = &kUPCLayout;
const TUpcDigitLine* const gUpcDigitLine = &kUPCADigitLine;

constinit const TJobValues gJobValues = UpcJobValues(UpcAEncode);
