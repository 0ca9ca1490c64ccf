// The Code 39 job through the shared job frame on the in-memory stand-in for
// the host's suites: symbol, human-readable line, geometry and tags.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ErrorCodes.h"
#include "FakeHost.h"
#include "WideNarrowJobFixture.h"
#include "PluginValues.h"

using fakehost::Art;
using fakehost::kMM;

const TPluginValues gPluginValues = {"Quennet_CODE39_CS3", "CODE39", "", "",
                                     kFilterSuiteTable,    nullptr};

namespace {

// At the defaults: 0.25 mm and 0.625 mm, one character with its gap 3.625 mm.
const double N = 0.25 * kMM, Wd = 0.625 * kMM, q = 3.625 * kMM, fs = 14.1375;

class Code39Job : public fakehost::WideNarrowJob {};

TEST_F(Code39Job, CheckedCode39IsTheWorkedExample) {
  parms.bCD = 1;
  Art* group = Convert("CODE39", 100, 500);
  ASSERT_EQ(error, kNoErr);
  // *CODE39W*: nine characters of five bars; the line, 8 crop marks, info.
  const std::vector<Art*> paths = Paths(group), texts = Texts(group);
  ASSERT_EQ(paths.size(), 45u + 8u);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, "*CODE39*\r") << "the check character is not shown";
  EXPECT_EQ(texts[1]->text, "N250\x83\xCA B625\x83\xCA BWR0\x83\xCA(1/1000mm)");

  // Left-justified with crop marks: mark, s and the quiet zone before the bars.
  ExpectCharacterLayout(paths, texts, 45, q, 32.375 * kMM, fs, 4.6);
  for (int i = 0; i < 45; ++i) {
    const double w = Width(paths[i]);
    EXPECT_TRUE(std::fabs(w - N) < 1e-4 || std::fabs(w - Wd) < 1e-4) << i << ": " << w;
  }

  EXPECT_EQ(group->tags, DefaultTags("CODE39", "CODE39"));
}

// What each text becomes: its human-readable line and number of bars, or the
// error that leaves the frame as it was.
TEST_F(Code39Job, TextsAndTheirSymbols) {
  struct Case {
    std::string text;
    unsigned char check;
    ASErr error;
    const char* readable;
    size_t bars;
    const char* input;
  };
  const std::string a64(64, 'A');
  const Case cases[] = {
      {"ABC", 0, kNoErr, "*ABC*\r", 25, "ABC"},
      {"A B-$/+%.", 0, kNoErr, "*A B-$/+%.*\r", 55, "A B-$/+%."},
      {"AB\r", 0, kNoErr, "*AB*\r", 20, "AB"},
      {"", 0, kNoErr, "**\r", 10, ""},
      {"\r", 0, kNoErr, "**\r", 10, ""},
      {"", 1, kNoErr, "**\r", 15, ""},  // the check character of value 0
      {a64, 0, kNoErr, nullptr, 330, a64.c_str()},
      {a64, 1, kNoErr, nullptr, 335, a64.c_str()},
      {a64 + "A", 0, kBadLengthErr, nullptr, 0, nullptr},
      {"abc", 0, kBadCharErr, nullptr, 0, nullptr},
      {"AB\rC", 0, kBadCharErr, nullptr, 0, nullptr},
      {"AB\r\r", 0, kBadCharErr, nullptr, 0, nullptr},
      {"A*B", 1, kBadCharErr, nullptr, 0, nullptr},
      {"\x83\x41", 0, kBadCharErr, nullptr, 0, nullptr},  // a two-byte character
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
    if (c.readable) {
      EXPECT_EQ(Texts(group)[0]->text, c.readable) << c.text;
    }
    EXPECT_EQ(*group->tag("TB_INPUT"), c.input);
    EXPECT_EQ(*group->tag("TB_CD"), c.check ? "1" : "0");
  }
}

TEST_F(Code39Job, EachFrameShowsOnlyItsOwnCharacters) {
  Art* first = host.addPointText(100, 500, "ABCDE");
  Art* second = host.addPointText(100, 300, "XY");
  ASSERT_EQ(Run({first, second}), kNoErr);
  ASSERT_EQ(host.layer()->children.size(), 2u);
  EXPECT_EQ(Texts(GroupAt(0))[0]->text, "*XY*\r");
  EXPECT_EQ(Texts(GroupAt(1))[0]->text, "*ABCDE*\r");
}

