// The NW-7 job through the shared job frame on the in-memory stand-in for the
// host's suites: symbol, human-readable line, geometry and tags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ErrorCodes.h"
#include "FakeHost.h"
#include "Nw7TwoOfFiveJobFixture.h"
#include "PluginValues.h"

using fakehost::Art;
using fakehost::kMM;

const TPluginValues gPluginValues = {"Quennet_NW7_CS3", "NW7", "", "", kFilterSuiteTable, nullptr};

namespace {

// At the defaults: 0.25 mm and 0.625 mm; the quiet zone is a character with
// three wide elements, 3.125 mm; the digits 10.725 points.
const double N = 0.25 * kMM, q = 3.125 * kMM, fs = 10.725;

class Nw7Job : public fakehost::PlainJob {};

TEST_F(Nw7Job, StartDigitsStopIsTheWorkedExample) {
  Art* group = Convert("a123b", 100, 500);
  ASSERT_EQ(error, kNoErr);
  const std::vector<Art*> paths = Paths(group), texts = Texts(group);
  ASSERT_EQ(paths.size(), 20u + 8u) << "five characters of four bars, eight crop marks";
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, "a123b\r");
  EXPECT_EQ(texts[1]->text, "N250\x83\xCA B625\x83\xCA BWR0\x83\xCA(1/1000mm)");
  // a, 1, 2, 3, b with their gaps, the last gap not part of the symbol.
  EXPECT_EQ(BarPattern(paths, 20, N, 0.625 * kMM, 0),
            "nnwwnwn"
            "n"
            "nnnnwwn"
            "n"
            "nnnwnnw"
            "n"
            "wwnnnnn"
            "n"
            "nwnwnnw");

  ExpectCharacterLayout(paths, texts, 20, q, 14.25 * kMM, fs, 3.2);

  EXPECT_EQ(group->tags, DefaultTags("NW7", "a123b"));
}

// What each text becomes: its human-readable line, bars and width, or the
// error that leaves the frame as it was.
TEST_F(Nw7Job, TextsAndTheirSymbols) {
  struct Case {
    std::string text;
    ASErr error;
    std::string readable;
    size_t bars;
    double widthMM;  // of the bars, first to last
    std::string input;
  };
  const std::string digits16 = "a0123456789012345b";
  const std::string c64 = "a" + std::string(62, '7') + "b";
  const Case cases[] = {
      {digits16, kNoErr, digits16 + "\r", 72, 50, digits16},
      {"a123b\r", kNoErr, "a123b\r", 20, 14.25, "a123b"},
      {"123", kNoErr, "123\r", 12, 3 * 2.75 - 0.25, "123"},
      {"\x5C"
       "12",
       kNoErr,
       "\x5C"
       "12\r",
       12, 3 * 2.75 - 0.25,
       "\x5C"
       "12"},
      {"t-$:/.+n", kNoErr, "t-$:/.+n\r", 32, 2 * 2.75 + 6 * 3.125 - 0.25, "t-$:/.+n"},
      {"c*de", kNoErr, "c*de\r", 16, 4 * 3.125 - 0.25, "c*de"},
      {"", kNoErr, "\r", 0, 0, ""},
      {"\r", kNoErr, "\r", 0, 0, ""},
      {c64, kNoErr, c64 + "\r", 256, 2 * 3.125 + 62 * 2.75 - 0.25, c64},
      {c64 + "7", kBadLengthErr, "", 0, 0, ""},
      {"A123B", kBadCharErr, "", 0, 0, ""},
      {"a123b\r\r", kBadCharErr, "", 0, 0, ""},
      {"a12\r3b", kBadCharErr, "", 0, 0, ""},
      {"a1 2b", kBadCharErr, "", 0, 0, ""},
      {"a\x83\x41"
       "b",
       kBadCharErr, "", 0, 0, ""},
  };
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
    EXPECT_TRUE(frame->disposed) << c.text;
    EXPECT_EQ(Texts(group)[0]->text, c.readable) << c.text;
    EXPECT_EQ(*group->tag("TB_INPUT"), c.input) << c.text;
    if (c.bars) {
      EXPECT_NEAR(Right(paths.back()) - Left(paths.front()), c.widthMM * kMM, 5e-3)
          << c.text;  // float sums
    }
  }
}

