// The COOP 2 of 5 job on the in-memory stand-in for the host's suites. No
// reader reads the symbology: the drawn bars are read back as narrow and wide
// elements and compared with patterns written out by hand from its table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ErrorCodes.h"
#include "FakeHost.h"
#include "Nw7TwoOfFiveJobFixture.h"
#include "PluginValues.h"

using fakehost::Art;
using fakehost::kMM;

// Identity values the plugin code links against in this test binary; COOP2OF5 is also the kind
// passed to DefaultTags below.
const TPluginValues gPluginValues = {"Quennet_COOP2OF5_CS3", "COOP2OF5", "", "",
                                     kFilterSuiteTable,      nullptr};

namespace {

// These are the narrow and wide elements at 1.016 and 2.54 mm (a 2.5 ratio), the 11.4 mm quiet
// zone on each side and the 64 mm least bar height, all turned into points through kMM.
const double N = 1.016 * kMM, Wd = 2.54 * kMM, q = 11.4 * kMM, h64 = 64 * kMM;
// At 100 % the digits are 25.3 points, so the bars drop by 0.85 × 25.3 + 2 = 23.505 points to
// leave the digits room above them.
const double room = 0.85 * 25.3 + 2;  // the digits above the bars at 100 %

// Bars and spaces from the first bar to the last; each digit with its gap.
const std::string kStart =
                      "wnw"
                      "n",
                  kStop = "nww";
// Each digit is five elements, two of them wide, followed by a narrow gap. With the 4-element
// start and the 3-element stop this makes 55 elements, of which 28 are bars.
const std::string kDigits12345678 =
    "nnnww"
    "n"
    "nnwnw"
    "n"
    "nnwwn"
    "n"
    "nwnnw"
    "n"
    "nwnwn"
    "n"
    "nwwnn"
    "n"
    "wnnnw"
    "n"
    "wnnwn"
    "n";
// These are the two digits of the text "90" used in the magnification test.
const std::string k9 = "wnwnn"
                       "n",
                  k0 = "wwnnn"
                       "n";

// The fixture sets the narrow and wide widths in mm to match N and Wd, and the information line
// and the tags then show them.
class Coop2of5Job : public fakehost::PlainJob {
 protected:
  Coop2of5Job() {
    parms.wn.Hoso = 1.016f;
    parms.wn.Futo = 2.54f;
  }
};

// The start gives 2 bars, each digit 3 and the stop 2, so 28 bars, and 8 crop marks follow them in
// paths.
TEST_F(Coop2of5Job, EightDigitsAreTheWorkedExample) {
  Art* group = Convert("12345678", 100, 500);
  ASSERT_EQ(error, kNoErr);
  const std::vector<Art*> paths = Paths(group), texts = Texts(group);
  ASSERT_EQ(paths.size(), 28u + 8u);
  EXPECT_EQ(BarPattern(paths, 28, N, Wd, 0), kStart + kDigits12345678 + kStop);
  // The bars sit 14 + 1 points in from the anchor for the crop marks and then a quiet zone further
  // in; vertically they also drop by the room for the digits above.
  const double x0 = 100 + 14 + 1 + q, y0 = 500 - 14 - 1 - room, W = 86.36 * kMM;
  EXPECT_NEAR(Left(paths[0]), x0, 1e-3);
  EXPECT_NEAR(Right(paths[27]), x0 + W, 2e-3) << "20 wide and 35 narrow elements";
  EXPECT_NEAR(Top(paths[0]), y0, 1e-3);
  // The automatic height is 0.15 × (86.36 + 2 × 11.4) mm = 16.374 mm, so the 64 mm floor is used.
  EXPECT_NEAR(Height(paths[0]), h64, 1e-3) << "16.37 mm is below the 64 mm least height";
  // The digits above the bars, inside the crop marks, whose top ends on the anchor.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, "12345678\r");
  EXPECT_NEAR(texts[0]->size, 25.3, 1e-4);
  // The digits' anchor sits 3 points above the top of the bars.
  EXPECT_NEAR(texts[0]->anchor.v, y0 + 1 + 2, 1e-3);
  EXPECT_NEAR(texts[0]->anchor.h, x0 + W / 2, 2e-3);
  EXPECT_NEAR(Top(paths[28]), 500, 1e-3);
  EXPECT_NEAR(Left(paths[29]), 100, 1e-3);
  // The lower crop marks reach 1.3 points below the bottom of the bars.
  EXPECT_NEAR(Bottom(paths[31]), y0 - h64 - 1 - 0.3, 1e-3);
  // 1.016 mm is 1016 micrometres, though single precision holds neither.
  EXPECT_EQ(texts[1]->text, "N1016\x83\xCA B2540\x83\xCA BWR0\x83\xCA(1/1000mm)");
  // The 7.5-point information line hangs below a block made of the bar height, 0.85 of the digit
  // size and 5 points, and then 14 points more for the crop mark.
  EXPECT_NEAR(texts[1]->anchor.v, y0 - 7.5 - (h64 + 0.85 * 25.3 + 5) - 14, 1e-3);
  EXPECT_EQ(group->tags, DefaultTags("COOP2OF5", "12345678", "1.0160", "2.5400"));
}

// Parameters persist across the Convert calls, so each block below builds on the flags set before
// it.
TEST_F(Coop2of5Job, WithoutDigitsTheBarsStartAtTheDecoration) {
  parms.wn.bOcr = 0;
  Art* group = Convert("12345678", 100, 500);
  ASSERT_EQ(error, kNoErr);
  EXPECT_EQ(Texts(group).size(), 1u);
  // Without digits the bars drop only by the 14 + 1 points for the crop marks, and only the
  // information line is left as text.
  EXPECT_NEAR(Top(Paths(group)[0]), 500 - 14 - 1, 1e-3);
  EXPECT_NEAR(Top(Paths(group)[28]), 500, 1e-3) << "the crop marks still end on the anchor";

  parms.wn.bTonbo = 0;
  group = Convert("12345678", 100, 500);
  ASSERT_EQ(error, kNoErr);
  EXPECT_NEAR(Top(Paths(group)[0]), 500, 1e-3);
  EXPECT_NEAR(Left(Paths(group)[0]), 100 + q, 1e-3);
  parms.wn.bOcr = 1;
  group = Convert("12345678", 100, 500);
  ASSERT_EQ(error, kNoErr);
  EXPECT_NEAR(Top(Paths(group)[0]), 500 - room, 1e-3) << "room for the digits above";
}

// Here inset is the reduction per edge: Hosei is in micrometres, so 40 gives 0.02 mm. Each bar
// loses that on both sides, and its left edge moves right by it.
TEST_F(Coop2of5Job, PatternHoldsAtOtherMagnificationsAndReduction) {
  parms.wn.bTonbo = 0;
  struct Case {
    float kakudai, hosei;
  };
  for (const Case& c : {Case{50, 0}, Case{200, 40}}) {
    parms.wn.Kakudai = c.kakudai;
    parms.wn.Hosei = c.hosei;
    const double s = c.kakudai / 100, inset = c.hosei * kMM / 2000;
    Art* group = Convert("90", 100, 500);
    ASSERT_EQ(error, kNoErr);
    const std::vector<Art*> paths = Paths(group);
    ASSERT_EQ(paths.size(), 10u);
    // The text "90" makes 2 + 3 + 3 + 2 = 10 bars, with every element scaled by s.
    EXPECT_EQ(BarPattern(paths, 10, s * N, s * Wd, inset), kStart + k9 + k0 + kStop) << c.kakudai;
    EXPECT_NEAR(Left(paths[0]), 100 + s * q + inset, 1e-3) << c.kakudai;
    EXPECT_NEAR(Texts(group)[0]->size, 25.3 * s, 1e-4);
  }
}

TEST_F(Coop2of5Job, AutomaticHeightPassesSixtyFourMillimetresFrom43Digits) {
  parms.wn.bTonbo = 0;
  Art* first = host.addPointText(100, 500, std::string(42, '5'));
  Art* second = host.addPointText(100, 300, std::string(43, '5'));
  ASSERT_EQ(Run({first, second}), kNoErr);
  EXPECT_NEAR(Height(Paths(GroupAt(1))[0]), h64, 1e-3) << "420.056 mm with the quiet zones";
  // GroupAt(0) holds the 43 digits, which is the second frame's group.
  EXPECT_NEAR(Height(Paths(GroupAt(0))[0]), 0.15 * 429.2 * kMM, 1e-2);
  EXPECT_EQ(Texts(GroupAt(0))[0]->text, std::string(43, '5') + "\r");
  EXPECT_EQ(Texts(GroupAt(1))[0]->text, std::string(42, '5') + "\r");
}

TEST_F(Coop2of5Job, BearerFrameIsTightOnTheBarsWithTheDigitsAbove) {
  parms.wn.bTonbo = 0;
  parms.wn.bBeara = 1;
  parms.wn.Beara = 2;
  const double b = 2 * kMM;
  Art* group = Convert("12", 100, 500);
  ASSERT_EQ(error, kNoErr);
  const std::vector<Art*> paths = Paths(group);
  ASSERT_EQ(paths.size(), 10u + 4u);
  // x0 adds the bearer width to the quiet zone and 1 point. y0 lowers the bars by the bearer, 2.8
  // points and the room for the digits.
  const double x0 = 100 + q + 1 + b, y0 = 500 - b - 2.8 - room;
  EXPECT_NEAR(Left(paths[0]), x0, 1e-3);
  EXPECT_NEAR(Top(paths[0]), y0, 1e-3);
  EXPECT_NEAR(Top(paths[10]), y0 + b, 1e-3) << "the top bearer bar on the bars";
  EXPECT_NEAR(Left(paths[10]), 100, 1e-3);
  EXPECT_NEAR(Bottom(paths[11]), y0 - h64 - b, 1e-3);
  // The digits sit above the top bearer bar, 3 points plus b over the bars.
  EXPECT_NEAR(Texts(group)[0]->anchor.v, y0 + 1 + 2 + b, 1e-3);
  EXPECT_NEAR(Texts(group)[1]->anchor.v, y0 - 7.5 - (h64 + 0.85 * 25.3 + 5) - b, 1e-3);

  // A bearer flag with width 0: no frame, placed as without one.
  parms.wn.Beara = 0;
  group = Convert("12", 100, 500);
  ASSERT_EQ(error, kNoErr);
  EXPECT_EQ(Paths(group).size(), 10u);
  EXPECT_NEAR(Top(Paths(group)[0]), 500 - room, 1e-3);
}

TEST_F(Coop2of5Job, TextsAndTheirSymbols) {
  struct Case {
    std::string text;
    ASErr error;
    size_t bars;
    const char* input;
  };
  // One trailing CR is dropped, while any other CR, a letter, a space or a 65-character text is
  // refused. The bars number 2 + 3 per digit + 2, so 13 for three digits and 4 for none.
  const Case cases[] = {
      {"123\r", kNoErr, 13, "123"},
      {"", kNoErr, 4, ""},
      {"\r", kNoErr, 4, ""},
      {"12\r3", kBadCharErr, 0, nullptr},
      {"1A", kBadCharErr, 0, nullptr},
      {"12 3", kBadCharErr, 0, nullptr},
      {"123\r\r", kBadCharErr, 0, nullptr},
      {std::string(65, '1'), kBadLengthErr, 0, nullptr},
  };
  // With the crop marks off, the path count is the bars alone.
  parms.wn.bTonbo = 0;
  for (const Case& c : cases) {
    Art* frame = host.addPointText(100, 500, c.text);
    ASSERT_EQ(Run({frame}), c.error) << c.text;
    if (c.error) {
      // A refused text leaves no group, so the loop moves on to the next case without reading one.
      ExpectRefusedAndClear(frame, c.text);
      continue;
    }
    Art* group = GroupAt(0);
    EXPECT_EQ(Paths(group).size(), c.bars) << c.text;
    EXPECT_EQ(*group->tag("TB_INPUT"), c.input);
    EXPECT_EQ(Texts(group)[0]->text, std::string(c.input) + "\r");
  }
}

}  // namespace
