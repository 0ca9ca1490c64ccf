/*
 * Converts the user's size, reduction and bearer width into points and works out where the
 * customer barcode's bars, decoration box and information line go. ZipDerive must run first on
 * every block, because the other functions except MakeZipInfo read the scale, height, timing and
 * bearer it writes.
 */
#include "ZipLayout.h"

#include <cmath>
#include <cstdio>

void ZipDerive(TFilterParms* p) {
  // Point 10 gives scale 1; Point 15 gives 1.5 and a long bar height of about 15.31 points.
  const double s = p->Point / 10.0;
  // For example, 50 micrometres gives about 141.73, a thousand times 0.1417 points.
  p->reduction = static_cast<AIReal>(p->Hosei * kPointsPerMM);
  p->scale = static_cast<AIReal>(s);
  p->bearer = static_cast<AIReal>(p->Beara * kPointsPerMM);
  p->height = static_cast<AIReal>(s * kZipLongHeight);
  p->timing = static_cast<AIReal>(s * kZipTimingHeight);
}

TSymbolBox ZipSymbolBox(const TFilterParms* p) {
  const AIReal m = static_cast<AIReal>(kZipMargin * p->scale);
  const AIReal e = static_cast<AIReal>(kZipMargin);
  TSymbolBox box;
  box.qL = box.qR = m;
  // The decorations sit against the scaled margin sideways but keep 2 mm
  // above the bars, so the top strokes always end at the anchor.
  box.tonboSide = box.bearaSide = 0;
  box.tonboTop = box.bearaTop = e;
  box.tonboBottom = box.bearaBottom = p->height + e;
  return box;
}

AIRealRect ZipDecorationBox(const TFilterParms* p, AIReal x0, AIReal top, AIReal W) {
  const AIReal e = static_cast<AIReal>(kZipMargin);
  AIRealRect r;
  r.left = x0 - e;
  r.right = x0 + W + e;
  r.top = top + e;
  r.bottom = top - p->height - e;
  return r;
}

TBarRect ZipBarRect(const TFilterParms* p, int type, AIReal x, AIReal yc) {
  const AIReal pitch = static_cast<AIReal>(kZipPitch * p->scale);
  const AIReal hl = p->height / 2;
  const AIReal ht = p->timing / 2;
  // Type 1 spans both halves, 2 rises above the timing height, 3 drops below it, and 4 is the
  // timing bar alone.
  const bool up = type == 1 || type == 2;
  const bool down = type == 1 || type == 3;
  return TBarRect{x, x + pitch, yc + (up ? hl : ht), yc - (down ? hl : ht)};
}

TTextPlace ZipInfoPlace(const TFilterParms* p, AIReal x0, AIReal top, AIReal W) {
  const double yc = top - p->height / 2.0;
  // Without a bearer frame, 14 points are left as room for the crop marks; a negative (rounded)
  // bearer uses its magnitude.
  const double c = p->bBeara && p->bearer != 0 ? std::fabs(p->bearer) : 14.0;
  TTextPlace place;
  place.at.h = static_cast<AIReal>(x0 + W / 2.0);
  // At scale 1 with no bearer, the drop below yc is 7.5 + 15.87 + 14 + 5.67, about 43.04 points.
  place.at.v = static_cast<AIReal>(yc - kZipInfoSize - (p->height + kZipMargin) - c - kZipMargin);
  place.size = static_cast<AIReal>(kZipInfoSize);
  place.tracking = 0;
  return place;
}

void MakeZipInfo(const char* point, const char* hosei, char* line) {
  // μ is 0x83 0xCA in Shift-JIS.
  std::snprintf(line, kTagBufferSize, "%spt BWR%s\x83\xCA(1/1000mm)", point, hosei);
}
