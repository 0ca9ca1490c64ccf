// The short JAN (EAN-8) job in the standard layout, on the FakeHost.
#include <gtest/gtest.h>

#include "ErrorCodes.h"
#include "JanParms.h"
#include "JobFixture.h"
#include "PluginValues.h"

using namespace fakehost;

const TPluginValues gPluginValues = {"Quennet_JAN_S_CS3", "JAN-S", "", "",
                                     kFilterSuiteTable,   nullptr};

namespace {

const double kQuiet = 6.548031567;  // 2.31 mm on both sides
const double kGuard = 4.620472491;  // the guard bars reach 1.63 mm further down
const double kWidth = 22.11 * kMM;  // 67 modules of 0.33 mm

class JanShortJob : public JobFixture<TFilterParms> {
 protected:
  // h() must give the same height as Takasa, converted to points, for the bar-height checks to
  // hold.
  JanShortJob() { parms.Takasa = 18.23f; }
  double h() const { return 18.23f * kMM; }
};

TEST_F(JanShortJob, WorkedExamples) {
  struct Case {
    const char* text;
    const char* readable;  // d0..d3, 0xA6, d4..d6, check digit, CR
    const char* input;
  };
  const Case cases[] = {
      {"1234567",
       "1234\xA6"
       "5670\r",
       "1234567"},  // weighted sum 60: check digit 0
      {"4901234",
       "4901\xA6"
       "2347\r",
       "4901234"},  // weighted sum 43: check digit 7
      {"49012345",
       "4901\xA6"
       "2347\r",
       "4901234"},  // the eighth digit is neither drawn nor tested
  };
  for (const Case& c : cases) {
    // Convert places the text at the fixture's default anchor. Only widths are compared here, not
    // positions.
    Art* group = Convert(c.text);
    ASSERT_EQ(error, kNoErr) << c.text;
    const std::vector<Art*> paths = Paths(group);
    const std::vector<Art*> texts = Texts(group);
    ASSERT_EQ(paths.size(), 22u + 8u) << c.text;  // bars and crop marks
    ASSERT_EQ(texts.size(), 2u) << c.text;
    EXPECT_EQ(texts[0]->text, c.readable) << c.text;
    EXPECT_EQ(*group->tag("TB_KIND"), "JAN-S") << c.text;
    // Only the seven digits that are encoded are kept in TB_INPUT, even when an eighth digit is
    // typed.
    EXPECT_EQ(*group->tag("TB_INPUT"), c.input) << c.text;
    EXPECT_EQ(*group->tag("TB_TAKASA"), "18.2300") << c.text;
    // The whole symbol is 22.11 mm wide.
    EXPECT_NEAR(Right(paths[21]) - Left(paths[0]), kWidth, 1e-3) << c.text;
  }
}

TEST_F(JanShortJob, RefusedTextsLeaveTheFrameAlone) {
  struct Case {
    const char* text;
    ASErr error;
  };
  // A CR as the seventh character counts as the end of the text, so the input is one digit short
  // and gives a length error. A CR earlier in the text is a bad character.
  const Case cases[] = {
      {"123456", kBadLengthErr}, {"123456\r", kBadLengthErr}, {"A234567", kBadCharErr},
      {"123X567", kBadCharErr},  {"1234X67", kBadCharErr},    {"123456X", kBadCharErr},
      {"12345\r7", kBadCharErr},
  };
  for (const Case& c : cases) {
    Art* frame = host.addPointText(0, 0, c.text);
    const size_t before = host.layer()->children.size();
    EXPECT_EQ(Run({frame}), c.error) << c.text;
    EXPECT_FALSE(frame->disposed) << c.text;
    // A refused run must add no group to the layer and must leave the source frame in place.
    EXPECT_EQ(host.layer()->children.size(), before) << c.text;  // no group
  }
}

TEST_F(JanShortJob, SixGuardBarsLongerOnlyWithTheDigitLine) {
  for (unsigned char ocr : {1, 0}) {
    parms.bOcr = ocr;
    parms.Kakudai = 150;
    Art* group = Convert("1234567");
    ASSERT_EQ(error, kNoErr);
    const std::vector<Art*> paths = Paths(group);
    for (size_t i = 0; i < 22; ++i) {
      // Of the 22 bars, indices 0–1, 10–11 and 20–21 are the start, centre and end guards. At
      // Kakudai 150 they grow by 4.62 × 1.5 = 6.93 points, but only while the digit line is on.
      const bool guard = i == 0 || i == 1 || i == 10 || i == 11 || i == 20 || i == 21;
      const double expected = h() + (ocr && guard ? kGuard * 1.5 : 0);
      EXPECT_NEAR(Height(paths[i]), expected, 1e-3) << i << " ocr " << int(ocr);
    }
  }
}

TEST_F(JanShortJob, QuietZonesOfTwoPointThreeOneMillimetresOnBothSides) {
  parms.bTonbo = 0;
  parms.BX = 3;
  Art* group = Convert("1234567", 100, 500);
  ASSERT_EQ(error, kNoErr);
  // BX shifts the whole symbol. Without crop marks, the first bar is one quiet zone right of the
  // shifted anchor: 100 + 6.548 + 3 = 109.548.
  EXPECT_NEAR(Left(Paths(group)[0]), 100 + kQuiet + 3, 1e-3);

  parms.bTonbo = 1;
  group = Convert("1234567", 100, 500);
  // Crop marks add 1 + 14 points before the quiet zone.
  EXPECT_NEAR(Left(Paths(group)[0]), 100 + kQuiet + 1 + 14 + 3, 1e-3);
  // The top-left horizontal crop mark starts at the anchor plus BX.
  EXPECT_NEAR(Left(Paths(group)[23]), 103, 1e-3);

  parms.bTonbo = 0;
  group = Convert("1234567", 500, 500, kJustifyRight);
  // Right justification ends the bars one quiet zone left of the anchor, still shifted by BX.
  EXPECT_NEAR(Right(Paths(group)[21]), 500 - kQuiet + 3, 1e-3);

  group = Convert("1234567", 500, 500, kJustifyCenter);
  // Centred placement puts the middle of the bars on the anchor plus BX, which is 503.
  EXPECT_NEAR((Left(Paths(group)[0]) + Right(Paths(group)[21])) / 2, 503, 1e-3);
}

TEST_F(JanShortJob, TextsFollowTheScaleExceptTheInformationLine) {
  parms.Kakudai = 200;
  parms.bTonbo = 0;
  Art* group = Convert("1234567", 100, 500);
  ASSERT_EQ(error, kNoErr);
  // At s = 2 the quiet zone doubles: x0 = 100 + 2 × 6.548 = 113.096.
  const double s = 2, x0 = 100 + kQuiet * s, y0 = 500, W = kWidth * s;
  EXPECT_NEAR(Left(Paths(group)[0]), x0, 1e-3);  // 13.096 points of quiet zone
  const std::vector<Art*> texts = Texts(group);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NEAR(texts[0]->anchor.h, x0 + W / 2 - 0.5 * s, 1e-3);
  EXPECT_NEAR(texts[0]->anchor.v, y0 - h() - 0.83 * 10.5 * s, 1e-3);
  EXPECT_FLOAT_EQ(texts[0]->size, 21);
  // The digit line doubles to 21 points with tracking -85. The EAN-13 layout uses -98 at the same
  // scale.
  EXPECT_EQ(texts[0]->tracking, -85);
  EXPECT_NEAR(texts[1]->anchor.h, x0 + (W + 4.62 * s) / 2, 1e-3);
  EXPECT_NEAR(texts[1]->anchor.v, y0 - 11.25 - (h() + 0.83 * 10.5 * s + s) - 14 - s, 1e-3);
  EXPECT_FLOAT_EQ(texts[1]->size, 7.5f);
}

TEST_F(JanShortJob, BearerFrameAroundTheQuietZones) {
  parms.bTonbo = 0;
  parms.bBeara = 1;
  parms.Beara = 2;
  Art* group = Convert("1234567", 100, 500);
  ASSERT_EQ(error, kNoErr);
  const std::vector<Art*> paths = Paths(group);
  ASSERT_EQ(paths.size(), 26u);
  const double b = 2 * kMM;
  // The margins 2.81 above the quiet zone and 3.72 above the bars match those of BearaBox in the
  // layout tests: x0 = 100 + 5.669 + 2.81 + 6.548 = 115.027.
  const double x0 = 100 + b + 2.81 + kQuiet, y0 = 500 - b - 3.72;
  EXPECT_NEAR(Left(paths[0]), x0, 1e-3);
  EXPECT_NEAR(Top(paths[0]), y0, 1e-3);
  const Art* top = paths[22];
  const Art* bottom = paths[23];
  EXPECT_NEAR(Left(top), 100, 1e-3);
  EXPECT_NEAR(Top(top), 500, 1e-3);
  EXPECT_NEAR(Right(top), x0 + kWidth + kQuiet + 2.81 + b, 1e-3);
  // The bottom piece leaves room for the digit line plus 3.76 points.
  EXPECT_NEAR(Top(bottom), y0 - h() - 0.83 * 10.5 - 3.76, 1e-3);
}

}  // namespace
