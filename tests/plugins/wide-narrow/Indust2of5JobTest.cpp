// The Industrial 2 of 5 job on the in-memory stand-in for the host's suites.
// No reader reads the symbology: the drawn bars are read back as narrow and
// wide elements and compared with patterns written out by hand from the
// symbology's table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ErrorCodes.h"
#include "FakeHost.h"
#include "Nw7TwoOfFiveJobFixture.h"
#include "PluginValues.h"

using fakehost::Art;
using fakehost::kMM;

// Identity values the plugin code links against in this test binary, for the INDUST2OF5 kind.
const TPluginValues gPluginValues = {"Quennet_INDUST2OF5_CS3", "INDUST2OF5", "", "",
                                     kFilterSuiteTable,        nullptr};

namespace {

const double N = 0.25 * kMM, Wd = 0.625 * kMM, q = 10 * N;

// Bars and the spaces between them, start to stop, for the texts below.
const std::string kStart =
    "wnwnn"
    "n";
const std::string kStop = "wnnnw";
// Each digit is five bars, two of them wide, with narrow spaces between them and a narrow gap
// after, so 2 wide and 8 narrow elements.
const std::string k1 = "wnnnnnnnw"
                       "n",
                  k2 = "nnwnnnnnw"
                       "n",
                  k3 = "wnwnnnnnn"
                       "n",
                  k4 = "nnnnwnnnw"
                       "n",
                  k0 = "nnnnwnwnn"
                       "n",
                  k9 = "nnwnnnwnn"
                       "n";

class Indust2of5Job : public fakehost::PlainJob {};

TEST_F(Indust2of5Job, FourDigitsAreTheWorkedExample) {
  Art* group = Convert("1234", 100, 500);
  ASSERT_EQ(error, kNoErr);
  const std::vector<Art*> paths = Paths(group), texts = Texts(group);
  ASSERT_EQ(paths.size(), 26u + 8u) << "start 3, four digits of 5, stop 3; crop marks";
  // The start has 2 wide and 4 narrow elements, each digit 2 and 8 and the stop 2 and 3. That
  // gives 12 × 0.625 + 39 × 0.25 = 17.25 mm, the W below.
  EXPECT_EQ(BarPattern(paths, 26, N, Wd, 0), kStart + k1 + k2 + k3 + k4 + kStop);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, "1234\r");
  EXPECT_EQ(texts[1]->text, "N250\x83\xCA B625\x83\xCA BWR0\x83\xCA(1/1000mm)");

  // x0 and y0 step in 14 + 1 points for the crop marks, and x0 then adds the 2.5 mm quiet zone.
  const double x0 = 100 + 14 + 1 + q, y0 = 500 - 14 - 1, W = 17.25 * kMM;
  EXPECT_NEAR(Left(paths[0]), x0, 1e-3);
  EXPECT_NEAR(Right(paths[25]), x0 + W, 1e-3);
  EXPECT_NEAR(Top(paths[0]), y0, 1e-3);
  EXPECT_NEAR(Height(paths[0]), 18, 1e-4) << "3.3375 mm is below 18 points";
  EXPECT_NEAR(texts[0]->size, 8, 1e-5);
  // The 8-point digits hang 0.85 × 8 points below the bars.
  EXPECT_NEAR(texts[0]->anchor.v, y0 - 18 - 0.85 * 8, 1e-3);
  EXPECT_NEAR(texts[1]->anchor.v, y0 - 7.5 - (18 + 0.85 * 8 + 5) - 14, 1e-3);
  EXPECT_NEAR(Left(paths[27]), 100, 1e-3) << "crop marks' outer end on the anchor";
  EXPECT_NEAR(Top(paths[26]), 500, 1e-3);
  // The lower crop marks start 1 point below the space left for the digits.
  EXPECT_NEAR(Top(paths[28]), y0 - 18 - 0.85 * 8 - 1, 1e-3);
  EXPECT_EQ(group->tags, DefaultTags("INDUST2OF5", "1234"));
}

