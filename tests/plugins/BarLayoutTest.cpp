// Placement of a symbol by justification and decoration, the decoration
// pieces and the merging of bar elements.
#include <gtest/gtest.h>

#include "BarLayout.h"

namespace {

// A box with distinct numbers everywhere, so a swapped margin shows.
TSymbolBox SampleBox() {
  TSymbolBox b;
  b.qL = 10;
  b.qR = 6;
  b.tonboSide = 1;
  b.tonboTop = 2;
  b.tonboBottom = 70;
  b.bearaSide = 3;
  b.bearaTop = 4;
  b.bearaBottom = 80;
  return b;
}

struct PlaceCase {
  const char* name;
  int justification;
  unsigned char tonbo, beara;
  float b;
  float tx, ty;  // expected anchor after placement, from (100, 200), W = 50
};

TEST(PlaceSymbol, ByJustificationAndDecoration) {
  // The rows trace through SampleBox as follows. Left adds qL: 100 + 10 = 110. Right subtracts W
  // and qR: 100 - 50 - 6 = 44. Centre steps back half of W + qL + qR = 66 from 110, giving 77.
  // With tonbo, x also gains tonboSide and 14 (the stroke length in TonboRects below), and y drops
  // by tonboTop + 14 = 16. With beara, x gains bearaSide + |b| = 8 and y drops by bearaTop + |b| =
  // 9, and the negative row shows that only the magnitude of b counts. Centre rows leave the
  // decoration out of x.
  const PlaceCase cases[] = {
      {"left, plain", 0, 0, 0, 0, 110, 200},
      {"right, plain", 1, 0, 0, 0, 100 - 50 - 6, 200},
      {"centre, plain", 2, 0, 0, 0, 100 + 10 - (50 + 16) / 2.0f, 200},
      {"full justification reads as left", 3, 0, 0, 0, 110, 200},
      {"left, crop marks", 0, 1, 0, 0, 100 + 10 + 1 + 14, 200 - 2 - 14},
      {"right, crop marks", 1, 1, 0, 0, 100 - 50 - 6 - 1 - 14, 200 - 16},
      {"centre, crop marks", 2, 1, 0, 0, 100 + 10 - 33, 200 - 16},
      {"left, bearer", 0, 0, 1, 5, 100 + 10 + 3 + 5, 200 - 5 - 4},
      {"right, negative bearer", 1, 0, 1, -5, 100 - 50 - 6 - 3 - 5, 200 - 5 - 4},
      {"centre, bearer", 2, 0, 1, 5, 100 + 10 - 33, 200 - 9},
      {"crop marks win over bearer", 0, 1, 1, 5, 125, 184},
      {"bearer of width 0 counts as none", 0, 0, 1, 0, 110, 200},
  };
  const TSymbolBox box = SampleBox();
  for (const PlaceCase& c : cases) {
    AIReal tx = 100, ty = 200;
    // The new anchor is written back through tx and ty.
    PlaceSymbol(&box, c.justification, 50, c.tonbo, c.beara, c.b, &tx, &ty);
    EXPECT_FLOAT_EQ(tx, c.tx) << c.name;
    EXPECT_FLOAT_EQ(ty, c.ty) << c.name;
  }
}

// Left-justified: the outer ends of the crop marks, or the outer edge of the
// bearer frame, fall on the anchor.
TEST(PlaceSymbol, OutermostDecorationTouchesTheAnchor) {
  const TSymbolBox box = SampleBox();
  AIReal tx = 100, ty = 200;
  // TonboBox and TonboRects rebuild the marks from the placed anchor, so hitting 100 and 200
  // checks that placement and mark geometry agree.
  PlaceSymbol(&box, 0, 50, 1, 0, 0, &tx, &ty);
  AIRealRect crop = TonboBox(&box, tx, ty, 50);
  TBarRect marks[8];
  TonboRects(&crop, marks);
  EXPECT_FLOAT_EQ(marks[1].x1, 100);  // top-left horizontal stroke
  EXPECT_FLOAT_EQ(marks[0].y1, 200);  // top-left vertical stroke

  for (float b : {5.0f, -5.0f}) {
    tx = 100, ty = 200;
    PlaceSymbol(&box, 0, 50, 0, 1, b, &tx, &ty);
    AIRealRect frame = BearaBox(&box, tx, ty, 50);
    TBarRect pieces[4];
    BearaPieces(&frame, b, pieces);
    EXPECT_FLOAT_EQ(pieces[0].x1, 100) << b;
    EXPECT_FLOAT_EQ(pieces[0].y1, 200) << b;
  }
}

TEST(TonboRects, StrokesTouchTheCornersFromOutside) {
  const AIRealRect box = {10, 100, 60, 20};  // left, top, right, bottom
  TBarRect m[8];
  TonboRects(&box, m);
  // Each stroke is 0.3 thick and 14 long and meets a box corner from outside. The first spans 9.7
  // to 10 across and 100 to 114 up, ending on the left edge 10 and the top 100. The last four
  // start at the right edge 60.
  const TBarRect expected[8] = {
      {9.7f, 10, 114, 100},  {-4, 10, 100.3f, 100}, {9.7f, 10, 20, 6},  {-4, 10, 20, 19.7f},
      {60, 60.3f, 114, 100}, {60, 74, 100.3f, 100}, {60, 60.3f, 20, 6}, {60, 74, 20, 19.7f},
  };
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(m[i].x1, expected[i].x1) << i;
    EXPECT_FLOAT_EQ(m[i].x2, expected[i].x2) << i;
    EXPECT_FLOAT_EQ(m[i].y1, expected[i].y1) << i;
    EXPECT_FLOAT_EQ(m[i].y2, expected[i].y2) << i;
  }
}

