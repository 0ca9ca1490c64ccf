// JAN (EAN-13 standard layout) geometry.
#include "JanLayout.h"

#include <cmath>
#include <cstdio>

#include "ErrorCodes.h"
#include "JanEncoder.h"

namespace {

// Quiet zones of EAN-13 at 100 %: 11 modules (3.63 mm) left, 7 (2.31 mm) right.
const double kQuietLeft = 10.289763891;
const double kQuietRight = 6.548031567;
// The guard bars reach 1.65 mm (5 modules) below the data bars.
const double kGuardExtension = 4.677165405;
// The digit line: 10.5 points at 100 %, its baseline 0.83 of that below the bars.
const double kOcrSize = 10.5;
const double kOcrDrop = 0.83 * 10.5;

}  // namespace

void JanDerive(TFilterParms* p) {
  p->reduction = static_cast<AIReal>(p->Hosei * kPointsPerMM);
  p->scale = p->Kakudai / 100.0f;
  p->height = static_cast<AIReal>(p->Takasa * kPointsPerMM);
  if (p->bOcr) p->guardHeight = static_cast<AIReal>(p->height + kGuardExtension * p->scale);
  p->bearer = static_cast<AIReal>(p->Beara * kPointsPerMM);
}

TSymbolBox JanSymbolBox(const TFilterParms* p, AIReal W) {
  const double s = p->scale;
  const double below = p->height + kOcrDrop * s;
  TSymbolBox box;
  box.qL = static_cast<AIReal>(kQuietLeft * s);
  box.qR = static_cast<AIReal>(kQuietRight * s);
  box.tonboSide = p->scale;
  box.tonboTop = p->scale;
  box.tonboBottom = static_cast<AIReal>(below + s);
  box.bearaSide = static_cast<AIReal>(2.81 * s);
  box.bearaTop = static_cast<AIReal>(3.72 * s);
  box.bearaBottom = static_cast<AIReal>(below + 3.76 * s);
  return box;
}

TTextPlace JanOcrPlace(const TFilterParms* p, const AIRealMatrix* anchor, AIReal W) {
  const double s = p->scale;
  const AIReal x0 = anchor->tx + p->BX;
  const AIReal y0 = anchor->ty + p->BY;
  TTextPlace place;
  // 5.94 = 3.63 + 2.31, the quiet zones' millimetre numbers taken as points.
  place.at.h = static_cast<AIReal>(x0 + (W + 5.94 * s) / 2 - kOcrSize * s + 0.5 * s);
  place.at.v = static_cast<AIReal>(y0 - p->height - kOcrDrop * s);
  place.size = static_cast<AIReal>(kOcrSize * s);
  place.tracking = -98;
  return place;
}

TTextPlace JanInfoPlace(const TFilterParms* p, const AIRealMatrix* anchor, AIReal W) {
  const double s = p->scale;
  const AIReal x0 = anchor->tx + p->BX;
  const AIReal y0 = anchor->ty + p->BY;
  // Below the bearer frame when there is one, else below the crop marks.
  const double m = p->bBeara && p->bearer != 0 ? std::fabs(p->bearer) : 14.0;
  TTextPlace place;
  place.at.h = static_cast<AIReal>(x0 + (W + 5.94 * s) / 2);
  place.at.v = static_cast<AIReal>(y0 - 11.25 - (p->height + kOcrDrop * s + s) - m - s);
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
