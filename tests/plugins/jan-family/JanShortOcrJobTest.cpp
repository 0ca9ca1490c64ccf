// The short JAN (EAN-8) job in the OCR layout, on the FakeHost.
#include <gtest/gtest.h>

#include "ErrorCodes.h"
#include "JanParms.h"
#include "JobFixture.h"
#include "PluginValues.h"

using namespace fakehost;

const TPluginValues gPluginValues = {"Quennet_JAN_S_OCR_CS3", "JAN-S-OCR", "", "",
                                     kFilterSuiteTable,       nullptr};

namespace {

const double kQuiet = 6.548031567;  // 2.31 mm on both sides
const double kWidth = 22.11 * kMM;  // 67 modules of 0.33 mm

class JanShortOcrJob : public JobFixture<TFilterParms> {
 protected:
  JanShortOcrJob() { parms.Takasa = 11.0f; }
  double h() const { return 11.0f * kMM; }
};

TEST_F(JanShortOcrJob, WorkedExample) {
  Art* group = Convert("1234567");
  ASSERT_EQ(error, kNoErr);
  const std::vector<Art*> paths = Paths(group);
  ASSERT_EQ(paths.size(), 22u + 8u);
  for (size_t i = 0; i < 22; ++i) EXPECT_NEAR(Height(paths[i]), h(), 1e-3) << i;
  EXPECT_NEAR(Right(paths[21]) - Left(paths[0]), kWidth, 1e-3);
  const std::vector<Art*> texts = Texts(group);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, "F12345670\r");
  EXPECT_EQ(texts[0]->tracking, -30);
  EXPECT_FLOAT_EQ(texts[0]->size, 10.5f);
  EXPECT_EQ(*group->tag("TB_KIND"), "JAN-S-OCR");
  EXPECT_EQ(*group->tag("TB_INPUT"), "1234567");
}

TEST_F(JanShortOcrJob, RefusedTexts) {
  const std::pair<const char*, ASErr> cases[] = {
      {"123456", kBadLengthErr}, {"123456\r", kBadLengthErr}, {"12345X7", kBadCharErr}};
  for (const auto& [text, code] : cases) {
    Art* frame = host.addPointText(0, 0, text);
    EXPECT_EQ(Run({frame}), code) << text;
    EXPECT_FALSE(frame->disposed) << text;
  }
}

// Kakudai 50 over two frames: both symbols have half-size bars centred in
// the 22.11 mm width, and decorations computed with s = 1.
TEST_F(JanShortOcrJob, HalfSizeBarsInTheMiddleOfTheFullWidth) {
  parms.Kakudai = 50;
  parms.bTonbo = 0;
  Art* first = host.addPointText(100, 500, "1234567");
  Art* second = host.addPointText(100, 300, "1234567");
  ASSERT_EQ(Run({first, second}), kNoErr);
  for (int g = 0; g < 2; ++g) {
    const std::vector<Art*> paths = Paths(GroupAt(g));
    ASSERT_EQ(paths.size(), 22u);
    const double x0 = 100 + kQuiet * 0.5;
    EXPECT_NEAR(Left(paths[0]), x0 + kWidth / 4, 1e-3) << g;
    EXPECT_NEAR(Right(paths[21]) - Left(paths[0]), kWidth / 2, 1e-3) << g;
    const std::vector<Art*> texts = Texts(GroupAt(g));
    EXPECT_NEAR(texts[0]->anchor.h, x0 + kWidth / 2, 1e-3) << g;
    EXPECT_NEAR(texts[1]->anchor.h, x0 + (kWidth + 4.62) / 2, 1e-3) << g;
  }
}

TEST_F(JanShortOcrJob, DoubleSizeKeepsTheDigitLineAtTenAndAHalfPoints) {
  parms.Kakudai = 200;
  Art* group = Convert("1234567", 100, 500);
  ASSERT_EQ(error, kNoErr);
  const double s = 2, x0 = 100 + kQuiet * s + 14 * s + 14, y0 = 500 - 2.85 * s - 14;
  EXPECT_NEAR(Left(Paths(group)[0]), x0, 1e-3);
  EXPECT_NEAR(Right(Paths(group)[21]) - x0, kWidth * s, 1e-3);
  const Art* digits = Texts(group)[0];
  EXPECT_FLOAT_EQ(digits->size, 10.5f);
  EXPECT_NEAR(digits->anchor.v, y0 - h() - 17.85, 1e-3);
}

// A negative bearer width draws rounded pieces of radius |b| / 2 outside a box
// that starts 5.65 points above the bars.
TEST_F(JanShortOcrJob, RoundedBearerFrameFiveSixtyFiveAboveTheBars) {
  parms.bTonbo = 0;
  parms.bBeara = 1;
  parms.Beara = -2;
  Art* group = Convert("1234567", 100, 500);
  ASSERT_EQ(error, kNoErr);
  const std::vector<Art*> paths = Paths(group);
  ASSERT_EQ(paths.size(), 26u);
  const double a = 2 * kMM;
  const double y0 = 500 - a - 5.65;
  EXPECT_NEAR(Top(paths[0]), y0, 1e-3);
  const Art* top = paths[22];
  ASSERT_EQ(top->segments.size(), 8u);
  // Segment 5 is (R - r, B): the piece's bottom edge is the box's top.
  EXPECT_NEAR(top->segments[5].p.v, y0 + 5.65, 1e-3);
  EXPECT_NEAR(top->segments[1].p.v, 500, 1e-3);
  EXPECT_NEAR(top->segments[1].p.h - top->segments[0].p.h, a / 2, 1e-3);  // radius 2.835
}

}  // namespace