// The same digits at two magnifications and with a bar width reduction:
// the pattern holds, every element scaled.
TEST_F(Indust2of5Job, PatternHoldsAtOtherMagnificationsAndReduction) {
  parms.wn.bTonbo = 0;
  struct Case {
    float kakudai, hosei;
  };
  for (const Case& c : {Case{50, 0}, Case{200, 30}}) {
    parms.wn.Kakudai = c.kakudai;
    parms.wn.Hosei = c.hosei;
    // Hosei is in micrometres and is halved per edge, so 30 gives 0.015 mm.
    const double s = c.kakudai / 100, inset = c.hosei * kMM / 2000;
    Art* group = Convert("0912", 100, 500);
    ASSERT_EQ(error, kNoErr);
    const std::vector<Art*> paths = Paths(group);
    ASSERT_EQ(paths.size(), 26u);
    // The text "0912" at 50 % and 200 % keeps its pattern, with every element scaled by s.
    EXPECT_EQ(BarPattern(paths, 26, s * N, s * Wd, inset), kStart + k0 + k9 + k1 + k2 + kStop)
        << c.kakudai;
    EXPECT_NEAR(Left(paths[0]), 100 + s * q + inset, 1e-3) << c.kakudai;
    EXPECT_NEAR(Texts(group)[0]->size, 8 * s, 1e-5);
  }
}

TEST_F(Indust2of5Job, TextsAndTheirSymbols) {
  struct Case {
    std::string text;
    ASErr error;
    size_t bars;
    double widthMM;
    const char* input;
  };
  const std::string twenty = "12345678901234567890";
  // Twenty digits give 44 wide and 167 narrow elements, 27.5 + 41.75 = 69.25 mm over 3 + 100 + 3 =
  // 106 bars, and no digits leaves start and stop, 6 bars. One trailing CR is dropped. Letters,
  // spaces, a minus, an inner CR, a second CR or 65 characters are refused.
  const Case cases[] = {
      {twenty, kNoErr, 106, 69.25, twenty.c_str()},
      {"123\r", kNoErr, 21, 5 * 1.25 + 31 * 0.25, "123"},
      {"", kNoErr, 6, 4 * 0.625 + 7 * 0.25, ""},
      {"\r", kNoErr, 6, 4 * 0.625 + 7 * 0.25, ""},
      {"12A4", kBadCharErr, 0, 0, nullptr},
      {"12 4", kBadCharErr, 0, 0, nullptr},
      {"-123", kBadCharErr, 0, 0, nullptr},
      {"12\r3", kBadCharErr, 0, 0, nullptr},
      {"123\r\r", kBadCharErr, 0, 0, nullptr},
      {std::string(65, '1'), kBadLengthErr, 0, 0, nullptr},
  };
  // With the crop marks off, paths holds only bars.
  parms.wn.bTonbo = 0;
  for (const Case& c : cases) {
    Art* frame = host.addPointText(100, 500, c.text);
    ASSERT_EQ(Run({frame}), c.error) << c.text;
    if (c.error) {
      ExpectRefusedAndClear(frame, c.text);
      continue;
    }
    Art* group = GroupAt(0);
    const std::vector<Art*> paths = Paths(group);
    ASSERT_EQ(paths.size(), c.bars) << c.text;
    EXPECT_NEAR(Right(paths.back()) - Left(paths.front()), c.widthMM * kMM, 2e-3) << c.text;
    EXPECT_EQ(*group->tag("TB_INPUT"), c.input);
    EXPECT_EQ(Texts(group)[0]->text, std::string(c.input) + "\r");
  }
}

TEST_F(Indust2of5Job, AutomaticHeightAndDecorationPlacement) {
  parms.wn.bTonbo = 0;
  Art* group = Convert("12345678901234567890");
  ASSERT_EQ(error, kNoErr);
  EXPECT_NEAR(Height(Paths(group)[0]), 31.5709, 1e-3) << "0.15 x (69.25 + 5) mm";

  // The 10 mm of Takasa replaces the automatic height and is not doubled by the 200 %
  // magnification; 10 mm is 28.3465 points.
  parms.wn.Takasa = 10;
  parms.wn.Kakudai = 200;
  group = Convert("12");
  ASSERT_EQ(error, kNoErr);
  EXPECT_NEAR(Height(Paths(group)[0]), 28.346457, 1e-4);

  // The bearer frame lowers the symbol by its width and s.
  parms.wn.Kakudai = 100;
  parms.wn.bBeara = 1;
  parms.wn.Beara = 2;
  group = Convert("12", 100, 500);
  ASSERT_EQ(error, kNoErr);
  // The bars drop by the 2 mm bearer and 1 point, and move right by the quiet zone, 1 point and
  // the bearer.
  EXPECT_NEAR(Top(Paths(group)[0]), 500 - 2 * kMM - 1, 1e-3);
  EXPECT_NEAR(Left(Paths(group)[0]), 100 + q + 1 + 2 * kMM, 1e-3);
}

}  // namespace
