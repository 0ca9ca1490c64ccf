/*
 * Turns the user's millimetre and percent fields into points and lays out quiet zones, decoration
 * boxes and text baselines from them. CodeDerive must run first, as DoJob does, because every
 * other function reads its scale, height, bearer or module.
 */
#include "CodeLayout.h"

#include <cmath>
#include <cstdio>

#include "BarTags.h"

namespace {

// The human-readable baseline lies 0.85 of its size below the bars; the
// decorations keep 10 s more below it.
double Below(const TFilterParms* p, int charModules) {
  // With height 40, font size 10.725 and scale 1 the decorations start 40 + 9.12 + 10 = 59.12
  // points below the top.
  return p->height + 0.85 * CodeFontSize(p, charModules) + 10 * p->scale;
}

}  // namespace

void CodeDerive(TFilterParms* p) {
  p->reduction = static_cast<AIReal>(p->Hosei * kPointsPerMM);
  p->scale = p->Kakudai / 100.0f;
  p->height = static_cast<AIReal>(p->Takasa * kPointsPerMM);
  p->bearer = static_cast<AIReal>(p->Beara * kPointsPerMM);
  // Only module takes the magnification; height stays unscaled. 0.25 mm at 100 % gives about 0.709
  // points.
  p->module = static_cast<AIReal>(p->Module * kPointsPerMM * p->scale);
}

AIReal CodeQuietZone(const TFilterParms* p) {
  const AIReal ten = 10 * p->module;
  // With that 0.709-point module ten modules are 7.09 points, so the 7.2-point floor wins.
  return ten > 7.2f ? ten : 7.2f;
}

AIReal CodeFontSize(const TFilterParms* p, int charModules) {
  const float modules = static_cast<float>(charModules) * p->Module * p->scale;
  // Code 128 at 0.25 mm and 100 %: 11 x 0.25 x 1 x 3.9 = 10.725 points.
  return static_cast<AIReal>(static_cast<double>(modules) * 3.9);
}

AIReal CodeAutoHeight(const TFilterParms* p, AIReal W) {
  const AIReal h = static_cast<AIReal>(0.15 * (W + 2.0 * CodeQuietZone(p)));
  // A 100-point symbol with 7.2-point quiet zones gives 0.15 x 114.4 = 17.16, raised to 18.
  return h > 18.0f ? h : 18.0f;
}

TSymbolBox CodeSymbolBox(const TFilterParms* p, int charModules) {
  const double s = p->scale;
  const AIReal qz = CodeQuietZone(p);
  const AIReal below = static_cast<AIReal>(Below(p, charModules));
  TSymbolBox box;
  box.qL = qz;
  box.qR = qz;
  box.tonboSide = p->scale;
  box.tonboTop = p->scale;
  box.tonboBottom = below;
  box.bearaSide = static_cast<AIReal>(2.85 * s);
  box.bearaTop = static_cast<AIReal>(2.85 * s);
  box.bearaBottom = below;
  return box;
}

TTextPlace CodeOcrPlace(const TFilterParms* p, int charModules, const AIRealMatrix* anchor,
                        AIReal W) {
  const AIReal x0 = anchor->tx + p->BX;
  const AIReal y0 = anchor->ty + p->BY;
  const AIReal fs = CodeFontSize(p, charModules);
  TTextPlace place;
  place.at.h = x0 + W / 2;
  // Bars hang down from y0, so the baseline lies the bar height plus 0.85 of the font size below
  // it; x is the symbol's centre.
  place.at.v = static_cast<AIReal>(y0 - p->height - 0.85 * fs);
  place.size = fs;
  place.tracking = 0;
  return place;
}

TTextPlace CodeInfoPlace(const TFilterParms* p, int charModules, const AIRealMatrix* anchor,
                         AIReal W) {
  const AIReal x0 = anchor->tx + p->BX;
  const AIReal y0 = anchor->ty + p->BY;
  // Below the bearer frame when there is one, else below the crop marks.
  const double m = p->bBeara && p->bearer != 0 ? std::fabs(p->bearer) : 14.0;
  TTextPlace place;
  place.at.h = x0 + W / 2;
  place.at.v = static_cast<AIReal>(y0 - 7.5 - Below(p, charModules) - m - 10 * p->scale);
  place.size = 7.5f;
  place.tracking = 0;
  return place;
}

void MakeCodeInfo(const char* module, const char* hosei, char* line) {
  // μ is 0x83 0xCA in Shift-JIS.
  std::snprintf(line, kTagBufferSize, "M%s\x83\xCA BWR%s\x83\xCA(1/1000mm)", module, hosei);
}