TEST_F(Nw7Job, AutomaticHeightIsPerSymbolAndTypedHeightIsNotScaled) {
  parms.wn.bTonbo = 0;
  Art* first = host.addPointText(100, 500, "a0123456789012345b");
  Art* second = host.addPointText(100, 300, "a1b");
  ASSERT_EQ(Run({first, second}), kNoErr);
  // 0.15 x 56.25 mm; the short one keeps 18 points.
  EXPECT_NEAR(Height(Paths(GroupAt(1))[0]), 23.917, 1e-3);
  EXPECT_NEAR(Height(Paths(GroupAt(0))[0]), 18, 1e-4);
  EXPECT_EQ(Texts(GroupAt(1))[0]->text, "a0123456789012345b\r");
  EXPECT_EQ(Texts(GroupAt(0))[0]->text, "a1b\r") << "nothing of the longer text before it";

  parms.wn.Takasa = 10;
  parms.wn.Kakudai = 200;
  Art* group = Convert("a1b");
  ASSERT_EQ(error, kNoErr);
  EXPECT_NEAR(Height(Paths(group)[0]), 28.346457, 1e-4);
  EXPECT_NEAR(Texts(group)[0]->size, 2 * fs, 1e-3);
  EXPECT_EQ(*group->tag("TB_TAKASA"), "10.0000");
}

TEST_F(Nw7Job, EmptyFrameMakesAGroupWithoutBars) {
  Art* group = Convert("");
  ASSERT_EQ(error, kNoErr);
  EXPECT_EQ(Paths(group).size(), 8u) << "the crop marks only";
  ASSERT_EQ(Texts(group).size(), 2u);
  EXPECT_EQ(Texts(group)[0]->text, "\r");
  EXPECT_EQ(*group->tag("TB_INPUT"), "");
}

TEST_F(Nw7Job, PlacementOfDecorationsByJustification) {
  const double s = 1, W = 14.25 * kMM;
  // Right-justified crop marks end on the anchor plus BX.
  parms.wn.BX = 5;
  Art* group = Convert("a123b", 300, 400, kJustifyRight);
  ASSERT_EQ(error, kNoErr);
  std::vector<Art*> paths = Paths(group);
  EXPECT_NEAR(Right(paths.back()), 305, 1e-3);
  EXPECT_NEAR(Right(paths[19]), 305 - 14 - s - q, 1e-3);

  // A bearer frame: its outer edge on the anchor, tight over the line.
  parms.wn.BX = 0;
  parms.wn.bTonbo = 0;
  parms.wn.bBeara = 1;
  parms.wn.Beara = 2;
  const double b = 2 * kMM;
  group = Convert("a123b", 100, 500);
  ASSERT_EQ(error, kNoErr);
  paths = Paths(group);
  ASSERT_EQ(paths.size(), 24u);
  const double x0 = 100 + q + s + b, y0 = 500 - b - 2.8 * s;
  EXPECT_NEAR(Left(paths[0]), x0, 1e-3);
  EXPECT_NEAR(Top(paths[0]), y0, 1e-3);
  EXPECT_NEAR(Left(paths[20]), 100, 1e-3);
  EXPECT_NEAR(Top(paths[20]), 500, 1e-3);
  EXPECT_NEAR(Top(paths[21]), y0 - 18 - 0.85 * fs - 3.2 * s, 1e-3);
  EXPECT_NEAR(Right(paths[23]), x0 + W + q + s + b, 1e-3);
  EXPECT_NEAR(Texts(group)[1]->anchor.v, y0 - 7.5 - (18 + 0.85 * fs + 3.2) - b - 3.2, 1e-3);

  // A negative width: the rounded frame, placed by the absolute width.
  parms.wn.Beara = -2;
  group = Convert("a123b", 100, 500);
  ASSERT_EQ(error, kNoErr);
  EXPECT_EQ(Paths(group).size(), 24u);
  EXPECT_NEAR(Left(Paths(group)[0]), x0, 1e-3);
  EXPECT_NEAR(Top(Paths(group)[0]), y0, 1e-3);
  EXPECT_EQ(*group->tag("TB_BEARA"), "-2.0000");

  // Centred, the bars sit the same with or without a frame.
  const double centred = 300 - W / 2;
  group = Convert("a123b", 300, 500, kJustifyCenter);
  ASSERT_EQ(error, kNoErr);
  EXPECT_NEAR(Left(Paths(group)[0]), centred, 1e-3);
  parms.wn.bBeara = 0;
  group = Convert("a123b", 300, 500, kJustifyCenter);
  ASSERT_EQ(error, kNoErr);
  EXPECT_NEAR(Left(Paths(group)[0]), centred, 1e-3);
}

TEST_F(Nw7Job, ReductionNarrowsEachBarOnBothSides) {
  parms.wn.bTonbo = 0;
  parms.wn.Hosei = 20;
  parms.wn.Kakudai = 150;
  const double inset = 20 * kMM / 2000;
  Art* group = Convert("a1b");
  ASSERT_EQ(error, kNoErr);
  EXPECT_EQ(BarPattern(Paths(group), 12, 1.5 * N, 1.5 * 0.625 * kMM, inset),
            "nnwwnwn"
            "n"
            "nnnnwwn"
            "n"
            "nwnwnnw");
  EXPECT_NEAR(Left(Paths(group)[0]), 100 + 1.5 * q + inset, 1e-3);
}

}  // namespace
