// The ITF job through the shared job frame on the in-memory stand-in for the
// host's suites: the even digit count, the check digit, geometry and tags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ErrorCodes.h"
#include "FakeHost.h"
#include "WideNarrowJobFixture.h"
#include "PluginValues.h"

using fakehost::Art;
using fakehost::kMM;

const TPluginValues gPluginValues = {"Quennet_ITF_CS3", "ITF", "", "", kFilterSuiteTable, nullptr};

namespace {

const double N = 0.25 * kMM, Wd = 0.625 * kMM, q = 10 * N;

class ItfJob : public fakehost::WideNarrowJob {
 protected:
  // Left edge and width of every bar, relative to the first.
  static std::vector<std::pair<double, double>> Bars(const Art* group) {
    std::vector<std::pair<double, double>> out;
    const std::vector<Art*> paths = Paths(group);
    for (const Art* p : paths)
      if (Height(p) > 15) out.push_back({Left(p) - Left(paths[0]), Width(p)});
    return out;
  }
};

TEST_F(ItfJob, FourteenDigitsAtTheDefaults) {
  parms.bCD = 1;
  Art* group = Convert("1234567890123", 100, 500);
  ASSERT_EQ(error, kNoErr);
  // Start 2 bars, seven pairs of 5, stop 2; the line, 8 crop marks, info.
  const std::vector<Art*> paths = Paths(group), texts = Texts(group);
  ASSERT_EQ(paths.size(), 39u + 8u);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, "12345678901231\r") << "check digit 1 (sum 109)";
  EXPECT_EQ(texts[1]->text, "N250\x83\xCA B625\x83\xCA BWR0\x83\xCA(1/1000mm)");

  const double x0 = 100 + 14 + 1 + q, y0 = 500 - 15, W = 30.125 * kMM;
  EXPECT_NEAR(Left(paths[0]), x0, 1e-3);
  EXPECT_NEAR(Right(paths[38]), x0 + W, 1e-3) << "start 1, pairs 7 x 4, stop 1.125 mm";
  EXPECT_NEAR(Height(paths[0]), 18, 1e-4) << "0.15 x 35.125 mm is under 18 points";
  EXPECT_NEAR(Top(paths[0]), y0, 1e-3);
  EXPECT_NEAR(texts[0]->size, 8, 1e-5);
  EXPECT_NEAR(texts[0]->anchor.h, x0 + W / 2, 1e-3);
  EXPECT_NEAR(texts[0]->anchor.v, y0 - 18 - 0.85 * 8, 1e-3);
  EXPECT_NEAR(texts[1]->anchor.v, y0 - 7.5 - (18 + 0.85 * 8 + 5) - 14, 1e-3);
  EXPECT_NEAR(Left(paths[40]), 100, 1e-3);  // top-left horizontal crop mark
  EXPECT_NEAR(Top(paths[39]), 500, 1e-3);   // top-left vertical one
  EXPECT_NEAR(Top(paths[41]), y0 - 18 - 0.85 * 8 - 1, 1e-3);

  EXPECT_EQ(group->tags, DefaultTags("ITF", "1234567890123"));
}

TEST_F(ItfJob, ATyped14thDigitGivesWayToTheCheckDigit) {
  parms.bCD = 1;
  Art* computed = Convert("1234567890123");
  ASSERT_EQ(error, kNoErr);
  Art* typed = Convert("12345678901239");
  ASSERT_EQ(error, kNoErr);
  EXPECT_EQ(Bars(typed), Bars(computed));
  EXPECT_EQ(Texts(typed)[0]->text, "12345678901231\r");
  EXPECT_EQ(*typed->tag("TB_INPUT"), "12345678901239") << "every typed digit is kept";
}

