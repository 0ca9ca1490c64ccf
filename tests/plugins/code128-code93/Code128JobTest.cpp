// The Code 128 job through the shared job frame on the FakeHost: sizes,
// placement, decorations, text lines, tags and the limits of the text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CodeJobFixture.h"
#include "ErrorCodes.h"
#include "PluginValues.h"

using fakehost::Art;
using fakehost::kMM;

const TPluginValues gPluginValues = {"Quennet_CODE128_CS3", "CODE128", "", "",
                                     kFilterSuiteTable,     nullptr};

namespace {

constexpr double kU = 0.25 * kMM;  // 0.70866 points: a module at 0.25 mm and 100 %

class Code128Job : public fakehost::CodeJobFixture {};

TEST_F(Code128Job, ABWithTheDefaults) {
  Art* g = One("AB");
  ASSERT_NE(g, nullptr) << error;
  // Start B, A, B, check 102: three bars each; the stop four: 16 bars, 8 crop marks.
  const std::vector<Art*> bars = Bars(g);
  ASSERT_EQ(bars.size(), 16u);
  ASSERT_EQ(Paths(g).size(), 24u);
  // Crop marks: the left mark (14), s (1) and the 7.2-point quiet zone
  // (10 modules, 7.09, is less) lie left of the bars; s + 14 above them.
  const double x0 = 100 + 14 + 1 + 7.2, y0 = 500 - 14 - 1;
  const double W = 57 * kU;
  EXPECT_NEAR(W, 40.39, 0.005);
  EXPECT_NEAR(Left(bars.front()), x0, 1e-3);
  EXPECT_NEAR(Right(bars.back()), x0 + W, 1e-3);
  // Start B begins with a bar of two modules; the stop ends with one of two.
  EXPECT_NEAR(Width(bars.front()), 2 * kU, 1e-4);
  EXPECT_NEAR(Width(bars.back()), 2 * kU, 1e-4);
  // The automatic height 0.15 x (W + 2 x 7.2) = 8.2 points is below 18.
  for (const Art* b : bars) {
    EXPECT_NEAR(Top(b), y0, 1e-4);
    EXPECT_NEAR(Height(b), 18.0, 1e-4);
  }
  EXPECT_FLOAT_EQ(parms.height, 18.0f);

  const Art* readable = Readable(g);
  EXPECT_EQ(readable->text, "AB\r");
  EXPECT_NEAR(readable->size, 10.725, 1e-4);
  EXPECT_EQ(readable->tracking, 0);
  EXPECT_NEAR(readable->anchor.h, x0 + W / 2, 1e-3);
  EXPECT_NEAR(readable->anchor.v, y0 - 18 - 0.85 * 10.725, 1e-3);
  const Art* info = Info(g);
  EXPECT_EQ(info->text, "M250\x83\xCA BWR0\x83\xCA(1/1000mm)");
  EXPECT_NEAR(info->size, 7.5, 1e-6);
  EXPECT_NEAR(info->anchor.h, x0 + W / 2, 1e-3);
  EXPECT_NEAR(info->anchor.v, y0 - 7.5 - (18 + 0.85 * 10.725 + 10) - 14 - 10, 1e-3);

  const std::vector<std::pair<std::string, std::string>> tags = {
      {"TB_KIND", "CODE128"}, {"TB_X", "0.0000"},         {"TB_Y", "0.0000"},
      {"TB_HOSEI", "0.0000"}, {"TB_KAKUDAI", "100.0000"}, {"TB_TAKASA", "0.0000"},
      {"TB_BEARA_FLG", "0"},  {"TB_BEARA", "0.0000"},     {"TB_TONBO_FLG", "1"},
      {"TB_OCR_FLG", "1"},    {"TB_INFO_FLG", "1"},       {"TB_NARROW", ""},
      {"TB_BOLD", ""},        {"TB_RF_FLG", ""},          {"TB_MODULE", "0.2500"},
      {"TB_CD", ""},          {"TB_CODE", "0"},           {"TB_INPUT", "AB"},
  };
  EXPECT_EQ(g->tags, tags);
}

TEST_F(Code128Job, LengthLimitsCountTheTrailingLineBreak) {
  struct Case {
    bool codeValues;
    std::string text;
    ASErr error;
  };
  std::string groups64 = "104";
  for (int i = 0; i < 63; ++i) groups64 += "033";
  const Case cases[] = {
      {false, std::string(64, 'A') + "\r", kNoErr},
      {false, std::string(65, 'A'), kNoErr},
      {false, std::string(65, 'A') + "\r", kBadLengthErr},
      {false, std::string(66, 'A'), kBadLengthErr},
      {false, "AB\r\r", kBadCharErr},  // only one line break is dropped
      {false, "", kNoErr},
      {true, groups64, kNoErr},                // 192 characters
      {true, groups64 + "\r", kBadLengthErr},  // 193: the frame's limit
      {true, groups64.substr(0, 189) + "\r", kNoErr},
      {true, "10403303", kBadCodeLengthErr},
      {true, "104033034\r\r", kBadCodeLengthErr},
      {true, "101033034", kBadCodeErr},
      {true, "", kBadCodeErr},
      {true, "104ABC", kBadCharErr},
  };
  for (const Case& c : cases) {
    parms.bCode = c.codeValues;
    One(c.text);
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST_F(Code128Job, ATooLongTextIsRefusedBeforeItsMemoIsTaken) {
  Art* frame = host.addPointText(100, 500, std::string(66, 'A'));
  frame->tags.push_back({"TB_MEMO", "not taken"});
  EXPECT_EQ(Run({frame}), kBadLengthErr);
  EXPECT_STREQ(parms.memo, "");
  EXPECT_FALSE(frame->disposed);
}

TEST_F(Code128Job, AnEmptyFrameIsStartCheckAndStop) {
  Art* g = One("");
  ASSERT_NE(g, nullptr) << error;
  EXPECT_EQ(Bars(g).size(), 10u);
  EXPECT_NEAR(Right(Bars(g).back()) - Left(Bars(g).front()), 35 * kU, 1e-3);
  EXPECT_EQ(Readable(g)->text, "\r");
  EXPECT_EQ(*g->tag("TB_INPUT"), "");
}

TEST_F(Code128Job, CodeValuesDrawTheBarsOfTheirTextAndAnEmptyLine) {
  // With code-value input the line stays empty even when a played action
  // turned it on, in every symbol of the run.
  Art* text = host.addPointText(100, 700, "AB");
  ASSERT_EQ(Run({text}), kNoErr);
  const std::vector<Art*> fromText = Bars(GroupAt(0));
  parms.bCode = 1;
  Art* first = host.addPointText(100, 500, "104033034\r");
  Art* second = host.addPointText(100, 300, "104033034");
  ASSERT_EQ(Run({first, second}), kNoErr);
  for (size_t gi : {0u, 1u}) {
    Art* g = GroupAt(gi);
    const std::vector<Art*> bars = Bars(g);
    ASSERT_EQ(bars.size(), fromText.size());
    for (size_t i = 0; i < bars.size(); ++i)
      EXPECT_NEAR(Width(bars[i]), Width(fromText[i]), 1e-5) << i;
    EXPECT_EQ(Readable(g)->text, "");
    EXPECT_EQ(*g->tag("TB_INPUT"), "104033034");
    EXPECT_EQ(*g->tag("TB_CODE"), "1");
  }
}

TEST_F(Code128Job, TheSecondFramesLineHoldsNothingOfTheFirst) {
  Art* a = host.addPointText(100, 500, "ABCDEF");
  Art* b = host.addPointText(100, 300, "XY");
  ASSERT_EQ(Run({a, b}), kNoErr);
  EXPECT_EQ(Readable(GroupAt(0))->text, "XY\r");
  EXPECT_EQ(Readable(GroupAt(1))->text, "ABCDEF\r");
}

TEST_F(Code128Job, MagnificationScalesModulesAndQuietZonesButNotAGivenHeight) {
  struct Case {
    float kakudai, takasa;
    double u, qz, h;
  };
  const Case cases[] = {
      {200, 10, 2 * kU, 20 * kU, 28.346457},  // 10 mm, not doubled
      {300, 0, 3 * kU, 30 * kU, 0},           // qz 21.26; height from the width
      {50, 0, kU / 2, 7.2, 18},               // 10 modules = 3.5: the floor
  };
  for (const Case& c : cases) {
    parms.Kakudai = c.kakudai;
    parms.Takasa = c.takasa;
    parms.bTonbo = 0;
    parms.bInfo = 0;
    Art* g = One("AB", 100, 500);
    ASSERT_NE(g, nullptr);
    const std::vector<Art*> bars = Bars(g);
    const double W = Right(bars.back()) - Left(bars.front());
    EXPECT_NEAR(W, 57 * c.u, 1e-3) << c.kakudai;
    EXPECT_NEAR(Left(bars.front()), 100 + c.qz, 1e-3) << c.kakudai;
    const double h = c.h ? c.h : 0.15 * (W + 2 * c.qz);
    EXPECT_NEAR(Height(bars[0]), h, 1e-3) << c.kakudai;
    EXPECT_NEAR(Readable(g)->size, 11 * 0.25 * c.kakudai / 100 * 3.9, 1e-4) << c.kakudai;
  }
}

TEST_F(Code128Job, EveryFrameGetsTheAutomaticHeightOfItsOwnWidth) {
  // 30 characters: W = (32 x 11 + 13) modules = 258.66 points, h = 0.15 x (W + 14.4).
  Art* longText = host.addPointText(100, 700, std::string(30, 'W'));
  Art* shortText = host.addPointText(100, 300, "W");
  ASSERT_EQ(Run({longText, shortText}), kNoErr);
  EXPECT_NEAR(Height(Bars(GroupAt(1))[0]), 0.15 * (365 * kU + 14.4), 1e-3);
  EXPECT_NEAR(Height(Bars(GroupAt(0))[0]), 18.0, 1e-4);
  EXPECT_FLOAT_EQ(parms.height, 18.0f) << "the last frame's height";
}

TEST_F(Code128Job, JustificationPlacesTheQuietZonesOnTheAnchor) {
  parms.bTonbo = 0;
  parms.BX = 3;
  Art* right = One("AB", 500, 400, kJustifyRight);
  ASSERT_NE(right, nullptr);
  EXPECT_NEAR(Right(Bars(right).back()), 500 - 7.2 + 3, 1e-3);
  EXPECT_NEAR(Top(Bars(right)[0]), 400, 1e-4);
  Art* centre = One("AB", 300, 400, kJustifyCenter);
  ASSERT_NE(centre, nullptr);
  const double mid = (Left(Bars(centre).front()) + Right(Bars(centre).back())) / 2;
  EXPECT_NEAR(mid, 300 + 3, 1e-3);
}

TEST_F(Code128Job, CropMarksAndBearerFrameTogetherArePlacedByTheCropMarks) {
  parms.bBeara = 1;
  parms.Beara = 1;
  Art* g = One("AB", 100, 500);
  ASSERT_NE(g, nullptr);
  const std::vector<Art*> paths = Paths(g);
  ASSERT_EQ(paths.size(), 16u + 8 + 4);
  const double x0 = 100 + 14 + 1 + 7.2, y0 = 500 - 15, W = 57 * kU;
  const double bottom = y0 - 18 - 0.85 * 10.725 - 10;
  // Crop-mark box: L = x0 - qz - s, T = y0 + s, B as the bearer box.
  EXPECT_NEAR(Right(paths[17]), x0 - 7.2 - 1, 1e-3);  // top left horizontal mark
  EXPECT_NEAR(Bottom(paths[17]), y0 + 1, 1e-3);
  EXPECT_NEAR(Top(paths[18]), bottom, 1e-3);  // bottom left vertical mark
  // Bearer box: 2.85 s beyond the quiet zones and above the bars.
  const Art* top = paths[24];
  EXPECT_NEAR(Bottom(top), y0 + 2.85, 1e-3);
  EXPECT_NEAR(Height(top), kMM, 1e-3);
  EXPECT_NEAR(Left(top), x0 - 7.2 - 2.85 - kMM, 1e-3);
  EXPECT_NEAR(Right(top), x0 + W + 7.2 + 2.85 + kMM, 1e-3);
  EXPECT_NEAR(Top(paths[25]), bottom, 1e-3);  // bottom piece
}

TEST_F(Code128Job, TheInformationLineCarriesModuleAndReduction) {
  parms.Module = 0.3f;
  parms.Hosei = 15;
  parms.bTonbo = 0;
  parms.bBeara = 1;
  parms.Beara = 2;
  Art* g = One("AB", 100, 500);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(Info(g)->text, "M300\x83\xCA BWR15\x83\xCA(1/1000mm)");
  const double b = 2 * kMM, fs = 11 * 0.3 * 3.9;
  const double y0 = 500 - b - 2.85;
  EXPECT_NEAR(Info(g)->anchor.v, y0 - 7.5 - (18 + 0.85 * fs + 10) - b - 10, 1e-3);
  // The reduction narrows each bar by r / 2000 on both sides.
  const double u = 0.3 * kMM;
  EXPECT_NEAR(Width(Bars(g)[0]), 2 * u - 2 * 15 * kMM / 2000, 1e-4);
  EXPECT_EQ(*g->tag("TB_MODULE"), "0.3000");
  EXPECT_EQ(*g->tag("TB_HOSEI"), "15.0000");
}

// Whichever host call fails, the job stops with its code and the frame stays;
// a failed tag read counts as an absent tag.
TEST_F(Code128Job, AHostFailureAnywhereStopsTheJobWithItsCode) {
  const ASErr injected = AS_HOST_CODE('F', 'A', 'I', 'L');
  const size_t start = host.log().size();
  ASSERT_NE(One("AB"), nullptr);
  const std::vector<std::string> calls(host.log().begin() + static_cast<long>(start),
                                       host.log().end());
  ASSERT_GT(calls.size(), 100u);
  for (size_t n = 1; n <= calls.size(); ++n) {
    Art* failing = host.addPointText(0, 0, "AB");
    host.failCall(static_cast<int>(n), injected);
    const ASErr code = Run({failing});
    if (calls[n - 1] == "GetTag") {
      EXPECT_EQ(code, kNoErr) << n;
      continue;
    }
    EXPECT_EQ(code, injected) << n << " " << calls[n - 1];
    EXPECT_FALSE(failing->disposed) << n << " " << calls[n - 1];
  }
}

}  // namespace
