// The COOP 2 of 5 job: the frame's digits between start and stop patterns,
// no check digit, the digits standing above the bars, in the shared job frame.
#include <cmath>
#include <cstddef>

#include "ErrorCodes.h"
#include "Nw7TwoOfFiveParms.h"
#include "WideNarrowJob.h"

namespace {

// 11.4 mm quiet zones and at least 64 mm of bar height.
constexpr double kCoopQuietZone = 32.31496098;
constexpr AIReal kCoopLeastHeight = 181.41733f;
constexpr double kCoopDigitSize = 25.3;

AIReal QuietZone(const TWideNarrowParms* p) {
  return static_cast<AIReal>(kCoopQuietZone * p->scale);
}
double DigitSize(const TWideNarrowParms* p) { return kCoopDigitSize * p->scale; }
bool HasBearer(const TWideNarrowParms* p) { return p->bBeara && p->Beara != 0; }
// The room the digits take above the bars.
double DigitRoom(const TWideNarrowParms* p) { return p->bOcr ? 0.85 * DigitSize(p) + 2 : 0; }

ASErr Coop2of5Encode(AIFilterMessage* message, TJobFrame* frame) {
  TWideNarrowParms* p = WideNarrowParmsOf(message);
  const TBarWidths widths = WideNarrowWidths(p);
  const int n = DropTrailingCR(frame->text);
  ChangeCOOP2OF5(&widths, 0, 0, frame->elements, &frame->count, kWideStart, &frame->total);
  for (int i = 0; i < n; ++i) {
    if (ChangeCOOP2OF5(&widths, i, frame->text[i], frame->elements, &frame->count, kWideData,
                       &frame->total) < 0)
      return kBadCharErr;
    frame->readable[i] = frame->text[i];
  }
  ChangeCOOP2OF5(&widths, n, 0, frame->elements, &frame->count, kWideStop, &frame->total);
  frame->readable[n] = '\r';
  frame->readable[n + 1] = '\0';

  frame->W = frame->total;
  WideNarrowAutoHeight(p, frame->W, QuietZone(p), kCoopLeastHeight);
  return kNoErr;
}

// The crop marks enclose the digits above the bars; the bearer frame is
// tight on the bars and leaves the digits above it.
TSymbolBox Coop2of5Box(AIFilterMessage* message, AIReal) {
  const TWideNarrowParms* p = WideNarrowParmsOf(message);
  const AIReal s = p->scale;
  const AIReal room = static_cast<AIReal>(DigitRoom(p));
  TSymbolBox box;
  box.qL = box.qR = QuietZone(p);
  box.tonboSide = box.bearaSide = s;
  box.tonboTop = s + room;
  box.tonboBottom = p->height + s;
  box.bearaTop = 0;
  box.bearaBottom = p->height;
  box.bearaDrop = static_cast<AIReal>(2.8 * s) + room;
  box.bareDrop = room;
  return box;
}

TTextPlace Coop2of5Ocr(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  const TWideNarrowParms* p = WideNarrowParmsOf(message);
  const double above = p->scale + 2 + (HasBearer(p) ? std::fabs(p->bearer) : 0);
  return WideNarrowTextPlace(p, anchor, W, -above, static_cast<AIReal>(DigitSize(p)));
}

TTextPlace Coop2of5Info(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  const TWideNarrowParms* p = WideNarrowParmsOf(message);
  const double drop = 7.5 + (p->height + 0.85 * DigitSize(p) + 5) + WideNarrowInfoMargin(p);
  return WideNarrowTextPlace(p, anchor, W, drop, 7.5f);
}

}  // namespace

constinit const TJobValues gJobValues =
    WideNarrowJobValues(FieldOffset(&TFilterParms::memo), TTagColumn{kTagEmpty, 0}, Coop2of5Encode,
                        Coop2of5Box, Coop2of5Ocr, Coop2of5Info);
