// The Industrial 2 of 5 job: the frame's digits between start and stop
// patterns, no check digit, in the shared job frame with the ITF layout.
#include <cstddef>

#include "ErrorCodes.h"
#include "Nw7TwoOfFiveParms.h"
#include "WideNarrowJob.h"

namespace {

ASErr Indust2of5Encode(AIFilterMessage* message, TJobFrame* frame) {
  TWideNarrowParms* p = WideNarrowParmsOf(message);
  const TBarWidths widths = WideNarrowWidths(p);
  const int n = DropTrailingCR(frame->text);
  ChangeINDUST2OF5(&widths, 0, 0, frame->elements, &frame->count, kWideStart, &frame->total);
  for (int i = 0; i < n; ++i) {
    if (ChangeINDUST2OF5(&widths, i, frame->text[i], frame->elements, &frame->count, kWideData,
                         &frame->total) < 0)
      return kBadCharErr;
    frame->readable[i] = frame->text[i];
  }
  ChangeINDUST2OF5(&widths, n, 0, frame->elements, &frame->count, kWideStop, &frame->total);
  frame->readable[n] = '\r';
  frame->readable[n + 1] = '\0';

  frame->W = frame->total;
  WideNarrowAutoHeight(p, frame->W, TwoOfFiveQuietZone(p));
  return kNoErr;
}

}  // namespace

constinit const TJobValues gJobValues =
    WideNarrowJobValues(FieldOffset(&TFilterParms::memo), TTagColumn{kTagEmpty, 0},
                        Indust2of5Encode, TwoOfFiveBox, TwoOfFiveOcr, TwoOfFiveInfo);
