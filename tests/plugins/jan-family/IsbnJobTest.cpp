// The ISBN job, on the FakeHost.
#include <gtest/gtest.h>

#include <string>

#include "ErrorCodes.h"
#include "IsbnParms.h"
#include "JobFixture.h"
#include "PluginValues.h"

using namespace fakehost;

const TPluginValues gPluginValues = {"Quennet_ISBN_CS3", "ISBN", "", "",
                                     kFilterSuiteTable,  nullptr};

namespace {

const double kQuiet = 8.418897729;   // 2.97 mm on both sides
const double kWidth = 88.866142695;  // each symbol: 95 modules, 31.35 mm
const double kGap = 28.346457;       // 10 mm between the symbols
const double kDrop = 0.83 * 10.5;    // digit baselines below the bars

// Every test starts from an 11 mm bar height with the text block to the right of the symbols (bRF
// 1). Tests that need the block on the left clear bRF themselves.
class IsbnJob : public JobFixture<TISBNParms> {
 protected:
  IsbnJob() {
    parms.Takasa = 11.0f;
    parms.bRF = 1;
  }
  // Gives the bar height in points from the same float 11 that the block holds, so the comparisons
  // within 1e-3 line up.
  double h() const { return 11.0f * kMM; }
};

// The cases trace the derived lines. The twelve digits 978410123456 gain the check digit 4. The
// price symbol is the flag (192 or 191), then 0093, then the price padded to five digits, then a
// check digit: 1500 gives 1920093015004, 1 gives 1910093000018 and 80 gives 1920093000802. In the
// block, the price line is padded with spaces.
TEST_F(IsbnJob, WorkedExamples) {
  struct Case {
    const char* text;
    const char* isbn;   // the ISBN symbol's digit line
    const char* block;  // ISBN line, CR, price line filled to 33 bytes, CR
    const char* price;  // the price symbol's digit line
  };
  const Case cases[] = {
      {"978410-123456-192-0093-1500", "9784101234564\r",
       "ISBN978-4-10-123456-4\rC0093 \x5C"
       "1500E\r",
       "1920093015004\r"},
      {"978410-123456-192-0093-1500\r", "9784101234564\r",
       "ISBN978-4-10-123456-4\rC0093 \x5C"
       "1500E\r",
       "1920093015004\r"},
      {"978410-123456-191-0093-1", "9784101234564\r", "ISBN978-4-10-123456-4\rC0093 P1E  \r",
       "1910093000018\r"},
      {"978410-100006-192-0093-80", "9784101000060\r",
       "ISBN978-4-10-100006-0\rC0093 \x5C"
       "80E \r",
       "1920093000802\r"},
  };
  for (const Case& c : cases) {
    Art* group = Convert(c.text);
    ASSERT_EQ(error, kNoErr) << c.text;
    const std::vector<Art*> paths = Paths(group);
    // There are sixty bars, thirty per symbol, plus the eight crop marks. The texts are not paths.
    ASSERT_EQ(paths.size(), 60u + 8u) << c.text;
    // With the digit lines on, every bar of both symbols has the bar height.
    for (size_t i = 0; i < 60; ++i) EXPECT_NEAR(Height(paths[i]), h(), 1e-3) << i;
    const std::vector<Art*> texts = Texts(group);
    // The fourth text is the information line, which is placed in SymbolsLeftTextBlockRight.
    ASSERT_EQ(texts.size(), 4u) << c.text;
    EXPECT_EQ(texts[0]->text, c.isbn) << c.text;
    EXPECT_EQ(texts[1]->text, c.block) << c.text;
    EXPECT_EQ(texts[2]->text, c.price) << c.text;
    EXPECT_EQ(*group->tag("TB_KIND"), "ISBN") << c.text;
    // The second case differs from the first only by its final CR. The drawn lines are the same,
    // but the tag keeps the text exactly as typed.
    EXPECT_EQ(*group->tag("TB_INPUT"), c.text) << c.text;  // a final CR stays
    EXPECT_EQ(*group->tag("TB_RF_FLG"), "1") << c.text;
    EXPECT_EQ(*group->tag("TB_TAKASA"), "11.0000") << c.text;
    EXPECT_EQ(*group->tag("TB_NARROW"), "") << c.text;
  }
}

// A refused text leaves its frame in place and adds nothing to the layer. A missing price is a
// character error, while wrong hyphen positions, digit counts, flags, the empty text and the
// 256-character text are length errors.
TEST_F(IsbnJob, RefusedTextsMakeNoGroup) {
  const std::pair<std::string, ASErr> cases[] = {
      {"978410-123456-192-0093", kBadCharErr},           // no price
      {"978410-123456-192-0093-", kBadCharErr},          // no price after the hyphen
      {"978410-123456-192-0093-123456", kBadLengthErr},  // six price digits
      {"97841-0123456-192-0093-1500", kBadLengthErr},    // hyphen at position 5
      {"978410-12345-6192-0093-1500", kBadLengthErr},    // hyphen at position 12
      {"978410-123456-193-0093-1500", kBadLengthErr},    // flag 193
      // Thirteen digits and no hyphen: the thirteenth would be drawn as the
      // check digit without being checked.
      {"9784101234564-192-0093-1500", kBadLengthErr},
      {"", kBadLengthErr},
      {std::string(256, '9'), kBadLengthErr},
  };
  for (const auto& [text, code] : cases) {
    Art* frame = host.addPointText(0, 0, text);
    frame->tags.emplace_back("TB_MEMO", "memo");
    const size_t before = host.layer()->children.size();
    EXPECT_EQ(Run({frame}), code) << text;
    EXPECT_FALSE(frame->disposed) << text;
    EXPECT_EQ(host.layer()->children.size(), before) << text;
    // The frame's memo may already be in the block when its text is refused. Clearing it makes
    // each case start with an empty memo.
    std::memset(parms.memo, 0, sizeof parms.memo);
  }
}

// The later frame's group lands in front, so GroupAt(0) holds the second frame's price 12 and
// GroupAt(1) the first frame's 12345. The space padded after '12E' shows that the longer price of
// the earlier frame does not linger.
TEST_F(IsbnJob, EachFrameShowsOnlyItsOwnTexts) {
  Art* first = host.addPointText(100, 700, "978410-123456-192-0093-12345");
  Art* second = host.addPointText(100, 400, "978410-123456-192-0093-12");
  ASSERT_EQ(Run({first, second}), kNoErr);
  EXPECT_EQ(Texts(GroupAt(0))[1]->text,
            "ISBN978-4-10-123456-4\rC0093 \x5C"
            "12E \r");
  EXPECT_EQ(Texts(GroupAt(1))[1]->text,
            "ISBN978-4-10-123456-4\rC0093 \x5C"
            "12345E\r");
}

// Symbols left, text block right, left-justified point text at (100, 700),
// no frame, 100 %.
TEST_F(IsbnJob, SymbolsLeftTextBlockRight) {
  // With the crop marks off, only the left quiet zone moves the bars from the anchor. The ISBN
  // symbol's bars start at anchor plus quiet zone, with their tops on the anchor.
  parms.bTonbo = 0;
  Art* group = Convert("978410-123456-192-0093-1500", 100, 700);
  ASSERT_EQ(error, kNoErr);
  const double x0 = 100 + kQuiet, y0 = 700;
  const std::vector<Art*> paths = Paths(group);
  ASSERT_EQ(paths.size(), 60u);
  EXPECT_NEAR(Left(paths[0]), x0, 1e-3);
  EXPECT_NEAR(Top(paths[0]), y0, 1e-3);
  EXPECT_NEAR(Right(paths[29]), x0 + kWidth, 1e-3);
  EXPECT_NEAR(Left(paths[30]), x0, 1e-3);  // the price symbol below it
  // The price symbol's top sits one bar height and the 10 mm gap below the ISBN symbol's top.
  EXPECT_NEAR(Top(paths[30]), y0 - kGap - h(), 1e-3);

  const std::vector<Art*> texts = Texts(group);
  struct Expected {
    double x, y;
    ASInt32 tracking, justification;
  };
  // Both digit lines are centred on their symbol, one drop below its bars, with tracking -60. The
  // block starts 119.06 points right of x0, one drop below the ISBN symbol's top, with tracking
  // -46.
  const Expected expected[] = {
      {x0 + kWidth / 2, y0 - h() - kDrop, -60, 2},
      {x0 + 119.0551194, y0 - kDrop, -46, 0},
      {x0 + kWidth / 2, y0 - kGap - 2 * h() - kDrop, -60, 2},
  };
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(texts[i]->anchor.h, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(texts[i]->anchor.v, expected[i].y, 1e-3) << i;
    EXPECT_EQ(texts[i]->tracking, expected[i].tracking) << i;
    EXPECT_EQ(texts[i]->justification, expected[i].justification) << i;
    EXPECT_FLOAT_EQ(texts[i]->size, 10.5f) << i;
    EXPECT_FLOAT_EQ(texts[i]->leading, 22.677166f) << i;  // 8 mm, never scaled
  }
  EXPECT_NEAR(texts[3]->anchor.h, x0 + 121, 1e-3);
  // The information line's baseline is 7.5 points, two bar heights, one drop, the gap, 14 and 3.8
  // points below the anchor. That works out as 700 - 7.5 - 62.36 - 8.715 - 28.35 - 14 - 3.8 ≈
  // 575.28.
  EXPECT_NEAR(texts[3]->anchor.v, y0 - 7.5 - (2 * h() + kDrop + kGap) - 14 - 3.8, 1e-3);
  EXPECT_FLOAT_EQ(texts[3]->size, 7.5f);
}

TEST_F(IsbnJob, TextBlockLeftSymbolsRightKeepsTheCropMarkBox) {
  for (unsigned char rf : {1, 0}) {
    parms.bRF = rf;
    Art* group = Convert("978410-123456-192-0093-1500", 100, 700);
    ASSERT_EQ(error, kNoErr);
    // With the crop marks on, the symbols move in by 1 point plus the 14-point marks, both
    // rightwards and downwards.
    const double x0 = 100 + kQuiet + 1 + 14, y0 = 700 - 1 - 14;
    // With bRF 0 the block takes the left column. The symbols shift right by 178.58 points, and
    // the block then starts 5.67 points left of x0.
    const double column = rf ? 0 : 178.5826791;
    const std::vector<Art*> paths = Paths(group);
    ASSERT_EQ(paths.size(), 68u);
    EXPECT_NEAR(Left(paths[0]), x0 + column, 1e-3) << int(rf);
    EXPECT_NEAR(Left(paths[30]), x0 + column, 1e-3) << int(rf);
    EXPECT_NEAR(Texts(group)[1]->anchor.h, x0 + (rf ? 119.0551194 : -5.6692914), 1e-3);
    // The crop marks: left ones end at the anchor, the box ends at x0 + 277.
    EXPECT_NEAR(Left(paths[61]), 100, 1e-3) << int(rf);
    EXPECT_NEAR(Top(paths[60]), 700, 1e-3) << int(rf);
    EXPECT_NEAR(Left(paths[64]), x0 + 277, 1e-3) << int(rf);
    EXPECT_NEAR(Top(paths[62]), y0 - 2 * h() - kDrop - 1 - kGap, 1e-3) << int(rf);
    EXPECT_EQ(*group->tag("TB_RF_FLG"), rf ? "1" : "0");
  }
}

TEST_F(IsbnJob, RightJustifiedByTheNominalWidth) {
  parms.bTonbo = 0;
  parms.BX = 4;
  Art* group = Convert("978410-123456-192-0093-1500", 500, 700, kJustifyRight);
  ASSERT_EQ(error, kNoErr);
  // Right justification takes a nominal 242-point width back from the anchor, then the quiet zone,
  // then adds the offset: 500 - 242 - 8.4189 + 4 = 253.58.
  EXPECT_NEAR(Left(Paths(group)[0]), 500 - 242 - kQuiet + 4, 1e-3);

  parms.bTonbo = 1;
  group = Convert("978410-123456-192-0093-1500", 500, 700, kJustifyRight);
  // With the crop marks on, the bars go another 1 + 14 points to the left, to 238.58.
  const double x0 = 500 - 242 - kQuiet - 1 - 14 + 4;
  const std::vector<Art*> paths = Paths(group);
  EXPECT_NEAR(Left(paths[0]), x0, 1e-3);
  // The right crop marks reach 25.581102271 points beyond the anchor.
  EXPECT_NEAR(Right(paths[65]), 504 + 25.581102271, 1e-3);
}

TEST_F(IsbnJob, WithoutDigitsOnlyBarsFramesAndInformation) {
  parms.bOcr = 0;
  Art* group = Convert("978410-123456-192-0093-1500");
  ASSERT_EQ(error, kNoErr);
  // With the digit lines off, all three digit texts are gone, but the 60 bars and 8 crop marks
  // remain.
  EXPECT_EQ(Paths(group).size(), 68u);
  ASSERT_EQ(Texts(group).size(), 1u);
  EXPECT_EQ(Texts(group)[0]->text, "MAG100% BWR0\x83\xCA(1/1000mm)");
}

TEST_F(IsbnJob, RoundedBearerFrameAroundTheArrangement) {
  parms.bTonbo = 0;
  parms.bBeara = 1;
  parms.Beara = -2;
  parms.Kakudai = 150;
  Art* group = Convert("978410-123456-192-0093-1500", 100, 700);
  ASSERT_EQ(error, kNoErr);
  // At 150 % the quiet zone and the 1-point step scale by 1.5, while a, the 2 mm from |Beara|,
  // does not. The bars' top sits a plus 3.5 × 1.5 points below the anchor.
  const double s = 1.5, a = 2 * kMM;
  const double x0 = 100 + kQuiet * s + s + a, y0 = 700 - a - 3.5 * s;
  const std::vector<Art*> paths = Paths(group);
  // Sixty bars and four bearer pieces make 64 paths, and each rounded piece has eight segments.
  ASSERT_EQ(paths.size(), 64u);
  EXPECT_NEAR(Left(paths[0]), x0, 1e-3);
  EXPECT_NEAR(Top(paths[0]), y0, 1e-3);
  const Art* top = paths[60];
  ASSERT_EQ(top->segments.size(), 8u);
  EXPECT_NEAR(top->segments[0].p.h, 100, 1e-3);               // (L, T - r)
  EXPECT_NEAR(top->segments[1].p.v, 700, 1e-3);               // (L + r, T)
  EXPECT_NEAR(top->segments[5].p.v, y0 + 3.5 * s, 1e-3);      // its bottom edge
  EXPECT_NEAR(top->segments[3].p.h, x0 + 277 * s + a, 1e-3);  // (R, T - r)
  const Art* bottom = paths[61];
  // Here the bar heights enter unscaled, while the drop, the 3.8 points and the gap are scaled by
  // 1.5.
  EXPECT_NEAR(bottom->segments[1].p.v, y0 - 2 * h() - kDrop * s - 3.8 * s - kGap * s, 1e-3);
  EXPECT_EQ(*group->tag("TB_BEARA"), "-2.0000");
}

}  // namespace
