// Geometry of the standard EAN/UPC layout.
#include "JanLayout.h"

#include <cmath>
#include <cstdio>

#include "ErrorCodes.h"
#include "JanEncoder.h"

namespace {

// The digit line: 10.5 points at 100 %, its baseline 0.83 of that below the bars.
const double kOcrSize = 10.5;
const double kOcrDrop = 0.83 * 10.5;

}  // namespace

// EAN-13: quiet zones of 11 modules (3.63 mm) left and 7 (2.31 mm) right; the
// guard bars reach 1.65 mm (5 modules) below the data bars. The digit line
// starts with the leading digit outside the bars: its centre lies 10.5 - 0.5
// points (scaled) left of the middle of the quiet-zone box, whose width adds
// the zones' millimetre numbers 3.63 + 2.31 taken as points.
const TJanLayout kJanLayout = {
    10.289763891, 6.548031567, 4.677165405, 2.81, 3.72,  3.76,
    5.94,         10.5 - 0.5,  -98,         5.94, 11.25, 1.0,
};

// EAN-8: 2.31 mm quiet zones on both sides, guard bars 1.63 mm longer; the
// digit line sits half a point (scaled) left of the middle of the bars.
const TJanLayout kJanShortLayout = {
    6.548031567, 6.548031567, 4.620472491, 2.81, 3.72, 3.76, 0.0, 0.5, -85, 4.62, 11.25, 1.0,
};

// UPC-A and UPC-E: 9-module (2.97 mm) quiet zones, guard bars 1.65 mm longer,
// a closer bearer frame; the information line centred under the bars. Their
// digit lines are set run by run (UpcLayout), from the middle of the bars.
const TJanLayout kUPCLayout = {
    8.418897729, 8.418897729, 4.677165405, 2.9, 2.8, 2.8, 0.0, 0.0, 0, 0.0, 7.5, 2.8,
};

void JanDerive(const TJanLayout* layout, TFilterParms* p) {
  p->reduction = static_cast<AIReal>(p->Hosei * kPointsPerMM);
  p->scale = p->Kakudai / 100.0f;
  p->height = static_cast<AIReal>(p->Takasa * kPointsPerMM);
  if (p->bOcr) p->guardHeight = static_cast<AIReal>(p->height + layout->guardExtension * p->scale);
  p->bearer = static_cast<AIReal>(p->Beara * kPointsPerMM);
}

TSymbolBox JanSymbolBox(const TJanLayout* layout, const TFilterParms* p, AIReal W) {
  const double s = p->scale;
  const double below = p->height + kOcrDrop * s;
  TSymbolBox box;
  box.qL = static_cast<AIReal>(layout->quietLeft * s);
  box.qR = static_cast<AIReal>(layout->quietRight * s);
  box.tonboSide = p->scale;
  box.tonboTop = p->scale;
  box.tonboBottom = static_cast<AIReal>(below + s);
  box.bearaSide = static_cast<AIReal>(layout->bearaSide * s);
  box.bearaTop = static_cast<AIReal>(layout->bearaTop * s);
  box.bearaBottom = static_cast<AIReal>(below + layout->bearaBottom * s);
  return box;
}

TTextPlace JanOcrPlace(const TJanLayout* layout, const TFilterParms* p, const AIRealMatrix* anchor,
                       AIReal W) {
  const double s = p->scale;
  const AIReal x0 = anchor->tx + p->BX;
  const AIReal y0 = anchor->ty + p->BY;
  TTextPlace place;
  place.at.h = static_cast<AIReal>(x0 + (W + layout->ocrSpread * s) / 2 - layout->ocrBack * s);
  place.at.v = static_cast<AIReal>(y0 - p->height - kOcrDrop * s);
  place.size = static_cast<AIReal>(kOcrSize * s);
  place.tracking = layout->ocrTracking;
  return place;
}

TTextPlace JanInfoPlace(const TJanLayout* layout, const TFilterParms* p, const AIRealMatrix* anchor,
                        AIReal W) {
  const double s = p->scale;
  const AIReal x0 = anchor->tx + p->BX;
  const AIReal y0 = anchor->ty + p->BY;
  // Below the bearer frame when there is one, else below the crop marks.
  const double m = p->bBeara && p->bearer != 0 ? std::fabs(p->bearer) : 14.0;
  const double gap = layout->infoGap * s;
  TTextPlace place;
  place.at.h = static_cast<AIReal>(x0 + (W + layout->infoSpread * s) / 2);
  place.at.v =
      static_cast<AIReal>(y0 - layout->infoDrop - (p->height + kOcrDrop * s + gap) - m - gap);
  place.size = 7.5f;
  place.tracking = 0;
  return place;
}

void MakeJanInfo(const char* kakudai, const char* hosei, char* line) {
  // "MAG%s%c BWR%sμ(1/1000mm)"; μ is 0x83 0xCA in Shift-JIS.
  std::snprintf(line, kTagBufferSize, "MAG%s%c BWR%s\x83\xCA(1/1000mm)", kakudai, '%', hosei);
}

ASErr JanEncodeText(AIFilterMessage*, char* text, TDrawBlock* list, int* count, float* total,
                    char* readable) {
  char check = 0;
  ASErr error = EncodeJan(text, list, count, total, &check);
  if (error) return error;
  MakeJanReadable(text, check, readable);
  return kNoErr;
}
