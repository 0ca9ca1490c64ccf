// Placement and decoration geometry shared by every symbology filter.
#include "BarLayout.h"

#include <cmath>

// Moves the anchor from the text's anchor point to the start of the bars. The x step follows the
// justification and the y step is the drop. Crop marks win over bearers, and bearers count only
// for a nonzero b, whose sign is ignored. The centred case ignores the margin. Example: W 30, qL
// 3, qR 2 gives tx += 3 - 35/2, so the bars start 14.5 left of the anchor and bars plus quiet
// zones sit centred on it.
void PlaceSymbol(const TSymbolBox* box, int justification, AIReal W, unsigned char bTonbo,
                 unsigned char bBeara, AIReal b, AIReal* tx, AIReal* ty) {
  // The margin beside the quiet zones and the drop of the bar top below the
  // anchor, so that the outermost decoration touches the anchor.
  AIReal margin = 0;
  AIReal drop = box->bareDrop;
  if (bTonbo) {
    margin = box->tonboSide + kTonboLength;
    drop = box->tonboTop + kTonboLength;
  } else if (bBeara && b != 0) {
    AIReal w = std::fabs(b);
    margin = box->bearaSide + w;
    drop = w + box->bearaTop + box->bearaDrop;
  }
  if (justification == kJustifyRight)
    *tx -= W + box->qR + margin;
  else if (justification == kJustifyCenter)
    *tx += box->qL - (W + box->qL + box->qR) / 2;
  else
    *tx += box->qL + margin;
  *ty -= drop;
}

// The box holds the bars, both quiet zones and tonboSide on each side. Its top is tonboTop above
// y0 and its bottom is tonboBottom below it. TonboRects draws the marks outside this box.
AIRealRect TonboBox(const TSymbolBox* box, AIReal x0, AIReal y0, AIReal W) {
  AIRealRect r;
  r.left = x0 - box->qL - box->tonboSide;
  r.right = x0 + W + box->qR + box->tonboSide;
  r.top = y0 + box->tonboTop;
  r.bottom = y0 - box->tonboBottom;
  return r;
}

AIRealRect BearaBox(const TSymbolBox* box, AIReal x0, AIReal y0, AIReal W) {
  AIRealRect r;
  r.left = x0 - box->qL - box->bearaSide;
  r.right = x0 + W + box->qR + box->bearaSide;
  r.top = y0 + box->bearaTop;
  r.bottom = y0 - box->bearaBottom;
  return r;
}

// Each corner gets two rectangles that meet at the box corner and form an L outside it. One is w
// wide and n tall, the other n wide and w tall. Each is written as {x1, x2, y1, y2}, with y1 the
// upper edge.
void TonboRects(const AIRealRect* box, TBarRect rects[8]) {
  const AIReal L = box->left, R = box->right, T = box->top, B = box->bottom;
  const AIReal n = kTonboLength, w = kTonboWidth;
  rects[0] = {L - w, L, T + n, T};  // top left
  rects[1] = {L - n, L, T + w, T};
  rects[2] = {L - w, L, B, B - n};  // bottom left
  rects[3] = {L - n, L, B, B - w};
  rects[4] = {R, R + w, T + n, T};  // top right
  rects[5] = {R, R + n, T + w, T};
  rects[6] = {R, R + w, B, B - n};  // bottom right
  rects[7] = {R, R + n, B, B - w};
}

// Four bands |b| thick lie just outside the box. The top and bottom bands run over the corners and
// the side bands run the full height, so the corners are covered twice. A negative b asks for
// rounded pieces, and the return is their radius: b -2 gives bands 2 thick and radius 1.
AIReal BearaPieces(const AIRealRect* box, AIReal b, TBarRect pieces[4]) {
  const AIReal L = box->left, R = box->right, T = box->top, B = box->bottom;
  const AIReal w = b < 0 ? -b : b;
  pieces[0] = {L - w, R + w, T + w, T};  // top
  pieces[1] = {L - w, R + w, B, B - w};  // bottom
  pieces[2] = {L - w, L, T + w, B - w};  // left
  pieces[3] = {R, R + w, T + w, B - w};  // right
  return b < 0 ? w / 2 : 0;
}

namespace {

// With both handles on the anchor point, the path through this segment has straight edges.
AIPathSegment segment(AIReal h, AIReal v, ASBoolean corner) {
  AIPathSegment s;
  s.p = {h, v};
  s.in = s.p;
  s.out = s.p;
  s.corner = corner;
  return s;
}

}  // namespace

void RectSegments(AIReal x1, AIReal x2, AIReal y1, AIReal y2, AIReal c, AIPathSegment segments[4]) {
  segments[0] = segment(x1 + c, y1, false);
  segments[1] = segment(x1 + c, y2, false);
  segments[2] = segment(x2 - c, y2, false);
  segments[3] = segment(x2 - c, y1, false);
}

// Each corner is cut back by r along both edges. The in handle of points 1, 3, 5 and 7 sits on the
// box corner, so the edge leading into each of them bends toward that corner.
void RRectSegments(AIReal L, AIReal R, AIReal T, AIReal B, AIReal r, AIPathSegment segments[8]) {
  segments[0] = segment(L, T - r, true);
  segments[1] = segment(L + r, T, true);
  segments[1].in = {L, T};
  segments[2] = segment(R - r, T, true);
  segments[3] = segment(R, T - r, true);
  segments[3].in = {R, T};
  segments[4] = segment(R, B + r, true);
  segments[5] = segment(R - r, B, true);
  segments[5].in = {R, B};
  segments[6] = segment(L + r, B, true);
  segments[7] = segment(L, B + r, true);
  segments[7].in = {L, B};
}

// Walks the elements left to right, with p as the running x offset in units times unit. A space
// only advances p. Adjacent bars merge into one run from p to p + width, and the run remembers the
// index of its last bar. Runs past maxRuns are dropped, but p still advances. Example: bar 1, bar
// 2, space 1, bar 1 at unit 0.5 gives runs {0, 1.5, last 1} and {2, 2.5, last 3}.
int BarRuns(const TDrawBlock* list, int count, double unit, TBarRun* runs, int maxRuns) {
  int n = 0;
  AIReal p = 0;
  for (int i = 0; i < count;) {
    if (list[i].kind != kDrawBlockBar) {
      p += static_cast<AIReal>(list[i].value * unit);
      ++i;
      continue;
    }
    AIReal width = 0;
    int last = i;
    for (; i < count && list[i].kind == kDrawBlockBar; ++i) {
      width += static_cast<AIReal>(list[i].value * unit);
      last = i;
    }
    if (n < maxRuns) runs[n++] = {p, p + width, last};
    p += width;
  }
  return n;
}
