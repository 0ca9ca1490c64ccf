// The NW-7 job: every character of the frame's text as typed, start and stop
// characters included, in the shared job frame.
#include <cstddef>

#include "ErrorCodes.h"
#include "PlainParms.h"
#include "WideNarrowJob.h"

namespace {

// One character with three wide elements, its gap included.
AIReal QuietZone(const TWideNarrowParms* p) { return 5 * p->narrow + 3 * p->wide; }

// The human-readable size follows the width of one character at 100 %.
AIReal OcrSize(const TWideNarrowParms* p) {
  return static_cast<AIReal>((6 * p->Hoso + 2 * p->Futo) * p->scale * 3.9);
}

ASErr Nw7Encode(AIFilterMessage* message, TJobFrame* frame) {
  TWideNarrowParms* p = WideNarrowParmsOf(message);
  const TBarWidths widths = WideNarrowWidths(p);
  const int n = DropTrailingCR(frame->text);
  for (int i = 0; i < n; ++i) {
    if (ChangeNW7(&widths, i, frame->text[i], frame->elements, &frame->count, &frame->total) < 0)
      return kBadCharErr;
    frame->readable[i] = frame->text[i];
  }
  frame->readable[n] = '\r';
  frame->readable[n + 1] = '\0';

  // The symbol ends on its last bar: the final gap is not part of it.
  frame->W = frame->total - p->narrow;
  WideNarrowAutoHeight(p, frame->W, QuietZone(p));
  return kNoErr;
}

TSymbolBox Nw7Box(AIFilterMessage* message, AIReal) {
  const TWideNarrowParms* p = WideNarrowParmsOf(message);
  const AIReal s = p->scale;
  const AIReal below = static_cast<AIReal>(p->height + 0.85 * OcrSize(p));
  TSymbolBox box;
  box.qL = box.qR = QuietZone(p);
  box.tonboSide = box.bearaSide = s;
  box.tonboTop = s;
  box.tonboBottom = below + s;
  box.bearaTop = static_cast<AIReal>(2.8 * s);
  box.bearaBottom = static_cast<AIReal>(below + 3.2 * s);
  return box;
}

TTextPlace Nw7Ocr(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  const TWideNarrowParms* p = WideNarrowParmsOf(message);
  const AIReal fs = OcrSize(p);
  return WideNarrowTextPlace(p, anchor, W, p->height + 0.85 * fs, fs);
}

TTextPlace Nw7Info(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  const TWideNarrowParms* p = WideNarrowParmsOf(message);
  const double s = p->scale;
  const double drop =
      7.5 + (p->height + 0.85 * OcrSize(p) + 3.2 * s) + WideNarrowInfoMargin(p) + 3.2 * s;
  return WideNarrowTextPlace(p, anchor, W, drop, 7.5f);
}

}  // namespace

const TJobValues gJobValues = WideNarrowJobValues(
    offsetof(TFilterParms, memo), TTagColumn{kTagEmpty, 0}, Nw7Encode, Nw7Box, Nw7Ocr, Nw7Info);
