// Geometry of the ISBN arrangement.
#include "IsbnLayout.h"

#include <cmath>

#include "BarLayout.h"

namespace {

// 9-module (2.97 mm) quiet zones on both sides.
const double kQuiet = 8.418897729;
const double kNominalWidth = 242;
// The crop-mark and bearer boxes end here right of the bars, whatever the order.
const double kBoxRight = 277;
// 10 mm between the symbols; the symbol column 63 mm right when the text block
// is on the left; the text block 42 mm right of the symbols, or 2 mm left of
// where the arrangement starts.
const double kGap = 28.346457;
const double kColumnRight = 178.5826791;
const double kBlockRight = 119.0551194;
const double kBlockLeft = -5.6692914;
// The digit lines: 10.5 points (scaled), baseline 0.83 of that below the bars;
// every OCR-B text of the arrangement keeps 8 mm from baseline to baseline.
const double kOcrSize = 10.5;
const double kOcrDrop = 0.83 * 10.5;
const AIReal kLeading = 22.677166f;

}  // namespace

void IsbnDerive(TISBNParms* p) {
  p->reduction = static_cast<AIReal>(p->Hosei * kPointsPerMM);
  p->scale = p->Kakudai / 100.0f;
  p->height = static_cast<AIReal>(p->Takasa * kPointsPerMM);
  p->bearer = static_cast<AIReal>(p->Beara * kPointsPerMM);
}

AIReal IsbnPlacementWidth(const TISBNParms* p) {
  return static_cast<AIReal>(kNominalWidth * p->scale);
}

AIReal IsbnDecorationWidth(const TISBNParms* p) {
  // R = x0 + W + qR + side with side = s.
  return static_cast<AIReal>((kBoxRight - 1 - kQuiet) * p->scale);
}

TSymbolBox IsbnSymbolBox(const TISBNParms* p) {
  const double s = p->scale;
  const double below = 2.0 * p->height + kOcrDrop * s + kGap * s;
  TSymbolBox box;
  box.qL = box.qR = static_cast<AIReal>(kQuiet * s);
  box.tonboSide = p->scale;
  box.tonboTop = p->scale;
  box.tonboBottom = static_cast<AIReal>(below + s);
  box.bearaSide = p->scale;
  box.bearaTop = static_cast<AIReal>(3.5 * s);
  box.bearaBottom = static_cast<AIReal>(below + 3.8 * s);
  return box;
}

AIReal IsbnColumn(const TISBNParms* p) {
  return p->bRF ? 0.0f : static_cast<AIReal>(kColumnRight * p->scale);
}

AIReal IsbnPriceDrop(const TISBNParms* p) {
  return static_cast<AIReal>(kGap * p->scale + p->height);
}

void IsbnTexts(const TISBNParms* p, const AIRealMatrix* anchor, AIReal W1, TOCRText texts[3]) {
  const double s = p->scale;
  const double x0 = anchor->tx + p->BX;
  const double y0 = anchor->ty + p->BY;
  const double h = p->height;
  const double digitsX = x0 + IsbnColumn(p) + W1 / 2;
  const double blockX = x0 + (p->bRF ? kBlockRight : kBlockLeft) * s;
  const struct {
    double x, y;
    ASInt32 tracking, justification;
  } at[3] = {
      {digitsX, y0 - h - kOcrDrop * s, -60, 2},
      {blockX, y0 - kOcrDrop * s, -46, 0},
      {digitsX, y0 - kGap * s - h - h - kOcrDrop * s, -60, 2},
  };
  for (int i = 0; i < 3; ++i) {
    texts[i].at.h = static_cast<AIReal>(at[i].x);
    texts[i].at.v = static_cast<AIReal>(at[i].y);
    texts[i].justification = at[i].justification;
    texts[i].size = static_cast<AIReal>(kOcrSize * s);
    texts[i].tracking = at[i].tracking;
    texts[i].leading = kLeading;
    texts[i].alignment = kNoStyleRunAlignment;
    texts[i].runs = nullptr;
    texts[i].runCount = 0;
  }
}

TTextPlace IsbnInfoPlace(const TISBNParms* p, const AIRealMatrix* anchor) {
  const double s = p->scale;
  const double x0 = anchor->tx + p->BX;
  const double y0 = anchor->ty + p->BY;
  // Below the bearer frame when there is one, else below the crop marks.
  const double m = p->bBeara && p->bearer != 0 ? std::fabs(p->bearer) : 14.0;
  TTextPlace place;
  place.at.h = static_cast<AIReal>(x0 + kNominalWidth / 2 * s);
  place.at.v =
      static_cast<AIReal>(y0 - 7.5 - (2.0 * p->height + kOcrDrop * s + kGap * s) - m - 3.8 * s);
  place.size = 7.5f;
  place.tracking = 0;
  return place;
}
