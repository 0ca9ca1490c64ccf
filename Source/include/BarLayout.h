// The geometry every symbology filter shares: where a symbol goes relative to
// its text frame's anchor, the boxes its crop marks and bearer frame surround,
// the pieces of those decorations and the rectangles of its bars. Pure
// arithmetic on document points (y grows upwards); the drawing functions of
// AutoEdit turn the results into paths.
#pragma once

#include "AIPath.h"
#include "ASTypes.h"
#include "TDrawBlock.h"

// 2.8346457 points to the millimetre.
#define kPointsPerMM 2.8346457

// Paragraph justification values that move a symbol; every other value
// (left and the full-justification values) places it as left-justified.
#define kJustifyRight 1
#define kJustifyCenter 2

// Length of a crop-mark stroke and its thickness, points (never scaled).
#define kTonboLength 14.0f
#define kTonboWidth 0.3f

// What surrounds the bars of one symbol, in points at the symbol's scale. The
// crop-mark box and the bearer box are given by their distances from the bars:
// `...Side` beyond each quiet zone, `...Top` above the top of the bars,
// `...Bottom` below the top of the bars (bar height and digit line included).
struct TSymbolBox {
  AIReal qL, qR;
  AIReal tonboSide, tonboTop, tonboBottom;
  AIReal bearaSide, bearaTop, bearaBottom;
  // How much lower the bars sit than the outermost decoration puts them: when
  // the bearer frame places the symbol, and when neither it nor the crop
  // marks do (room for something drawn above the bars).
  AIReal bearaDrop = 0;
  AIReal bareDrop = 0;
};

// A rectangle as DrawRect takes it: x1 left, x2 right, y1 top, y2 bottom.
struct TBarRect {
  AIReal x1, x2, y1, y2;
};

// One run of adjacent bar elements: its left and right edge relative to the
// symbol's start, and the index of its last element.
struct TBarRun {
  AIReal left, right;
  int last;
};

// Moves the anchor (tx, ty) of a text frame to the top left of the bars.
// Crop marks win over the bearer frame when both are chosen; the bearer frame
// counts only when its width b is not 0. Left: the left quiet zone (or the
// decoration around it) starts at the anchor; right: the right one ends there;
// centre: the middle of the quiet-zone box is on the anchor.
void PlaceSymbol(const TSymbolBox* box, int justification, AIReal W, unsigned char bTonbo,
                 unsigned char bBeara, AIReal b, AIReal* tx, AIReal* ty);

// The crop-mark box and the bearer box of a symbol whose bars start at
// (x0, y0) and are W wide.
AIRealRect TonboBox(const TSymbolBox* box, AIReal x0, AIReal y0, AIReal W);
AIRealRect BearaBox(const TSymbolBox* box, AIReal x0, AIReal y0, AIReal W);

// The eight crop-mark strokes touching the corners of box from outside, in
// drawing order: per corner (top left, bottom left, top right, bottom right)
// the vertical stroke, then the horizontal one.
void TonboRects(const AIRealRect* box, TBarRect rects[8]);

// The four bearer pieces outside box (top, bottom, left, right), each |b|
// thick; they overlap in the corner squares. Returns the corner radius the
// pieces are drawn with: 0 for square pieces (b >= 0), |b| / 2 for rounded.
AIReal BearaPieces(const AIRealRect* box, AIReal b, TBarRect pieces[4]);

// The segments of DrawRect: four corners, handles on their points, narrowed by
// the inset c on the left and on the right only.
void RectSegments(AIReal x1, AIReal x2, AIReal y1, AIReal y2, AIReal c, AIPathSegment segments[4]);

// The segments of DrawRRect: eight anchors, each rounded corner a curve with
// its one control point on the corner itself.
void RRectSegments(AIReal left, AIReal right, AIReal top, AIReal bottom, AIReal radius,
                   AIPathSegment segments[8]);

// Merges adjacent bar elements into runs; spaces only advance. Widths are the
// element values times unit. Writes at most maxRuns runs and returns their
// number.
int BarRuns(const TDrawBlock* list, int count, double unit, TBarRun* runs, int maxRuns);
