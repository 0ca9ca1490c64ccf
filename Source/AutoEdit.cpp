// Drawing and tagging of barcode parts.
#include "AutoEdit.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "PluginValues.h"
#include "SuiteGlobals.h"

namespace {

// A new closed path at the back of parent, filled solid black without a
// stroke and tagged with the block's memo; its segments are written one at a
// time.
ASErr NewBarPath(AIFilterMessage* message, const AIPathSegment* segments, ASInt16 count,
                 AIArtHandle parent) {
  AIArtHandle path = nullptr;
  ASErr error = sAIArt->NewArt(kPathArt, kPlaceInsideOnBottom, parent, &path);
  if (error) return error;
  AIPathStyle style;
  error = sAIPathStyle->GetPathStyle(path, &style);
  if (error) return error;
  style.fillPaint = true;
  style.fill.color.kind = kGrayColor;
  style.fill.color.c.g.gray = 1.0f;
  style.strokePaint = false;
  error = sAIPathStyle->SetPathStyle(path, &style);
  if (error) return error;
  error = sAITag->SetTag(path, kTagMemo, kTagString, JobMemo(message));
  if (error) return error;
  for (ASInt16 i = 0; i < count; ++i) {
    error = sAIPath->SetPathSegments(path, i, 1, &segments[i]);
    if (error) return error;
  }
  return sAIPath->SetPathClosed(path, true);
}

// The start of the bars: the anchor moved by the user's offsets.
void SymbolOrigin(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal* x0, AIReal* y0) {
  *x0 = JobReal(message, gJobValues.fields.BX) + anchor->tx;
  *y0 = JobReal(message, gJobValues.fields.BY) + anchor->ty;
}

bool IsGuardEnd(int index) {
  for (int i = 0; i < gJobValues.guardCount; ++i)
    if (gJobValues.guardEnds[i] == index) return true;
  return false;
}

// The bars of list, element widths times unit, at the block's bar height;
// with guards, the guard runs and the runs flagged long at the guard height.
ASErr DrawBarRuns(AIFilterMessage* message, const TDrawBlock* list, int count, double unit,
                  const AIRealMatrix* anchor, AIArtHandle group, bool guards) {
  const TJobFields& f = gJobValues.fields;
  AIReal x0, y0;
  SymbolOrigin(message, anchor, &x0, &y0);
  const AIReal h = JobReal(message, f.height);
  const AIReal hg = JobReal(message, f.guardHeight);
  const AIReal inset = JobReal(message, f.reduction) / 2000;

  // A run holds at least one bar, so there are never more runs than elements.
  TBarRun runs[1024];
  if (count > 1024) count = 1024;
  const int n = BarRuns(list, count, unit, runs, 1024);
  for (int i = 0; i < n; ++i) {
    const bool longer = IsGuardEnd(runs[i].last) || list[runs[i].last].longBar;
    const AIReal height = guards && longer ? hg : h;
    ASErr error =
        DrawRect(message, x0 + runs[i].left, x0 + runs[i].right, y0, y0 - height, inset, group);
    if (error) return error;
  }
  return kNoErr;
}

}  // namespace

ASErr DrawRect(AIFilterMessage* message, float x1, float x2, float y1, float y2, float c,
               AIArtHandle parent) {
  AIPathSegment segments[4];
  RectSegments(x1, x2, y1, y2, c, segments);
  return NewBarPath(message, segments, 4, parent);
}

ASErr DrawRRect(AIFilterMessage* message, float left, float right, float top, float bottom,
                float radius, AIArtHandle parent) {
  AIPathSegment segments[8];
  RRectSegments(left, right, top, bottom, radius, segments);
  return NewBarPath(message, segments, 8, parent);
}

ASErr DrawBarcode(AIFilterMessage* message, TDrawBlock* list, int count, AIRealMatrix* anchor,
                  AIArtHandle group) {
  const TJobFields& f = gJobValues.fields;
  const AIReal s = JobReal(message, f.scale);
  const bool ocr = JobFlag(message, f.bOcr) != 0;
  return DrawBarRuns(message, list, count, kPointsPerMM * s, anchor, group, ocr);
}