TEST_F(Code39Job, BarHeightIsAutomaticOnlyWhenZero) {
  parms.wn.bTonbo = 0;
  // Forty characters: 0.15 of the symbol and its quiet zones is over 18 points.
  const double W = 42 * 3.625 * kMM - N;
  Art* group = Convert(std::string(40, '0'));
  ASSERT_EQ(error, kNoErr);
  EXPECT_NEAR(Height(Paths(group)[0]), 0.15 * (W + 2 * q), 1e-3);
  EXPECT_EQ(*group->tag("TB_TAKASA"), "0.0000");

  parms.wn.Takasa = 10;
  group = Convert(std::string(40, '0'));
  ASSERT_EQ(error, kNoErr);
  EXPECT_NEAR(Height(Paths(group)[0]), 10 * kMM, 1e-3);
  EXPECT_EQ(*group->tag("TB_TAKASA"), "10.0000");
}

TEST_F(Code39Job, WidthsFollowNarrowWideAndMagnification) {
  parms.wn.bTonbo = 0;
  parms.wn.Hoso = 0.3f;
  parms.wn.Futo = 0.9f;  // ratio 3
  parms.wn.Kakudai = 200;
  parms.wn.Hosei = 20;
  Art* group = Convert("A", 100, 500);
  ASSERT_EQ(error, kNoErr);
  const double n = 0.3 * kMM * 2, w = 0.9 * kMM * 2, inset = 20 * kMM / 2000;
  const std::vector<Art*> bars = Paths(group);
  ASSERT_EQ(bars.size(), 15u);
  // The start character: narrow bar, wide space, narrow bar, narrow space, wide bar.
  EXPECT_NEAR(Left(bars[0]), 100 + 7 * n + 3 * w + inset, 1e-3);
  EXPECT_NEAR(Width(bars[0]), n - 2 * inset, 1e-4);
  EXPECT_NEAR(Left(bars[1]) - Right(bars[0]), w + 2 * inset, 1e-4);
  EXPECT_NEAR(Width(bars[2]), w - 2 * inset, 1e-4);
  // The human-readable size follows one character at the scale.
  EXPECT_NEAR(Texts(group)[0]->size, (7 * 0.3 + 3 * 0.9) * 2 * 3.9, 1e-3);
  EXPECT_EQ(Texts(group)[1]->text, "N300\x83\xCA B900\x83\xCA BWR20\x83\xCA(1/1000mm)");
  EXPECT_EQ(*group->tag("TB_NARROW"), "0.3000");
  EXPECT_EQ(*group->tag("TB_BOLD"), "0.9000");
}

TEST_F(Code39Job, PlacementByJustification) {
  parms.wn.bTonbo = 0;
  parms.wn.bOcr = parms.wn.bInfo = 0;
  const double W = 3 * 3.625 * kMM - N;  // *A*
  struct Case {
    ASInt32 justification;
    double firstLeft;
  };
  for (const Case& c :
       {Case{0, 300 + q}, Case{kJustifyRight, 300 - q - W}, Case{kJustifyCenter, 300 - W / 2}}) {
    Art* group = Convert("A", 300, 400, c.justification);
    ASSERT_EQ(error, kNoErr);
    const std::vector<Art*> bars = Paths(group);
    EXPECT_NEAR(Left(bars.front()), c.firstLeft, 1e-3) << c.justification;
    EXPECT_NEAR(Right(bars.back()), c.firstLeft + W, 1e-3) << c.justification;
    EXPECT_NEAR(Top(bars.front()), 400, 1e-4);
  }
}

TEST_F(Code39Job, BearerFrameSurroundsQuietZonesAndLine) {
  parms.wn.bTonbo = 0;
  parms.wn.bBeara = 1;
  parms.wn.Beara = 2;
  const double b = 2 * kMM;
  Art* group = Convert("A", 100, 500);
  ASSERT_EQ(error, kNoErr);
  const std::vector<Art*> paths = Paths(group);
  ASSERT_EQ(paths.size(), 15u + 4u);
  const double x0 = 100 + q + 1 + b, y0 = 500 - b - 2.8;
  EXPECT_NEAR(Left(paths[0]), x0, 1e-3);
  EXPECT_NEAR(Top(paths[0]), y0, 1e-3);
  const Art* top = paths[15];
  const Art* bottom = paths[16];
  EXPECT_NEAR(Left(top), 100, 1e-3);
  EXPECT_NEAR(Top(top), 500, 1e-3);
  EXPECT_NEAR(Top(bottom), y0 - 18 - 0.85 * fs - 4.6, 1e-3);
  EXPECT_NEAR(Texts(group)[1]->anchor.v, y0 - 7.5 - (18 + 0.85 * fs + 4.6) - b - 4.6, 1e-3);

  // A bearer flag with width 0 places and draws as without a frame.
  parms.wn.Beara = 0;
  group = Convert("A", 100, 500);
  ASSERT_EQ(error, kNoErr);
  EXPECT_EQ(Paths(group).size(), 15u);
  EXPECT_NEAR(Left(Paths(group)[0]), 100 + q, 1e-3);
  EXPECT_NEAR(Texts(group)[1]->anchor.v, 500 - 7.5 - (18 + 0.85 * fs + 4.6) - 14 - 4.6, 1e-3);
}

}  // namespace
