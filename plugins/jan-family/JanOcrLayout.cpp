// Geometry of the OCR layout of the EAN symbols.
#include "JanOcrLayout.h"

#include <cmath>

namespace {

// 2.31 mm quiet zones on both sides, as the nearest single-precision value.
const float kQuiet = 6.548031567f;
// The digit line: a fixed size, a fixed distance below the bars.
const double kOcrSize = 10.5;
const double kOcrDrop = 17.85;

}  // namespace

const TJanOcrLayout kJanOcrLayout = {'T', -35, 5.6};
const TJanOcrLayout kJanShortOcrLayout = {'F', -30, 5.65};

TSymbolBox JanOcrSymbolBox(const TJanOcrLayout* layout, const TFilterParms* p, AIReal W) {
  const float s = p->scale;
  const double below = p->height + kOcrDrop;
  TSymbolBox box;
  box.qL = box.qR = kQuiet * s;
  box.tonboSide = 14 * s;
  box.tonboTop = 2.85f * s;
  box.tonboBottom = static_cast<AIReal>(below + 10.5 * s);
  box.bearaSide = 16.8f * s;
  box.bearaTop = static_cast<AIReal>(layout->bearaTop * s);
  box.bearaBottom = static_cast<AIReal>(below + 13.5 * s);
  return box;
}

TTextPlace JanOcrDigitPlace(const TJanOcrLayout* layout, const TFilterParms* p,
                            const AIRealMatrix* anchor, AIReal W) {
  const AIReal x0 = anchor->tx + p->BX;
  const AIReal y0 = anchor->ty + p->BY;
  TTextPlace place;
  place.at.h = x0 + W / 2;
  place.at.v = static_cast<AIReal>(y0 - p->height - kOcrDrop);
  place.size = static_cast<AIReal>(kOcrSize);
  place.tracking = layout->ocrTracking;
  return place;
}

TTextPlace JanOcrInfoPlace(const TFilterParms* p, const AIRealMatrix* anchor, AIReal W) {
  const double s = p->scale;
  const AIReal x0 = anchor->tx + p->BX;
  const AIReal y0 = anchor->ty + p->BY;
  // Below the bearer frame when there is one, else below the crop marks.
  const double m = p->bBeara && p->bearer != 0 ? std::fabs(p->bearer) : 14.0;
  TTextPlace place;
  // 4.62 = 2.31 + 2.31, the quiet zones' millimetre numbers taken as points.
  place.at.h = static_cast<AIReal>(x0 + (W + 4.62 * s) / 2);
  place.at.v = static_cast<AIReal>(y0 - 11.25 - (p->height + kOcrDrop + 14 * s) - m - 14 * s);
  place.size = 7.5f;
  place.tracking = 0;
  return place;
}

AIReal JanOcrDecorationScale(AIReal s) { return s < 1 ? 1.0f : s; }

AIReal JanOcrDecorationWidth(AIReal W, AIReal s) { return s < 1 ? W / s : W; }

AIReal JanOcrBarShift(AIReal W, AIReal s) { return s < 1 ? (W / s - W) / 2 : 0.0f; }

void MakeJanOcrReadable(const TJanOcrLayout* layout, const char* digits, int n, char check,
                        char* readable) {
  int k = 0;
  readable[k++] = layout->letter;
  for (int i = 0; i < n; ++i) readable[k++] = digits[i];
  readable[k++] = check;
  readable[k++] = '\r';
  readable[k] = '\0';
}