// The digits each text becomes, or the error that leaves the frame as it was.
TEST_F(ItfJob, TextsAndTheirDigits) {
  struct Case {
    const char* text;
    unsigned char check;
    ASErr error;
    const char* readable;
    size_t bars;
    const char* input;
  };
  const Case cases[] = {
      {"1234567", 0, kNoErr, "123456\r", 19, "1234567"},    // the 7 goes, untested
      {"1234567", 1, kNoErr, "12345670\r", 24, "1234567"},  // check value 10 is 0
      {"1234X", 0, kNoErr, "1234\r", 14, "1234X"},
      {"123456\r", 0, kNoErr, "123456\r", 19, "123456"},
      {"", 0, kNoErr, "\r", 4, ""},  // start and stop only
      {"\r", 0, kNoErr, "\r", 4, ""},
      {"12X4", 0, kBadCharErr, nullptr, 0, nullptr},
      {"12X", 1, kBadCharErr, nullptr, 0, nullptr},  // summed, though not drawn
      {"", 1, kBadCharErr, nullptr, 0, nullptr},     // a lone check digit
      {"12\r4", 0, kBadCharErr, nullptr, 0, nullptr},
  };
  for (const Case& c : cases) {
    parms.bCD = c.check;
    Art* frame = host.addPointText(100, 500, c.text);
    ASSERT_EQ(Run({frame}), c.error) << c.text;
    if (c.error) {
      ExpectRefusedAndClear(frame, c.text);
      continue;
    }
    Art* group = GroupAt(0);
    EXPECT_EQ(Paths(group).size(), c.bars + 8) << c.text;
    EXPECT_EQ(Texts(group)[0]->text, c.readable) << c.text;
    EXPECT_EQ(*group->tag("TB_INPUT"), c.input);
  }
}

TEST_F(ItfJob, SixtyFourDigitsFitAndSixtyFiveDoNot) {
  Art* group = Convert(std::string(64, '5'));
  ASSERT_EQ(error, kNoErr);
  EXPECT_EQ(Paths(group).size(), 2u + 32 * 5 + 2 + 8);
  Convert(std::string(65, '5'));
  EXPECT_EQ(error, kBadLengthErr);
}

TEST_F(ItfJob, EachFrameShowsOnlyItsOwnDigits) {
  Art* first = host.addPointText(100, 500, "123456");
  Art* second = host.addPointText(100, 300, "1234");
  ASSERT_EQ(Run({first, second}), kNoErr);
  EXPECT_EQ(Texts(GroupAt(0))[0]->text, "1234\r");
  EXPECT_EQ(Texts(GroupAt(1))[0]->text, "123456\r");
}

TEST_F(ItfJob, BearerFrameAndCropMarksShareOneBox) {
  parms.wn.bBeara = 1;
  parms.wn.Beara = -2;  // rounded
  const double b = 2 * kMM;
  // Bearer frame alone: its outer edge on the anchor.
  parms.wn.bTonbo = 0;
  Art* group = Convert("123456", 100, 500);
  ASSERT_EQ(error, kNoErr);
  std::vector<Art*> paths = Paths(group);
  ASSERT_EQ(paths.size(), 19u + 4u);
  const double y0 = 500 - b - 1;
  EXPECT_NEAR(Left(paths[0]), 100 + b + 1 + q, 1e-3);
  EXPECT_NEAR(Top(paths[0]), y0, 1e-3);
  EXPECT_EQ(paths[19]->segments.size(), 8u) << "rounded pieces";
  EXPECT_NEAR(paths[19]->segments[1].p.v, 500, 1e-3);  // top piece, its top edge
  EXPECT_NEAR(Texts(group)[1]->anchor.v, y0 - 7.5 - (18 + 0.85 * 8 + 5) - b, 1e-3);

  // Both, as a played action may ask: the crop-mark placement, both drawn.
  parms.wn.bTonbo = 1;
  group = Convert("123456", 100, 500);
  ASSERT_EQ(error, kNoErr);
  paths = Paths(group);
  ASSERT_EQ(paths.size(), 19u + 8u + 4u);
  EXPECT_NEAR(Top(paths[0]), 500 - 15, 1e-3);
  EXPECT_NEAR(Top(paths[19]), 500, 1e-3) << "crop mark from the box top + 14";
  EXPECT_NEAR(paths[27]->segments[1].p.v, 500 - 14 + b, 1e-3) << "bearer on the same box";
}

}  // namespace
