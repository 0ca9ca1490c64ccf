// The JAN (EAN-13) job in the OCR layout, on the FakeHost.
#include <gtest/gtest.h>

#include "ErrorCodes.h"
#include "JanParms.h"
#include "JobFixture.h"
#include "PluginValues.h"

using namespace fakehost;

const TPluginValues gPluginValues = {"Quennet_JAN_OCR_CS3", "JAN-OCR", "", "",
                                     kFilterSuiteTable,     nullptr};

namespace {

const double kQuiet = 6.548031567;  // 2.31 mm on both sides
const double kWidth = 31.35 * kMM;  // 95 modules of 0.33 mm

class JanOcrJob : public JobFixture<TFilterParms> {
 protected:
  JanOcrJob() { parms.Takasa = 11.0f; }
  double h() const { return 11.0f * kMM; }
};

TEST_F(JanOcrJob, DigitLineOpensWithTAndHasNoGuardBytes) {
  Art* group = Convert("490123456789");
  ASSERT_EQ(error, kNoErr);
  const std::vector<Art*> texts = Texts(group);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, "T4901234567894\r");
  EXPECT_FLOAT_EQ(texts[0]->size, 10.5f);
  EXPECT_EQ(texts[0]->tracking, -35);
  EXPECT_EQ(*group->tag("TB_KIND"), "JAN-OCR");
  EXPECT_EQ(*group->tag("TB_INPUT"), "490123456789");
  EXPECT_EQ(*group->tag("TB_TAKASA"), "11.0000");
}

TEST_F(JanOcrJob, LineBreakAsTwelfthCharacterIsTooShort) {
  struct Case {
    const char* text;
    ASErr error;
    const char* input;
  };
  const Case cases[] = {
      {"490123456789\r", kNoErr, "490123456789"},  // the break is the thirteenth
      {"4901234567894", kNoErr, "490123456789"},   // a typed check digit is ignored
      {"49012345678\r", kBadLengthErr, nullptr},   // the standard layout says "CHAR"
      {"49012345678", kBadLengthErr, nullptr},    {"49012A456789", kBadCharErr, nullptr},
  };
  for (const Case& c : cases) {
    Art* group = Convert(c.text);
    EXPECT_EQ(error, c.error) << c.text;
    if (c.input) {
      EXPECT_EQ(*group->tag("TB_INPUT"), c.input) << c.text;
    }
  }
}

TEST_F(JanOcrJob, AllBarsHaveOneHeightWhateverTheDigitLine) {
  for (unsigned char ocr : {1, 0}) {
    parms.bOcr = ocr;
    Art* group = Convert("490123456789");
    ASSERT_EQ(error, kNoErr);
    const std::vector<Art*> paths = Paths(group);
    for (size_t i = 0; i < 30; ++i) EXPECT_NEAR(Height(paths[i]), h(), 1e-3) << i;
  }
}

// The worked layout at 100 % and above: the crop marks touch the anchor,
// the decorations grow with the scale, the digit line does not.
TEST_F(JanOcrJob, DecorationsFollowTheScaleFromOneHundredPercentUp) {
  for (float kakudai : {100.0f, 150.0f}) {
    parms.Kakudai = kakudai;
    const double s = kakudai / 100;
    Art* group = Convert("490123456789", 100, 500);
    ASSERT_EQ(error, kNoErr);
    const std::vector<Art*> paths = Paths(group);
    ASSERT_EQ(paths.size(), 38u);
    const double x0 = 100 + kQuiet * s + 14 * s + 14, y0 = 500 - 2.85 * s - 14;
    const double W = kWidth * s;
    EXPECT_NEAR(Left(paths[0]), x0, 1e-3) << kakudai;
    EXPECT_NEAR(Top(paths[0]), y0, 1e-3) << kakudai;
    EXPECT_NEAR(Right(paths[29]), x0 + W, 1e-3) << kakudai;
    // Crop marks: top-left vertical, then horizontal; bottom-left vertical.
    EXPECT_NEAR(Right(paths[30]), 100 + 14, 1e-3) << kakudai;
    EXPECT_NEAR(Left(paths[31]), 100, 1e-3) << kakudai;
    EXPECT_NEAR(Top(paths[30]), 500, 1e-3) << kakudai;
    EXPECT_NEAR(Top(paths[32]), y0 - h() - 17.85 - 10.5 * s, 1e-3) << kakudai;
    EXPECT_NEAR(Left(paths[34]), x0 + W + kQuiet * s + 14 * s, 1e-3) << kakudai;
    const std::vector<Art*> texts = Texts(group);
    EXPECT_NEAR(texts[0]->anchor.h, x0 + W / 2, 1e-3) << kakudai;
    EXPECT_NEAR(texts[0]->anchor.v, y0 - h() - 17.85, 1e-3) << kakudai;
    EXPECT_FLOAT_EQ(texts[0]->size, 10.5f) << kakudai;
    EXPECT_NEAR(texts[1]->anchor.h, x0 + (W + 4.62 * s) / 2, 1e-3) << kakudai;
    EXPECT_NEAR(texts[1]->anchor.v, y0 - 11.25 - (h() + 17.85 + 14 * s) - 14 - 14 * s, 1e-3)
        << kakudai;
  }
}