TEST(BearaPieces, SquarePiecesOverlapAtTheCorners) {
  const AIRealRect box = {10, 100, 60, 20};
  TBarRect p[4];
  // Width 2 returns 0 and puts each piece 2 outside the box. The top piece runs from 8 to 62
  // across and 100 to 102 up. The side pieces span the full height from 18 to 102, so each corner
  // is covered by two pieces.
  EXPECT_EQ(BearaPieces(&box, 2, p), 0);
  const TBarRect expected[4] = {
      {8, 62, 102, 100}, {8, 62, 20, 18}, {8, 10, 102, 18}, {60, 62, 102, 18}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(p[i].x1, expected[i].x1) << i;
    EXPECT_FLOAT_EQ(p[i].x2, expected[i].x2) << i;
    EXPECT_FLOAT_EQ(p[i].y1, expected[i].y1) << i;
    EXPECT_FLOAT_EQ(p[i].y2, expected[i].y2) << i;
  }
}

TEST(BearaPieces, NegativeWidthGivesRoundedPiecesOfTheAbsoluteWidth) {
  const AIRealRect box = {10, 100, 60, 20};
  const float b = static_cast<float>(-2 * kPointsPerMM);  // -2 mm
  TBarRect p[4];
  // -2 mm is about -5.67 pt. The pieces take the full thickness of 5.6692914, and the call returns
  // half of it, 2.8346457.
  EXPECT_NEAR(BearaPieces(&box, b, p), 2.8346457, 1e-5);
  for (const TBarRect& r : {p[0], p[1]}) EXPECT_NEAR(r.y1 - r.y2, 5.6692914, 1e-5);
  for (const TBarRect& r : {p[2], p[3]}) EXPECT_NEAR(r.x2 - r.x1, 5.6692914, 1e-5);
  EXPECT_FLOAT_EQ(p[0].y2, 100);  // outside the box, not inside it
  EXPECT_FLOAT_EQ(p[3].x1, 60);
}

TEST(RectSegments, InsetNarrowsLeftAndRightOnly) {
  AIPathSegment s[4];
  // Read from the expected points, the arguments are left 10, right 20, top 100 and bottom 50. The
  // inset moves only x, to 10.5 and 19.5. The points run top-left, bottom-left, bottom-right,
  // top-right.
  RectSegments(10, 20, 100, 50, 0.5f, s);
  const AIRealPoint expected[4] = {{10.5f, 100}, {10.5f, 50}, {19.5f, 50}, {19.5f, 100}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(s[i].p.h, expected[i].h) << i;
    EXPECT_FLOAT_EQ(s[i].p.v, expected[i].v) << i;
    // Handles equal to the point make every edge straight.
    EXPECT_FLOAT_EQ(s[i].in.h, s[i].p.h);
    EXPECT_FLOAT_EQ(s[i].out.v, s[i].p.v);
    EXPECT_FALSE(s[i].corner);
  }
}

TEST(RRectSegments, CornersCurveThroughTheBoxCorner) {
  AIPathSegment s[8];
  // The box is 0 to 40 across and 0 to 10 up, with radius 2. Each corner is replaced by two points
  // 2 away from it, and the second point of each pair pulls its in-handle to the box corner, for
  // example (2, 10) toward (0, 10).
  RRectSegments(0, 40, 10, 0, 2, s);
  // point, in-handle
  const AIRealPoint p[8] = {{0, 8}, {2, 10}, {38, 10}, {40, 8}, {40, 2}, {38, 0}, {2, 0}, {0, 2}};
  const AIRealPoint in[8] = {{0, 8}, {0, 10}, {38, 10}, {40, 10}, {40, 2}, {40, 0}, {2, 0}, {0, 0}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(s[i].p.h, p[i].h) << i;
    EXPECT_FLOAT_EQ(s[i].p.v, p[i].v) << i;
    EXPECT_FLOAT_EQ(s[i].in.h, in[i].h) << i;
    EXPECT_FLOAT_EQ(s[i].in.v, in[i].v) << i;
    EXPECT_FLOAT_EQ(s[i].out.h, s[i].p.h) << i;
    EXPECT_FLOAT_EQ(s[i].out.v, s[i].p.v) << i;
    EXPECT_TRUE(s[i].corner) << i;
  }
}

TEST(BarRuns, AdjacentBarsMergeAndSpacesAdvance) {
  // With scale 2.0, the first space moves to 2. The touching bars of 2 and 1 merge into one run
  // from 2 to 2 + 3 × 2 = 8, whose last entry is index 2. The space of 3 moves on to 14. The next
  // bar of 1 spans 14 to 16 with last index 4. The trailing space makes no run.
  const TDrawBlock list[] = {
      {kDrawBlockSpace, 0, 1}, {kDrawBlockBar, 0, 2}, {kDrawBlockBar, 0, 1},
      {kDrawBlockSpace, 0, 3}, {kDrawBlockBar, 0, 1}, {kDrawBlockSpace, 0, 5},
  };
  TBarRun runs[6];
  ASSERT_EQ(BarRuns(list, 6, 2.0, runs, 6), 2);
  EXPECT_FLOAT_EQ(runs[0].left, 2);
  EXPECT_FLOAT_EQ(runs[0].right, 8);
  EXPECT_EQ(runs[0].last, 2);
  EXPECT_FLOAT_EQ(runs[1].left, 14);
  EXPECT_FLOAT_EQ(runs[1].right, 16);
  EXPECT_EQ(runs[1].last, 4);
  EXPECT_EQ(BarRuns(list, 0, 2.0, runs, 6), 0);
  // With maxRuns 1, the call stops after the first run and returns 1.
  EXPECT_EQ(BarRuns(list, 6, 2.0, runs, 1), 1);  // never writes past maxRuns
}

}  // namespace
