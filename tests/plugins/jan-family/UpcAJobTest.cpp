// The UPC-A job, on the FakeHost.
#include <gtest/gtest.h>

#include "ErrorCodes.h"
#include "JanParms.h"
#include "JobFixture.h"
#include "PluginValues.h"

using namespace fakehost;

const TPluginValues gPluginValues = {"Quennet_UPC-A_CS3", "UPC-A", "", "",
                                     kFilterSuiteTable,   nullptr};

namespace {

const double kQuiet = 8.418897729;   // 9 modules on both sides
const double kWidth = 88.866142695;  // 95 modules, 31.35 mm

class UpcAJob : public JobFixture<TFilterParms> {
 protected:
  // Uses the same bar height, 22.86 mm, as the standard JAN defaults.
  UpcAJob() { parms.Takasa = 22.86f; }
  double h() const { return 22.86f * kMM; }
};

TEST_F(UpcAJob, WorkedExample) {
  // The three inputs are eleven digits, the same with the correct check digit, and the same with a
  // wrong one. All three must produce the same symbol.
  const char* typed[] = {"03600029145", "036000291452", "036000291459"};
  for (const char* text : typed) {
    Art* group = Convert(text);
    ASSERT_EQ(error, kNoErr) << text;
    const std::vector<Art*> paths = Paths(group);
    ASSERT_EQ(paths.size(), 30u + 8u) << text;
    EXPECT_NEAR(Right(paths[29]) - Left(paths[0]), kWidth, 1e-3) << text;
    const std::vector<Art*> texts = Texts(group);
    ASSERT_EQ(texts.size(), 2u) << text;
    // The twelfth typed digit, right or wrong, gives way to the computed 2.
    EXPECT_EQ(texts[0]->text,
              "0 36000\xA6"
              "29145 2\r")
        << text;
    EXPECT_EQ(*group->tag("TB_KIND"), "UPC-A") << text;
    EXPECT_EQ(*group->tag("TB_INPUT"), "03600029145") << text;
  }
}

TEST_F(UpcAJob, RefusedTextsLeaveTheFrameAlone) {
  const std::pair<const char*, ASErr> cases[] = {
      {"0360002914", kBadLengthErr}, {"0360002914\r", kBadLengthErr}, {"A3600029145", kBadCharErr},
      {"03600A29145", kBadCharErr},  {"036000-9145", kBadCharErr},    {"0360002914X", kBadCharErr},
  };
  for (const auto& [text, code] : cases) {
    Art* frame = host.addPointText(0, 0, text);
    const size_t before = host.layer()->children.size();
    // Ten digits, with or without a trailing CR, give a length error. Any non-digit in the first
    // eleven places gives a character error.
    EXPECT_EQ(Run({frame}), code) << text;
    EXPECT_FALSE(frame->disposed) << text;
    // The layer keeps its child count, so no group was added for the refused text.
    EXPECT_EQ(host.layer()->children.size(), before) << text;
  }
}

// With the digits on, the guards and the bars of the first and last digit
// reach 1.65 mm (scaled) below the other twenty.
TEST_F(UpcAJob, TenLongBarsWithTheDigits) {
  for (unsigned char ocr : {1, 0}) {
    parms.bOcr = ocr;
    parms.Kakudai = 120;
    Art* group = Convert("03600029145");
    ASSERT_EQ(error, kNoErr);
    const std::vector<Art*> paths = Paths(group);
    for (size_t i = 0; i < 30; ++i) {
      // start guard 0-1, d0 2-3, centre guard 14-15, check digit 26-27, end guard 28-29
      const bool longBar = i <= 3 || i == 14 || i == 15 || i >= 26;
      // At Kakudai 120 the long bars gain 4.677 × 1.2 = 5.613 points. Without the digit line, all
      // 30 bars have height h().
      EXPECT_NEAR(Height(paths[i]), h() + (ocr && longBar ? 4.677165405 * 1.2 : 0), 1e-3)
          << i << " ocr " << int(ocr);
    }
  }
}

TEST_F(UpcAJob, PlacementWithNineModuleQuietZones) {
  parms.bTonbo = 0;
  parms.BX = 2;
  Art* group = Convert("03600029145", 100, 500);
  ASSERT_EQ(error, kNoErr);
  // BX = 2 moves the symbol right. The first bar is 100 + 8.419 + 2 = 110.419.
  EXPECT_NEAR(Left(Paths(group)[0]), 100 + kQuiet + 2, 1e-3);
  group = Convert("03600029145", 500, 500, kJustifyRight);
  // Right justification ends the bars 8.419 points left of the anchor, still shifted by BX.
  EXPECT_NEAR(Right(Paths(group)[29]), 500 - kQuiet + 2, 1e-3);

  parms.bTonbo = 1;
  group = Convert("03600029145", 100, 500);
  const std::vector<Art*> paths = Paths(group);
  // The mark box starts q + 1 left of the first bar and ends as far right of the last.
  EXPECT_NEAR(Left(paths[0]) - Right(paths[30]), kQuiet + 1, 1e-3);
  EXPECT_NEAR(Left(paths[34]) - Right(paths[29]), kQuiet + 1, 1e-3);
  // The horizontal mark starts at the anchor plus BX.
  EXPECT_NEAR(Left(paths[31]), 102, 1e-3);
}

TEST_F(UpcAJob, DigitLineSetRunByRun) {
  parms.Kakudai = 200;
  parms.bTonbo = 0;
  Art* group = Convert("03600029145", 100, 500);
  ASSERT_EQ(error, kNoErr);
  const double s = 2, x0 = 100 + kQuiet * s, y0 = 500;
  const Art* digits = Texts(group)[0];
  EXPECT_NEAR(digits->anchor.h, x0 + kWidth * s / 2, 1e-3);
  EXPECT_NEAR(digits->anchor.v, y0 - h() - 0.83 * 10.5 * s, 1e-3);
  EXPECT_EQ(digits->justification, 2);
  // The base size is 7.8 × 2, but the runs override it character by character.
  EXPECT_FLOAT_EQ(digits->size, 7.8f * 2);
  EXPECT_EQ(digits->tracking, 0);
  EXPECT_EQ(digits->alignment, 2);
  // The run bounds follow the digit line: index 0 is the first digit, 1 the space, 2–12 the ten
  // middle digits and the separator byte, 13 the space and 14 the check digit. The closing CR, at
  // 15, is outside every run. Only the middle run is tracked.
  const std::vector<Art::Run> runs = {{0, 1, 15.6f, 0},
                                      {1, 2, 35.6f, 0},
                                      {2, 13, 21.0f, -98},
                                      {13, 14, 37.8f, 0},
                                      {14, 15, 15.6f, 0}};
  ASSERT_EQ(digits->runs.size(), runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(digits->runs[i].start, runs[i].start) << i;
    EXPECT_EQ(digits->runs[i].end, runs[i].end) << i;
    EXPECT_FLOAT_EQ(digits->runs[i].size, runs[i].size) << i;
    EXPECT_EQ(digits->runs[i].tracking, runs[i].tracking) << i;
  }
  // The information line: under the middle of the bars, 7.5 points.
  const Art* info = Texts(group)[1];
  // The UPC-A information line is centred on the bars alone. The JAN jobs add 4.62 × s to the
  // width before halving.
  EXPECT_NEAR(info->anchor.h, x0 + kWidth * s / 2, 1e-3);
  EXPECT_NEAR(info->anchor.v, y0 - 7.5 - (h() + 0.83 * 10.5 * s + 2.8 * s) - 14 - 2.8 * s, 1e-3);
  EXPECT_FLOAT_EQ(info->size, 7.5f);
}

TEST_F(UpcAJob, BearerFrameCloseToTheQuietZones) {
  parms.bTonbo = 0;
  parms.bBeara = 1;
  parms.Beara = 3;
  Art* group = Convert("03600029145", 100, 500);
  ASSERT_EQ(error, kNoErr);
  const std::vector<Art*> paths = Paths(group);
  ASSERT_EQ(paths.size(), 34u);
  const double b = 3 * kMM;
  // UPC-A uses margins of 2.9 beside the quiet zone and 2.8 above the bars: x0 = 100 + 8.504 + 2.9
  // + 8.419 = 119.823.
  const double x0 = 100 + b + 2.9 + kQuiet, y0 = 500 - b - 2.8;
  EXPECT_NEAR(Left(paths[0]), x0, 1e-3);
  EXPECT_NEAR(Top(paths[0]), y0, 1e-3);
  EXPECT_NEAR(Top(paths[31]), y0 - h() - 0.83 * 10.5 - 2.8, 1e-3);  // bottom piece
  EXPECT_NEAR(Left(paths[33]), x0 + kWidth + kQuiet + 2.9, 1e-3);   // right piece
  // The information line goes below the bearer frame.
  EXPECT_NEAR(Texts(group)[1]->anchor.v, y0 - 7.5 - (h() + 0.83 * 10.5 + 2.8) - b - 2.8, 1e-3);
}

}  // namespace