ASErr DrawScaledBars(AIFilterMessage* message, const TDrawBlock* list, int count,
                     const AIRealMatrix* anchor, AIArtHandle group) {
  return DrawBarRuns(message, list, count, 1.0, anchor, group, false);
}

ASErr DrawTonbo(AIFilterMessage* message, AIRealMatrix* anchor, AIArtHandle group, float W) {
  AIReal x0, y0;
  SymbolOrigin(message, anchor, &x0, &y0);
  const TSymbolBox symbol = gJobValues.symbolBox(message, W);
  const AIRealRect box = TonboBox(&symbol, x0, y0, W);
  return DrawTonboAround(message, &box, group);
}

ASErr DrawTonboAround(AIFilterMessage* message, const AIRealRect* box, AIArtHandle group) {
  TBarRect marks[8];
  TonboRects(box, marks);
  for (const TBarRect& m : marks) {
    ASErr error = DrawRect(message, m.x1, m.x2, m.y1, m.y2, 0, group);
    if (error) return error;
  }
  return kNoErr;
}

ASErr DrawBeara(AIFilterMessage* message, AIRealMatrix* anchor, AIArtHandle group, float W) {
  AIReal x0, y0;
  SymbolOrigin(message, anchor, &x0, &y0);
  const TSymbolBox symbol = gJobValues.symbolBox(message, W);
  const AIRealRect box = BearaBox(&symbol, x0, y0, W);
  return DrawBearaAround(message, &box, JobReal(message, gJobValues.fields.bearer), group);
}

ASErr DrawBearaAround(AIFilterMessage* message, const AIRealRect* box, AIReal b,
                      AIArtHandle group) {
  TBarRect pieces[4];
  const AIReal radius = BearaPieces(box, b, pieces);
  for (const TBarRect& p : pieces) {
    ASErr error = b < 0 ? DrawRRect(message, p.x1, p.x2, p.y1, p.y2, radius, group)
                        : DrawRect(message, p.x1, p.x2, p.y1, p.y2, 0, group);
    if (error) return error;
  }
  return kNoErr;
}

ASErr SetBarInfo(AIFilterMessage* message, AIArtHandle group, AIArtHandle frame, char* data) {
  ASErr error = sAITag->SetTag(group, kTagKind, kTagString, gPluginValues.kindName);
  char value[kTagBufferSize];
  for (int i = 0; !error && i < kBlockTagCount; ++i) {
    FormatTagValue(&gJobValues.tags[i], JobBlock(message), value);
    error = sAITag->SetTag(group, kBlockTagNames[i], kTagString, value);
  }
  if (!error) error = sAITag->SetTag(group, kTagInput, kTagString, data);
  if (error) return error;
  std::memset(value, 0, sizeof value);
  if (sAITag->GetTag(frame, kTagAction, kTagString, value)) return kNoErr;
  return sAITag->SetTag(group, kTagAction, kTagString, value);
}

ASErr MicronsToText(AIReal millimetres, char* text) {
  // From the shortest decimal that gives back the millimetres, which is what
  // the user set: the product taken in single precision would show a digit
  // the user never typed (1.016 mm as 1016.0001).
  char digits[64] = {0};
  std::to_chars(digits, digits + sizeof digits - 1, millimetres);
  return RealToText(static_cast<AIReal>(std::strtod(digits, nullptr) * 1000.0), text);
}

ASErr RealToText(AIReal value, char* text) {
  unsigned char p[256] = {0};
  ASErr error = sAIUser->AIRealToString(value, 4, p);
  if (error) return error;
  // No number is longer; a host that says more is cut rather than let
  // past the end of the caller's text.
  const int length = p[0] < kNumberTextSize ? p[0] : kNumberTextSize - 1;
  std::memcpy(text, p + 1, length);
  text[length] = '\0';
  return kNoErr;
}