// Below 100 % the bars shrink and sit in the middle of the width at 100 %;
// the digit line, crop marks and information line keep their 100 % sizes and
// places around it. Every frame of the run comes out so.
TEST_F(JanOcrJob, BelowOneHundredPercentOnlyTheBarsShrink) {
  parms.Kakudai = 80;
  const double s = 0.8;
  Art* first = host.addPointText(100, 500, "490123456789");
  Art* second = host.addPointText(100, 300, "490123456789");
  ASSERT_EQ(Run({first, second}), kNoErr);
  for (int g = 0; g < 2; ++g) {
    Art* group = GroupAt(g);
    const double ty = g == 0 ? 300 : 500;
    const std::vector<Art*> paths = Paths(group);
    ASSERT_EQ(paths.size(), 38u);
    // Placement uses the chosen scale.
    const double x0 = 100 + kQuiet * s + 14 * s + 14, y0 = ty - 2.85 * s - 14;
    const double W = kWidth * s, W100 = kWidth;
    const double shift = (W100 - W) / 2;
    EXPECT_NEAR(Left(paths[0]), x0 + shift, 1e-3) << g;
    EXPECT_NEAR(Right(paths[29]), x0 + shift + W, 1e-3) << g;
    EXPECT_NEAR(Height(paths[0]), h(), 1e-3) << g;
    // Decorations at 100 % around the 100 % width from the same x0.
    EXPECT_NEAR(Right(paths[30]), x0 - kQuiet - 14, 1e-3) << g;
    EXPECT_NEAR(Bottom(paths[30]), y0 + 2.85, 1e-3) << g;
    EXPECT_NEAR(Left(paths[34]), x0 + W100 + kQuiet + 14, 1e-3) << g;
    EXPECT_NEAR(Top(paths[32]), y0 - h() - 17.85 - 10.5, 1e-3) << g;
    const std::vector<Art*> texts = Texts(group);
    EXPECT_NEAR(texts[0]->anchor.h, x0 + W100 / 2, 1e-3) << g;
    EXPECT_NEAR(texts[0]->anchor.v, y0 - h() - 17.85, 1e-3) << g;
    EXPECT_NEAR(texts[1]->anchor.h, x0 + (W100 + 4.62) / 2, 1e-3) << g;
    EXPECT_NEAR(texts[1]->anchor.v, y0 - 11.25 - (h() + 17.85 + 14) - 14 - 14, 1e-3) << g;
  }
  EXPECT_FLOAT_EQ(parms.scale, 0.8f);  // the raise to 1 was for the decorations only
}

TEST_F(JanOcrJob, BearerFrameWithTheWideMargins) {
  parms.bTonbo = 0;
  parms.bBeara = 1;
  parms.Beara = 2;
  Art* group = Convert("490123456789", 100, 500);
  ASSERT_EQ(error, kNoErr);
  const std::vector<Art*> paths = Paths(group);
  ASSERT_EQ(paths.size(), 34u);
  const double b = 2 * kMM;
  const double x0 = 100 + kQuiet + 16.8 + b, y0 = 500 - b - 5.6;
  EXPECT_NEAR(Left(paths[0]), x0, 1e-3);
  EXPECT_NEAR(Top(paths[0]), y0, 1e-3);
  EXPECT_NEAR(Left(paths[30]), 100, 1e-3);  // top piece
  EXPECT_NEAR(Top(paths[30]), 500, 1e-3);
  EXPECT_NEAR(Top(paths[31]), y0 - h() - 17.85 - 13.5, 1e-3);       // bottom piece
  EXPECT_NEAR(Left(paths[33]), x0 + kWidth + kQuiet + 16.8, 1e-3);  // right piece

  // Right-justified and centred placement with the same margins.
  group = Convert("490123456789", 500, 500, kJustifyRight);
  EXPECT_NEAR(Right(Paths(group)[29]), 500 - kQuiet - 16.8 - b, 1e-3);
  group = Convert("490123456789", 500, 500, kJustifyCenter);
  EXPECT_NEAR(Left(Paths(group)[0]), 500 - kWidth / 2, 1e-3);
}

}  // namespace
