// The job steps the narrow/wide filters share.
#include "WideNarrowJob.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "AutoEdit.h"

// Must run before the encoders and the draw step, which read narrow, wide, scale, height and
// bearer rather than the user fields. Narrow and wide are magnified; height and bearer are not.
// Example: Hoso 0.5 mm at Kakudai 200 gives scale 2 and narrow about 2.83 points.
void WideNarrowDerive(TWideNarrowParms* p) {
  p->reduction = static_cast<AIReal>(p->Hosei * kPointsPerMM);
  p->scale = static_cast<AIReal>(p->Kakudai / 100.0);
  p->height = static_cast<AIReal>(p->Takasa * kPointsPerMM);
  p->bearer = static_cast<AIReal>(p->Beara * kPointsPerMM);
  p->narrow = static_cast<AIReal>(p->Hoso * kPointsPerMM * p->scale);
  p->wide = static_cast<AIReal>(p->Futo * kPointsPerMM * p->scale);
}

TBarWidths WideNarrowWidths(const TWideNarrowParms* p) { return TBarWidths{p->narrow, p->wide}; }

void WideNarrowAutoHeight(TWideNarrowParms* p, AIReal W, AIReal q) {
  WideNarrowAutoHeight(p, W, q, 18);
}

// Acts only when Takasa is 0, so it must follow WideNarrowDerive and overwrites its height.
// Example: W 200, q 20 gives 0.15 x 240 = 36 points; W 80, q 10 gives 15, raised to the least 18.
void WideNarrowAutoHeight(TWideNarrowParms* p, AIReal W, AIReal q, AIReal least) {
  if (p->Takasa != 0) return;
  const AIReal whole = W + 2 * q;
  const AIReal a = static_cast<AIReal>(0.15 * whole);
  p->height = a > least ? a : least;
}

// The horizontal point is the symbol's centre; the vertical one lies drop points below the anchor
// plus the offsets.
TTextPlace WideNarrowTextPlace(const TWideNarrowParms* p, const AIRealMatrix* anchor, AIReal W,
                               double drop, AIReal size) {
  TTextPlace place;
  place.at.h = anchor->tx + p->BX + W / 2;
  place.at.v = static_cast<AIReal>(anchor->ty + p->BY - drop);
  place.size = size;
  place.tracking = 0;
  return place;
}

// A negative bearer, the rounded frame, counts by its size; with the flag off or a zero width the
// margin is 14 points.
double WideNarrowInfoMargin(const TWideNarrowParms* p) {
  return p->bBeara && p->bearer != 0 ? std::fabs(p->bearer) : 14.0;
}

ASErr GetText(AIArtHandle frame, char* text) {
  return ReadFrameText(frame, 0, kWideNarrowMaxUnits, -1, text);
}

// Only one CR goes: "AB\r\r" becomes "AB\r" with length 3; empty text returns 0.
int DropTrailingCR(char* text) {
  int n = static_cast<int>(std::strlen(text));
  if (n > 0 && text[n - 1] == '\r') text[--n] = '\0';
  return n;
}

ASErr DrawWideNarrow(AIFilterMessage* message, TJobFrame* frame) {
  const TWideNarrowParms* p = WideNarrowParmsOf(message);
  const AIReal x0 = frame->anchor.tx + p->BX;
  const AIReal y0 = frame->anchor.ty + p->BY;
  // The reduction, points x 1000, is split over both edges: Hosei 20 micrometres gives about 56.7,
  // so each bar edge moves in about 0.028 points.
  const AIReal inset = p->reduction / 2000;
  // A run holds at least one bar, so there are never more runs than elements.
  TBarRun runs[kWideNarrowElements];
  // Scale 1.0 because the elements already carry magnified widths in points.
  const int n = BarRuns(frame->elements, frame->count, 1.0, runs, kWideNarrowElements);
  for (int i = 0; i < n; ++i) {
    ASErr error = DrawRect(message, x0 + runs[i].left, x0 + runs[i].right, y0, y0 - p->height,
                           inset, frame->group);
    // Stops at the first failing rectangle; decorations come only after every bar is drawn.
    if (error) return error;
  }
  return DrawDecorations(message, frame);
}

void MakeWideNarrowInfo(const char* narrow, const char* wide, const char* hosei, char* line) {
  // "N%sμ B%sμ BWR%sμ(1/1000mm)"; μ is 0x83 0xCA in Shift-JIS.
  std::snprintf(line, kTagBufferSize, "N%s\x83\xCA B%s\x83\xCA BWR%s\x83\xCA(1/1000mm)", narrow,
                wide, hosei);
}

