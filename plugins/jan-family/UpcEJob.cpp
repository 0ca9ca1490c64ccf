// The UPC-E job: the eleven digits of a number-system-0 UPC-A number from each
// text frame, its check digit choosing the parity of the six zero-suppressed
// digits. A number without a UPC-E form is refused with "UPCE".
#include <cstring>

#include "UpcEEncoder.h"
#include "UpcJob.h"

namespace {

ASErr UpcEEncode(AIFilterMessage* message, TJobFrame* frame) {
  const size_t n = std::strlen(frame->text);
  if (n > 0 && frame->text[n - 1] == '\r') return kBadLengthErr;
  char digits[7] = {};
  char check = 0;
  ASErr error =
      EncodeUPCE(frame->text, frame->elements, &frame->count, &frame->total, digits, &check);
  if (error) return error;
  MakeUPCEReadable(digits, check, frame->readable);
  JanSetWidth(message, frame);
  return kNoErr;
}

}  // namespace

const TJanLayout* const gJanLayout = &kUPCLayout;
const TUpcDigitLine* const gUpcDigitLine = &kUPCEDigitLine;

constinit const TJobValues gJobValues = UpcJobValues(UpcEEncode);
