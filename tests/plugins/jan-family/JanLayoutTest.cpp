// The JAN standard layout: derived fields, encoding loop and digit line,
// placement and the places of its texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "ErrorCodes.h"
#include "JanLayout.h"

namespace {

TFilterParms Defaults() {
  TFilterParms p;
  std::memset(&p, 0, sizeof p);
  p.Kakudai = 100;
  p.Takasa = 22.86f;
  p.bOcr = p.bTonbo = p.bInfo = 1;
  JanDerive(&kJanLayout, &p);
  return p;
}

TEST(JanDerive, UserValuesInPoints) {
  TFilterParms p = Defaults();
  p.Hosei = 20;
  p.Kakudai = 150;
  p.Beara = -2;
  JanDerive(&kJanLayout, &p);
  // Hosei is turned into points: 20 × 2.8346457 = 56.692914. The scale is Kakudai / 100, the bar
  // height is Takasa in points with no scale applied, the guards add 4.677165405 points times the
  // scale, and the negative Beara keeps its sign.
  EXPECT_FLOAT_EQ(p.reduction, 56.692914f);
  EXPECT_FLOAT_EQ(p.scale, 1.5f);
  EXPECT_FLOAT_EQ(p.height, static_cast<float>(22.86f * 2.8346457));
  EXPECT_FLOAT_EQ(p.guardHeight, static_cast<float>(p.height + 4.677165405 * 1.5));
  EXPECT_FLOAT_EQ(p.bearer, static_cast<float>(-2 * 2.8346457));
}

TEST(JanDerive, GuardHeightOnlyWhileDigitsAreShown) {
  TFilterParms p = Defaults();
  p.bOcr = 0;
  // The -1 sentinel shows whether JanDerive writes guardHeight while bOcr is off; it must stay
  // untouched.
  p.guardHeight = -1;
  JanDerive(&kJanLayout, &p);
  EXPECT_EQ(p.guardHeight, -1);
}

// Holds the outputs of JanEncodeText. readable starts zero-filled, so the text it receives is
// always terminated.
struct Encoded {
  ASErr error;
  TDrawBlock list[kJanElements];
  int count = 0;
  float total = 0;
  char readable[256] = {};
};

void Encode(const char* digits, Encoded* e) {
  char text[256] = {};
  // text is zero-initialised and at most 255 bytes are copied, so the last byte stays the
  // terminator even for long input.
  std::strncpy(text, digits, 255);
  e->error = JanEncodeText(nullptr, text, e->list, &e->count, &e->total, e->readable);
}

TEST(JanEncodeText, TwelveDigitsMakeTheWholeSymbol) {
  Encoded e;
  Encode("123456789012", &e);
  ASSERT_EQ(e.error, kNoErr);
  EXPECT_EQ(e.count, 59);
  EXPECT_NEAR(e.total, 31.35, 1e-4);  // 95 modules of 0.33 mm
  // The check digit for 123456789012 comes from the weighted sum 1+6+3+12+5+18+7+24+9+0+1+6 = 92,
  // which gives 8. The 16 bytes are: first digit, one byte, six digits, one byte, five digits, the
  // check digit and CR.
  EXPECT_EQ(std::string(e.readable), std::string("1\xA2"
                                                 "234567\xA6"
                                                 "890128\r"));
  EXPECT_EQ(std::strlen(e.readable), 16u);
}

TEST(JanEncodeText, ThirteenthDigitIsNeitherDrawnNorChecked) {
  Encoded a, b;
  // The weighted sum of 490123456789 is 126, so the check digit is 4. The first input types it
  // correctly and the second types 0; both must give the same output.
  Encode("4901234567894", &a);
  Encode("4901234567890", &b);
  ASSERT_EQ(a.error, kNoErr);
  ASSERT_EQ(b.error, kNoErr);
  EXPECT_EQ(a.readable[14], '4');  // the computed check digit
  EXPECT_STREQ(a.readable, b.readable);
  ASSERT_EQ(a.count, b.count);
  for (int i = 0; i < a.count; ++i) {
    EXPECT_EQ(a.list[i].kind, b.list[i].kind) << i;
    EXPECT_EQ(a.list[i].value, b.list[i].value) << i;
  }
}

TEST(JanEncodeText, RefusedCharacters) {
  const char* bad[] = {
      "A23456789012",   // leading digit
      "12345A789012",   // left half
      "1234567890A2",   // right half
      "12345678901\r",  // eleven digits and a line break
  };
  for (const char* text : bad) {
    Encoded e;
    Encode(text, &e);
    // A line break in place of the twelfth digit is refused here as a character error, not a
    // length error.
    EXPECT_EQ(e.error, kBadCharErr) << text;
  }
}

TEST(JanEncodeText, GuardBarsEndTheRunsTheDrawingLengthens) {
  Encoded e;
  Encode("123456789012", &e);
  TBarRun runs[64];
  // The module list is in millimetres, and 2.8346457 converts it to points. 64 is the capacity of
  // runs. Each of the six guard bars must be the last element of its run.
  const int n = BarRuns(e.list, e.count, 2.8346457, runs, 64);
  ASSERT_EQ(n, 30);
  int guards = 0;
  for (int i = 0; i < n; ++i)
    for (int g : {0, 2, 28, 30, 56, 58}) guards += runs[i].last == g;
  EXPECT_EQ(guards, 6);
}

TEST(JanPlacement, RightJustifiedEndsTheRightQuietZoneAtTheAnchor) {
  TFilterParms p = Defaults();
  p.bTonbo = 0;
  const AIReal W = static_cast<AIReal>(31.35 * 2.8346457);
  const TSymbolBox box = JanSymbolBox(&kJanLayout, &p, W);
  AIReal tx = 500, ty = 300;
  PlaceSymbol(&box, kJustifyRight, W, p.bTonbo, p.bBeara, p.bearer, &tx, &ty);
  // The bars end one right quiet zone (6.548 points) left of the anchor. ty does not move because
  // crop marks are off.
  EXPECT_NEAR(tx + W, 500 - 6.548031567, 1e-4);
  EXPECT_FLOAT_EQ(ty, 300);
}

TEST(JanPlacement, LeftJustifiedCropMarksStartAtTheAnchor) {
  for (float kakudai : {80.0f, 100.0f, 200.0f}) {
    TFilterParms p = Defaults();
    p.Kakudai = kakudai;
    JanDerive(&kJanLayout, &p);
    const AIReal W = static_cast<AIReal>(31.35 * 2.8346457 * p.scale);
    const TSymbolBox box = JanSymbolBox(&kJanLayout, &p, W);
    AIReal tx = 100, ty = 400;
    PlaceSymbol(&box, 0, W, 1, 0, 0, &tx, &ty);
    // The bars start after the 3.63 mm quiet zone, s and the 14-point mark.
    EXPECT_NEAR(tx, 100 + 10.289763891 * p.scale + p.scale + 14, 1e-4) << kakudai;
    const AIRealRect crop = TonboBox(&box, tx, ty, W);
    EXPECT_NEAR(crop.left - 14, 100, 1e-4) << kakudai;
    EXPECT_NEAR(crop.top + 14, 400, 1e-4) << kakudai;
    EXPECT_NEAR(crop.bottom, ty - p.height - 0.83 * 10.5 * p.scale - p.scale, 1e-4) << kakudai;
  }
}

TEST(JanPlacement, BearerBoxReservesTheDigitLine) {
  TFilterParms p = Defaults();
  p.bOcr = 0;  // the room stays whether or not the digits are drawn
  const TSymbolBox box = JanSymbolBox(&kJanLayout, &p, 88);
  const AIRealRect frame = BearaBox(&box, 0, 0, 88);
  // The left margin uses the 10.29-point quiet zone and the right one uses 6.548 points. Both get
  // the same extra 2.81 points.
  EXPECT_NEAR(frame.left, -10.289763891 - 2.81, 1e-4);
  EXPECT_NEAR(frame.right, 88 + 6.548031567 + 2.81, 1e-4);
  EXPECT_NEAR(frame.top, 3.72, 1e-5);
  EXPECT_NEAR(frame.bottom, -p.height - 0.83 * 10.5 - 3.76, 1e-4);
}

TEST(JanTextPlaces, DigitLineFollowsTheMagnification) {
  TFilterParms p = Defaults();
  p.Kakudai = 200;
  p.BX = 3;
  p.BY = -4;
  JanDerive(&kJanLayout, &p);
  // Only the last two entries, 50 and 500, are used as the anchor here; BX and BY then shift it to
  // (53, 496).
  const AIRealMatrix anchor = {1, 1, 1, 1, 50, 500};
  const AIReal W = 177.7f;
  const TTextPlace ocr = JanOcrPlace(&kJanLayout, &p, &anchor, W);
  EXPECT_NEAR(ocr.at.h, 53 + W / 2 - 7.03 * 2, 1e-4);
  EXPECT_NEAR(ocr.at.v, 496 - p.height - 0.83 * 21, 1e-4);
  // At Kakudai 200 the digit line is 2 × 10.5 points with tracking -98. The information line below
  // stays at 7.5 points.
  EXPECT_FLOAT_EQ(ocr.size, 21);
  EXPECT_EQ(ocr.tracking, -98);
  const TTextPlace info = JanInfoPlace(&kJanLayout, &p, &anchor, W);
  EXPECT_FLOAT_EQ(info.size, 7.5f);  // never scaled
  EXPECT_NEAR(info.at.h, 53 + (W + 5.94 * 2) / 2, 1e-4);
}

TEST(JanTextPlaces, InformationLineGoesBelowTheBearerFrame) {
  const AIRealMatrix anchor = {1, 1, 1, 1, 0, 0};
  TFilterParms p = Defaults();
  const AIReal below14 = JanInfoPlace(&kJanLayout, &p, &anchor, 88).at.v;
  // With crop marks and no bearer, the information line sits 14 points below the digit-line room,
  // plus one scale unit.
  EXPECT_NEAR(below14, -11.25 - (p.height + 0.83 * 10.5 + 1) - 14 - 1, 1e-4);
  for (float beara : {3.0f, -3.0f}) {
    p.bBeara = 1;
    p.Beara = beara;
    JanDerive(&kJanLayout, &p);
    // A bearer of either sign replaces the 14-point crop-mark margin with its width: 14 − 3 ×
    // 2.8346457 = 5.496.
    EXPECT_NEAR(JanInfoPlace(&kJanLayout, &p, &anchor, 88).at.v - below14, 5.496, 1e-3) << beara;
  }
  p.bBeara = 0;  // a width without the flag leaves the crop-mark margin
  EXPECT_NEAR(JanInfoPlace(&kJanLayout, &p, &anchor, 88).at.v, below14, 1e-5);
}

TEST(MakeJanInfo, MagnificationThenReductionInShiftJIS) {
  char line[256];
  // The first argument follows "MAG" and is followed by "%". The second follows "BWR".
  MakeJanInfo("100", "0", line);
  EXPECT_STREQ(line, "MAG100% BWR0\x83\xCA(1/1000mm)");
}

}  // namespace