// Hoso and Futo are millimetres and go through MicronsToText, while Hosei is already micrometres;
// on any error line is left untouched.
ASErr WideNarrowInfoText(AIFilterMessage* message, char* line) {
  const TWideNarrowParms* p = WideNarrowParmsOf(message);
  char n[kNumberTextSize], w[kNumberTextSize], h[kNumberTextSize];
  ASErr error = MicronsToText(p->Hoso, n);
  if (!error) error = MicronsToText(p->Futo, w);
  if (!error) error = RealToText(p->Hosei, h);
  if (error) return error;
  MakeWideNarrowInfo(n, w, h, line);
  return kNoErr;
}

// Example at scale 1, height 36, ocrSize 10, bearerDepth 3: the characters end 44.5 down,
// crop-mark bottom 45.5, bearer top 2.8 and bottom 47.5.
TSymbolBox CharacterSymbolBox(const TWideNarrowParms* p, AIReal quiet, AIReal ocrSize,
                              double bearerDepth) {
  const AIReal s = p->scale;
  const AIReal below = static_cast<AIReal>(p->height + 0.85 * ocrSize);
  TSymbolBox box;
  box.qL = box.qR = quiet;
  box.tonboSide = box.bearaSide = s;
  box.tonboTop = s;
  box.tonboBottom = below + s;
  box.bearaTop = static_cast<AIReal>(2.8 * s);
  box.bearaBottom = static_cast<AIReal>(below + bearerDepth * s);
  return box;
}

TTextPlace CharacterOcr(const TWideNarrowParms* p, const AIRealMatrix* anchor, AIReal W,
                        AIReal ocrSize) {
  return WideNarrowTextPlace(p, anchor, W, p->height + 0.85 * ocrSize, ocrSize);
}

TTextPlace CharacterInfo(const TWideNarrowParms* p, const AIRealMatrix* anchor, AIReal W,
                         AIReal ocrSize, double bearerDepth) {
  const double depth = bearerDepth * p->scale;
  // Same example with the bearer off: depth 3, drop 7.5 + 47.5 + 14 + 3 = 72 points.
  const double drop = 7.5 + (p->height + 0.85 * ocrSize + depth) + WideNarrowInfoMargin(p) + depth;
  return WideNarrowTextPlace(p, anchor, W, drop, 7.5f);
}

namespace {
// 8 points at 100 %, 4 at 50 %.
AIReal TwoOfFiveOcrSize(const TWideNarrowParms* p) { return 8 * p->scale; }
}  // namespace

// Ten narrow elements, already magnified, so the quiet zone scales with Kakudai.
AIReal TwoOfFiveQuietZone(const TWideNarrowParms* p) { return 10 * p->narrow; }

// The width argument is unused; the box depends only on the block. Example at scale 1, height 36:
// bottom 36 + 6.8 + 1 = 43.8.
TSymbolBox TwoOfFiveBox(AIFilterMessage* message, AIReal) {
  const TWideNarrowParms* p = WideNarrowParmsOf(message);
  const AIReal s = p->scale;
  const AIReal bottom = static_cast<AIReal>(p->height + 0.85 * TwoOfFiveOcrSize(p) + s);
  // Crop marks and bearer frame surround the same box.
  TSymbolBox box;
  box.qL = box.qR = TwoOfFiveQuietZone(p);
  box.tonboSide = box.bearaSide = s;
  box.tonboTop = box.bearaTop = s;
  box.tonboBottom = box.bearaBottom = bottom;
  return box;
}

TTextPlace TwoOfFiveOcr(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  const TWideNarrowParms* p = WideNarrowParmsOf(message);
  const AIReal fs = TwoOfFiveOcrSize(p);
  return WideNarrowTextPlace(p, anchor, W, p->height + 0.85 * fs, fs);
}

TTextPlace TwoOfFiveInfo(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  const TWideNarrowParms* p = WideNarrowParmsOf(message);
  // Example at scale 1, height 36, bearer off: 7.5 + (36 + 6.8 + 5) + 14 = 69.3 points.
  const double drop = 7.5 + (p->height + 0.85 * TwoOfFiveOcrSize(p) + 5) + WideNarrowInfoMargin(p);
  return WideNarrowTextPlace(p, anchor, W, drop, 7.5f);
}
