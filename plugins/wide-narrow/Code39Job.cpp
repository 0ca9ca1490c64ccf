// The Code 39 job: the frame's text between start and stop characters, with
// the optional modulo-43 check character, in the shared job frame.
#include <cstddef>

#include "Code39ItfParms.h"
#include "ErrorCodes.h"
#include "WideNarrowJob.h"

namespace {

constexpr int kCode39Modulus = 43;

TFilterParms* Parms(AIFilterMessage* message) {
  return reinterpret_cast<TFilterParms*>(JobBlock(message));
}

// One character with its gap wide on each side.
AIReal QuietZone(const TWideNarrowParms* p) { return 7 * p->narrow + 3 * p->wide; }

// The human-readable size follows the width of one character at 100 %.
AIReal OcrSize(const TWideNarrowParms* p) {
  const AIReal character = (7 * p->Hoso + 3 * p->Futo) * p->scale;
  return static_cast<AIReal>(character * 3.9);
}

ASErr Code39Encode(AIFilterMessage* message, TJobFrame* frame) {
  TFilterParms* p = Parms(message);
  const TBarWidths widths = WideNarrowWidths(&p->wn);
  const int n = DropTrailingCR(frame->text);
  char* readable = frame->readable;
  int shown = 0;

  ChangeCode39(&widths, 0, '*', frame->elements, &frame->count, &frame->total, kWideStart, 1);
  readable[shown++] = '*';
  for (int i = 0; i < n; ++i) {
    if (ChangeCode39(&widths, i, frame->text[i], frame->elements, &frame->count, &frame->total,
                     kWideData, 1) < 0)
      return kBadCharErr;
    readable[shown++] = frame->text[i];
  }
  if (p->bCD) {
    int sum = 0;
    for (int i = 0; i < n; ++i) {
      const int value = ChangeCode39(&widths, i, frame->text[i], frame->elements, &frame->count,
                                     &frame->total, kWideData, 0);
      if (value < 0) return kBadCharErr;
      sum += value;
    }
    CharToCode39(&widths, sum % kCode39Modulus, frame->elements, &frame->count, &frame->total);
  }
  ChangeCode39(&widths, n, '*', frame->elements, &frame->count, &frame->total, kWideStop, 1);
  readable[shown++] = '*';
  readable[shown++] = '\r';
  readable[shown] = '\0';

  // The symbol ends on its last bar: the final gap is not part of it.
  frame->W = frame->total - p->wn.narrow;
  WideNarrowAutoHeight(&p->wn, frame->W, QuietZone(&p->wn));
  return kNoErr;
}

// The bearer frame reaches 4.6 x scale below the characters.
constexpr double kBearerDepth = 4.6;

TSymbolBox Code39Box(AIFilterMessage* message, AIReal) {
  const TWideNarrowParms* p = WideNarrowParmsOf(message);
  return CharacterSymbolBox(p, QuietZone(p), OcrSize(p), kBearerDepth);
}

TTextPlace Code39Ocr(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  const TWideNarrowParms* p = WideNarrowParmsOf(message);
  return CharacterOcr(p, anchor, W, OcrSize(p));
}

TTextPlace Code39Info(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  const TWideNarrowParms* p = WideNarrowParmsOf(message);
  return CharacterInfo(p, anchor, W, OcrSize(p), kBearerDepth);
}

}  // namespace

constinit const TJobValues gJobValues =
    WideNarrowJobValues(FieldOffset(&TFilterParms::memo), TagColumn(&TFilterParms::bCD),
                        Code39Encode, Code39Box, Code39Ocr, Code39Info);
