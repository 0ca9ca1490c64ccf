// The ITF job: the frame's digits, made even in count, as Interleaved 2 of 5
// with the optional modulo-10 check digit, in the shared job frame.
#include <cstddef>
#include <cstring>

#include "Code39ItfParms.h"
#include "ErrorCodes.h"
#include "JanEncoder.h"
#include "WideNarrowJob.h"

namespace {

TFilterParms* Parms(AIFilterMessage* message) {
  return reinterpret_cast<TFilterParms*>(JobBlock(message));
}

ASErr ItfEncode(AIFilterMessage* message, TJobFrame* frame) {
  TFilterParms* p = Parms(message);
  const TBarWidths widths = WideNarrowWidths(&p->wn);
  // The text as typed (less one CR) is what "TB_INPUT" keeps, a digit
  // dropped below included.
  int n = DropTrailingCR(frame->text);
  char digits[kTagBufferSize] = {};

  // Pairs need an even count: the last character goes where the count (with
  // the check digit, when there is one) would be odd. It is not tested.
  if (!p->bCD) {
    if (n % 2 == 1) --n;
    std::memcpy(digits, frame->text, n);
  } else {
    if (n > 0 && n % 2 == 0) --n;
    std::memcpy(digits, frame->text, n);
    const int check = GetModulus10(digits, n, 1);
    if (check < 0) return kBadCharErr;
    digits[n++] = CheckDigitChar(check);
  }
  // Only an empty text with the check digit gets here odd: a lone digit
  // cannot be a pair.
  if (n % 2 == 1) return kBadCharErr;

  ChangeITF(&widths, 0, 0, 0, frame->elements, &frame->count, kWideStart, 0, &frame->total);
  for (int i = 0; i + 1 < n; i += 2)
    for (int k = 0; k < 5; ++k)
      if (ChangeITF(&widths, i, digits[i], digits[i + 1], frame->elements, &frame->count, kWideData,
                    k, &frame->total) < 0)
        return kBadCharErr;
  ChangeITF(&widths, n, 0, 0, frame->elements, &frame->count, kWideStop, 0, &frame->total);

  std::memcpy(frame->readable, digits, n);
  frame->readable[n] = '\r';
  frame->readable[n + 1] = '\0';

  frame->W = frame->total;
  WideNarrowAutoHeight(&p->wn, frame->W, TwoOfFiveQuietZone(&p->wn));
  return kNoErr;
}

}  // namespace

constinit const TJobValues gJobValues =
    WideNarrowJobValues(FieldOffset(&TFilterParms::memo), TagColumn(&TFilterParms::bCD), ItfEncode,
                        TwoOfFiveBox, TwoOfFiveOcr, TwoOfFiveInfo);
