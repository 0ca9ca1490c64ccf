// The UPC-E job, on the FakeHost.
#include <gtest/gtest.h>

#include "ErrorCodes.h"
#include "JanParms.h"
#include "JobFixture.h"
#include "PluginValues.h"

using namespace fakehost;

const TPluginValues gPluginValues = {"Quennet_UPC-E_CS3", "UPC-E", "", "",
                                     kFilterSuiteTable,   nullptr};

namespace {

// Both constants share one module of 0.935433081 points: 8.418897729 / 9 and 47.707087131 / 51
// give the same value, and 16.83 mm / 51 is 0.33 mm.
const double kQuiet = 8.418897729;   // 9 modules on both sides
const double kWidth = 47.707087131;  // 51 modules, 16.83 mm

// Each test starts with parms.Takasa at 22.86, and the bar heights checked below are compared
// against h().
class UpcEJob : public JobFixture<TFilterParms> {
 protected:
  UpcEJob() { parms.Takasa = 22.86f; }
  // Uses the same float literal as the constructor, so the height compared carries the float
  // rounding of the field before conversion with kMM.
  double h() const { return 22.86f * kMM; }
};

TEST_F(UpcEJob, ZeroSuppressionForms) {
  struct Case {
    const char* number;
    const char* readable;  // '0', blank, the six UPC-E digits, blank, check digit, CR
  };
  const Case cases[] = {
      {"04210000526", "0 425261 4\r"},  // manufacturer ending in 100, product 00526
      {"01234500005", "0 123455 8\r"},  // product 0000x, x 5..9
      {"01234000003", "0 123434 9\r"},  // manufacturer ending in 0
      {"01230000045", "0 123453 1\r"},  // manufacturer ending in 00
      {"01200000345", "0 123450 5\r"},  // manufacturer ending in 000
      {"01230000005", "0 123005 5\r"},  // product 00005 takes the first form, not the third
  };
  for (const Case& c : cases) {
    Art* group = Convert(c.number);
    ASSERT_EQ(error, kNoErr) << c.number;
    const std::vector<Art*> paths = Paths(group);
    // 17 bar paths come from the 2-bar start guard, six digits of two bars each (12) and the 3-bar
    // end guard; the 8 paths after them are crop marks.
    ASSERT_EQ(paths.size(), 17u + 8u) << c.number;
    // The outer width is 51 modules for every zero-suppression form, so one constant serves all
    // the cases.
    EXPECT_NEAR(Right(paths[16]) - Left(paths[0]), kWidth, 1e-3) << c.number;
    EXPECT_EQ(Texts(group)[0]->text, c.readable) << c.number;
    EXPECT_EQ(*group->tag("TB_KIND"), "UPC-E") << c.number;
    EXPECT_EQ(*group->tag("TB_INPUT"), c.number) << c.number;  // the UPC-A number
  }
}

TEST_F(UpcEJob, RefusedNumbersLeaveTheFrameAlone) {
  const std::pair<const char*, ASErr> cases[] = {
      {"12345000005", kBadUPCEErr},  // number system 1
      {"01234567890", kBadUPCEErr},  // no form fits
      {"0123456789A", kBadCharErr}, {"0123456789", kBadLengthErr}, {"0123456789\r", kBadLengthErr},
  };
  // "0123456789\r" still fails on length: the trailing CR is not counted, which leaves 10 digits.
  for (const auto& [text, code] : cases) {
    Art* frame = host.addPointText(0, 0, text);
    const size_t before = host.layer()->children.size();
    EXPECT_EQ(Run({frame}), code) << text;
    EXPECT_FALSE(frame->disposed) << text;
    // An unchanged child count together with the frame not disposed shows that a refused number
    // adds nothing and removes nothing.
    EXPECT_EQ(host.layer()->children.size(), before) << text;
  }
}

TEST_F(UpcEJob, FiveGuardBarsLongWithTheDigits) {
  for (unsigned char ocr : {1, 0}) {
    parms.bOcr = ocr;
    Art* group = Convert("04210000526");
    ASSERT_EQ(error, kNoErr);
    const std::vector<Art*> paths = Paths(group);
    for (size_t i = 0; i < 17; ++i) {
      // Indices 0 and 1 are the start guard and 14 to 16 the end guard, which is 17 bars in all.
      const bool guard = i <= 1 || i >= 14;  // start guard 2 bars, end guard 3
      // With bOcr cleared every bar, guard or not, is exactly h() tall.
      EXPECT_NEAR(Height(paths[i]), h() + (ocr && guard ? 4.677165405 : 0), 1e-3) << i;
    }
  }
}

TEST_F(UpcEJob, DigitLineSetRunByRun) {
  parms.bTonbo = 0;
  parms.Kakudai = 150;
  Art* group = Convert("04210000526", 100, 500);
  ASSERT_EQ(error, kNoErr);
  // bTonbo is off, so no crop-mark margin is added: the first bar starts one scaled quiet zone
  // right of x = 100.
  const double s = 1.5, x0 = 100 + kQuiet * s;
  const Art* digits = Texts(group)[0];
  EXPECT_NEAR(digits->anchor.h, x0 + kWidth * s / 2 - 0.763 * s, 1e-3);
  EXPECT_NEAR(digits->anchor.v, 500 - h() - 0.83 * 10.5 * s, 1e-3);
  EXPECT_FLOAT_EQ(digits->size, 7.8f * s);
  EXPECT_EQ(digits->alignment, 2);
  // For "0 425261 4\r": index 0 is the '0', 1 the blank, 2 to 7 the six digits (end 8 is
  // exclusive), 8 the blank, 9 the check digit; the CR at index 10 is in no run.
  const std::vector<Art::Run> runs = {
      {0, 1, 7.8f, 0}, {1, 2, 9.3f, 0}, {2, 8, 10.5f, -98}, {8, 9, 11.0f, 0}, {9, 10, 7.8f, 0}};
  ASSERT_EQ(digits->runs.size(), runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(digits->runs[i].start, runs[i].start) << i;
    EXPECT_EQ(digits->runs[i].end, runs[i].end) << i;
    // Run sizes are scaled by s and tracking is not, so the -98 stays the same at 150 %.
    EXPECT_FLOAT_EQ(digits->runs[i].size, static_cast<float>(runs[i].size * s)) << i;
    EXPECT_EQ(digits->runs[i].tracking, runs[i].tracking) << i;
  }
}

TEST_F(UpcEJob, CropMarksAroundTheNarrowSymbol) {
  Art* group = Convert("04210000526", 100, 500);
  ASSERT_EQ(error, kNoErr);
  const std::vector<Art*> paths = Paths(group);
  // With crop marks on (the default), the symbol moves 15 points right and 15 points down compared
  // with the placement without marks.
  const double x0 = 100 + kQuiet + 1 + 14, y0 = 500 - 1 - 14;
  EXPECT_NEAR(Left(paths[0]), x0, 1e-3);
  EXPECT_NEAR(Top(paths[0]), y0, 1e-3);
  EXPECT_NEAR(Left(paths[21]), x0 + kWidth + kQuiet + 1, 1e-3);  // top-right vertical mark
}

}  // namespace
