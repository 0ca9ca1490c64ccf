// The NW-7 job: every character of the frame's text as typed, start and stop
// characters included, in the shared job frame.
#include <cstddef>

#include "ErrorCodes.h"
#include "Nw7TwoOfFiveParms.h"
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

// The bearer frame reaches 3.2 x scale below the characters.
constexpr double kBearerDepth = 3.2;

TSymbolBox Nw7Box(AIFilterMessage* message, AIReal) {
  const TWideNarrowParms* p = WideNarrowParmsOf(message);
  return CharacterSymbolBox(p, QuietZone(p), OcrSize(p), kBearerDepth);
}

TTextPlace Nw7Ocr(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  const TWideNarrowParms* p = WideNarrowParmsOf(message);
  return CharacterOcr(p, anchor, W, OcrSize(p));
}

TTextPlace Nw7Info(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  const TWideNarrowParms* p = WideNarrowParmsOf(message);
  return CharacterInfo(p, anchor, W, OcrSize(p), kBearerDepth);
}

}  // namespace

constinit const TJobValues gJobValues = WideNarrowJobValues(
    FieldOffset(&TFilterParms::memo), TTagColumn{kTagEmpty, 0}, Nw7Encode, Nw7Box, Nw7Ocr, Nw7Info);
