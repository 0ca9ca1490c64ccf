// The customer barcode job on the in-memory stand-in for the host: the bars
// read back by their types, the sizes by the point size, the placement by
// justification and decorations, the information line, tags and errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ErrorCodes.h"
#include "FakeHost.h"
#include "FourState.h"
#include "JobFixture.h"
#include "PluginValues.h"
#include "ZipParms.h"

using fakehost::Art;

const TPluginValues gPluginValues = {"Quennet_ZIP_CS3", "ZIP", "", "", kFilterSuiteTable, nullptr};

// The nominal size with crop marks and information line; no magnification,
// no digit line.
template <>
void fakehost::FixtureDefaults(TFilterParms& parms) {
  parms.Point = 10;
  parms.bTonbo = parms.bInfo = 1;
}

namespace {

using fakehost::kMM;

// 0.6 mm, 3.6 mm, 1.2 mm and 2 mm in points.
constexpr double kPitch = 0.6 * kMM;
constexpr double kLong = 3.6 * kMM;
constexpr double kTiming = 1.2 * kMM;
constexpr double kMargin = 2 * kMM;

constexpr const char* k10600321 =
    "1311414432114414431213211441413241431243243243243243243243243213231";

class ZipJob : public fakehost::JobFixture<TFilterParms> {
 protected:
  static std::vector<Art*> Bars(const Art* group) {
    std::vector<Art*> paths = Paths(group);
    if (paths.size() > 67) paths.resize(67);
    return paths;
  }
  static std::string Read(const Art* group, double s) {
    std::vector<testsupport::TFourStateBar> bars;
    for (const Art* p : Bars(group)) bars.push_back({Left(p), Right(p), Top(p), Bottom(p)});
    return testsupport::ReadFourState(bars, kPitch * s);
  }
  struct Bounds {
    double left, right, top, bottom;
  };
  static Bounds PathBounds(const std::vector<Art*>& paths) {
    Bounds b{1e9, -1e9, -1e9, 1e9};
    for (const Art* p : paths) {
      for (const AIPathSegment& seg : p->segments) {
        b.left = std::min<double>(b.left, seg.p.h);
        b.right = std::max<double>(b.right, seg.p.h);
        b.top = std::max<double>(b.top, seg.p.v);
        b.bottom = std::min<double>(b.bottom, seg.p.v);
      }
    }
    return b;
  }
};

TEST_F(ZipJob, DefaultRunDrawsTheBarsCropMarksAndInformationLine) {
  Art* frame = host.addPointText(100, 500, "10600321-2-3\r");
  ASSERT_EQ(Run({frame}), kNoErr);
  EXPECT_TRUE(frame->disposed);
  Art* group = GroupAt(0);
  // 67 bars, 8 crop marks, the information line; nothing human-readable.
  ASSERT_EQ(group->children.size(), 76u);
  EXPECT_EQ(Paths(group).size(), 75u);
  EXPECT_EQ(Read(group, 1), k10600321);
  const Art* info = group->children[75];
  EXPECT_EQ(info->text, "10pt BWR0\x83\xCA(1/1000mm)");
  EXPECT_FLOAT_EQ(info->size, 7.5f);

  const std::vector<std::pair<std::string, std::string>> tags = {
      {"TB_KIND", "ZIP"},     {"TB_X", "0.0000"},        {"TB_Y", "0.0000"},
      {"TB_HOSEI", "0.0000"}, {"TB_KAKUDAI", "10.0000"}, {"TB_TAKASA", ""},
      {"TB_BEARA_FLG", "0"},  {"TB_BEARA", "0.0000"},    {"TB_TONBO_FLG", "1"},
      {"TB_OCR_FLG", ""},     {"TB_INFO_FLG", "1"},      {"TB_NARROW", ""},
      {"TB_BOLD", ""},        {"TB_RF_FLG", ""},         {"TB_MODULE", ""},
      {"TB_CD", ""},          {"TB_CODE", ""},           {"TB_INPUT", "10600321-2-3"},
  };
  EXPECT_EQ(group->tags, tags);
  for (const Art* part : group->children) EXPECT_EQ(*part->tag("TB_MEMO"), "");
}

// Every bar and space is one pitch; the long bars, the timing bars and the
// semi-long bars between them scale with the size, and so does the width.
TEST_F(ZipJob, EverythingOfTheSymbolScalesWithThePointSize) {
  parms.bTonbo = parms.bInfo = 0;
  for (float point : {10.0f, 8.0f, 12.5f}) {
    SCOPED_TRACE(point);
    parms.Point = point;
    const double s = point / 10.0;
    // Every type of bar: start and stop (1 3, 3 1), '-' (4 1 4), 'A' (3 2 4).
    Art* group = Convert("-A");
    ASSERT_NE(group, nullptr);
    const std::vector<Art*> bars = Bars(group);
    ASSERT_EQ(bars.size(), 67u);
    EXPECT_EQ(Read(group, s).substr(0, 8), "13414324");
    const double yc = 500 - kLong * s / 2;
    for (const Art* b : bars) {
      EXPECT_NEAR(Width(b), kPitch * s, 1e-4);
      const bool up = Top(b) > yc + kTiming * s / 2 + 1e-3;
      const bool down = Bottom(b) < yc - kTiming * s / 2 - 1e-3;
      EXPECT_NEAR(Top(b), yc + (up ? kLong : kTiming) * s / 2, 1e-4);
      EXPECT_NEAR(Bottom(b), yc - (down ? kLong : kTiming) * s / 2, 1e-4);
    }
    EXPECT_NEAR(Right(bars.back()) - Left(bars.front()), 79.8 * kMM * s, 1e-3) << "133 pitches";
    EXPECT_EQ(*group->tag("TB_KAKUDAI"), point == 10  ? "10.0000"
                                         : point == 8 ? "8.0000"
                                                      : "12.5000");
  }
}

// Where the symbol goes from the anchor (100, 500) with the offsets (3, -2),
// by justification, crop marks and bearer frame. The side margin scales with
// the size, the decoration box keeps 2 mm: the outer ends of the decorations
// meet the anchor exactly only at 10 points.
TEST_F(ZipJob, PlacementByJustificationAndDecorations) {
  struct Case {
    ASInt32 justification;
    unsigned char tonbo, bearer;
    float beara, point;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 10},
      {0, 0, 0, 0, 8},
      {kJustifyRight, 0, 0, 0, 8},
      {kJustifyCenter, 0, 0, 0, 8},
      {0, 1, 0, 0, 10},
      {0, 1, 0, 0, 8},
      {kJustifyRight, 1, 0, 0, 8},
      {kJustifyCenter, 1, 0, 0, 8},
      {0, 0, 1, 1.5f, 8},
      {kJustifyRight, 0, 1, -1.5f, 12},
      {0, 0, 1, 0, 8},
      {0, 1, 1, 1.5f, 8},  // both, as action playback allows: the crop marks place it
  };
  parms.bInfo = 0;
  parms.BX = 3;
  parms.BY = -2;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.justification << " tonbo " << int(c.tonbo) << " bearer "
                                      << int(c.bearer) << " " << c.beara << " at " << c.point);
    parms.bTonbo = c.tonbo;
    parms.bBeara = c.bearer;
    parms.Beara = c.beara;
    parms.Point = c.point;
    const double s = c.point / 10.0;
    const double x = 103, y = 498;  // the anchor moved by the offsets
    Art* group = Convert("1060032", 100, 500, c.justification);
    ASSERT_NE(group, nullptr);
    const std::vector<Art*> bars = Bars(group);
    const Bounds symbol = PathBounds(bars);
    const Bounds all = PathBounds(Paths(group));
    const bool frame = c.bearer && c.beara != 0;
    const bool decorated = c.tonbo || frame;
    EXPECT_EQ(Paths(group).size(), 67u + (c.tonbo ? 8 : 0) + (frame ? 4 : 0));
    EXPECT_NEAR(symbol.right - symbol.left, 79.8 * kMM * s, 1e-3);
    if (c.justification == kJustifyCenter)
      EXPECT_NEAR((symbol.left + symbol.right) / 2, x, 1e-3);
    else if (!decorated && c.justification == kJustifyRight)
      EXPECT_NEAR(symbol.right, x - kMargin * s, 1e-3);
    else if (!decorated)
      EXPECT_NEAR(symbol.left, x + kMargin * s, 1e-3);
    else if (c.justification == kJustifyRight)
      EXPECT_NEAR(all.right, x - kMargin * (s - 1), 1e-3);
    else
      EXPECT_NEAR(all.left, x + kMargin * (s - 1), 1e-3);
    // Decorations: their top always on the anchor; around the bars 2 mm away.
    EXPECT_NEAR(decorated ? all.top : symbol.top, y, 1e-3);
    if (decorated) {
      EXPECT_NEAR(symbol.top - symbol.bottom, kLong * s, 1e-4);
      const double d = c.tonbo ? 14 : std::fabs(c.beara) * kMM;
      EXPECT_NEAR(symbol.left - all.left, kMargin + d, 1e-3);
      EXPECT_NEAR(all.right - symbol.right, kMargin + d, 1e-3);
      EXPECT_NEAR(symbol.bottom - all.bottom, kMargin + d, 1e-3);
    }
  }
}

TEST_F(ZipJob, RoundedBearerFrameForANegativeWidth) {
  parms.bTonbo = parms.bInfo = 0;
  parms.bBeara = 1;
  for (float beara : {2.0f, -2.0f}) {
    parms.Beara = beara;
    Art* group = Convert("1060032");
    ASSERT_NE(group, nullptr);
    const std::vector<Art*> paths = Paths(group);
    ASSERT_EQ(paths.size(), 71u);
    for (size_t i = 67; i < 71; ++i)
      EXPECT_EQ(paths[i]->segments.size(), beara < 0 ? 8u : 4u) << beara;
    EXPECT_EQ(*group->tag("TB_BEARA"), beara < 0 ? "-2.0000" : "2.0000");
    EXPECT_EQ(*group->tag("TB_BEARA_FLG"), "1");
  }
}

// The information line: centred under the bars, its baseline 7.5 points plus
// the long bar, the margin twice and the crop marks' 14 points (or the bearer
// frame's width) below the centre line, at every size.
TEST_F(ZipJob, InformationLineDropsBelowTheCropMarksOrTheBearerFrame) {
  struct Case {
    unsigned char tonbo, bearer;
    float beara, point;
    double c;
  };
  const Case cases[] = {
      {1, 0, 0, 10, 14},     {0, 0, 0, 8, 14},        {0, 1, 0, 8, 14},
      {0, 1, 3, 8, 3 * kMM}, {0, 1, -3, 12, 3 * kMM},
  };
  parms.BY = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << int(c.tonbo) << " " << int(c.bearer) << " " << c.beara << " at " << c.point);
    parms.bTonbo = c.tonbo;
    parms.bBeara = c.bearer;
    parms.Beara = c.beara;
    parms.Point = c.point;
    parms.Hosei = 12.5f;
    const double s = c.point / 10.0;
    Art* group = Convert("1060032");
    ASSERT_NE(group, nullptr);
    const Bounds symbol = PathBounds(Bars(group));
    const Art* info = Texts(group).at(0);
    const double yc = (symbol.top + symbol.bottom) / 2;
    EXPECT_NEAR(info->anchor.v, yc - 7.5 - (kLong * s + kMargin) - c.c - kMargin, 1e-3);
    EXPECT_NEAR(info->anchor.h, (symbol.left + symbol.right) / 2, 1e-3);
    EXPECT_FLOAT_EQ(info->size, 7.5f);
    EXPECT_EQ(info->text, std::string(c.point == 10  ? "10"
                                      : c.point == 8 ? "8"
                                                     : "12") +
                              "pt BWR12.5\x83\xCA(1/1000mm)");
    EXPECT_EQ(*info->tag("TB_OBJ"), "");
  }
}

TEST_F(ZipJob, ReductionNarrowsEachBarOnBothSidesAndNothingElse) {
  Art* plain = Convert("1060032");
  ASSERT_NE(plain, nullptr);
  const std::vector<Art*> wide = Paths(plain);
  parms.Hosei = 50;
  Art* reduced = Convert("1060032");
  ASSERT_NE(reduced, nullptr);
  const std::vector<Art*> narrow = Paths(reduced);
  ASSERT_EQ(narrow.size(), 75u);
  const double inset = 50 * kMM / 2000;
  for (size_t i = 0; i < 67; ++i) {
    EXPECT_NEAR(Left(narrow[i]) - Left(wide[i]), inset, 1e-4) << i;
    EXPECT_NEAR(Right(wide[i]) - Right(narrow[i]), inset, 1e-4) << i;
    EXPECT_FLOAT_EQ(Top(narrow[i]), Top(wide[i])) << i;
  }
  for (size_t i = 67; i < 75; ++i) {
    EXPECT_FLOAT_EQ(Left(narrow[i]), Left(wide[i])) << i;
    EXPECT_FLOAT_EQ(Right(narrow[i]), Right(wide[i])) << i;
  }
  EXPECT_EQ(Read(reduced, 1), Read(plain, 1));
}

TEST_F(ZipJob, TheTagsKeepTheTextAsTypedTheMemoAndTheActionMark) {
  parms.Point = 8;
  parms.bBeara = 1;
  parms.Beara = -1.5f;
  Art* frame = host.addPointText(0, 0, "123-4567\r");
  frame->tags.emplace_back("TB_MEMO", "memo \x83\x81\x83\x82");
  frame->tags.emplace_back("TB_ACTION", "ACTION");
  ASSERT_EQ(Run({frame}), kNoErr);
  const Art* group = GroupAt(0);
  EXPECT_EQ(*group->tag("TB_INPUT"), "123-4567");
  EXPECT_EQ(*group->tag("TB_KAKUDAI"), "8.0000");
  EXPECT_EQ(*group->tag("TB_BEARA"), "-1.5000");
  EXPECT_EQ(group->tags.back(), std::make_pair(std::string("TB_ACTION"), std::string("ACTION")));
  for (const Art* part : group->children) EXPECT_EQ(*part->tag("TB_MEMO"), "memo \x83\x81\x83\x82");
  EXPECT_EQ(parms.memo[0], '\0');
}

TEST_F(ZipJob, BadTextsStopTheRunAndLeaveNothingDrawnForTheirFrame) {
  struct Case {
    std::string text;
    ASErr error;
  };
  const Case cases[] = {
      {"123[4567", kBadCharErr},
      {"123_4567", kBadCharErr},
      {"1234567\r\r", kBadCharErr},
      {std::string(255, '1'), kBadLengthErr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Art* good = host.addPointText(0, 0, "1234567");
    Art* bad = host.addPointText(0, 50, c.text);
    Art* after = host.addPointText(0, 90, "1234567");
    const size_t before = host.layer()->children.size();
    EXPECT_EQ(Run({good, bad, after}), c.error);
    EXPECT_TRUE(good->disposed);
    EXPECT_FALSE(bad->disposed);
    EXPECT_FALSE(after->disposed);
    EXPECT_EQ(host.layer()->children.size(), before) << "only the good frame was swapped";
    EXPECT_EQ(host.layer()->children[1], bad) << "no group above the refused frame";
  }
  // 254 characters are read; only the first 20 symbol characters count.
  Art* group = Convert(std::string(254, '1'));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(Read(group, 1).size(), 67u);
}

// Every host call of a frame's conversion can fail: the code comes back as
// it was, the frame keeps its place under whatever of its group was drawn.
// Failed tag reads count as absent tags.
TEST_F(ZipJob, AHostFailureAnywhereStopsTheJobWithItsCode) {
  const ASErr injected = AS_HOST_CODE('F', 'A', 'I', 'L');
  parms.bBeara = 1;
  parms.Beara = -1;  // with the crop marks: both decorations drawn
  Art* probe = host.addPointText(0, 0, "1060032");
  const size_t start = host.log().size();
  ASSERT_EQ(Run({probe}), kNoErr);
  const std::vector<std::string> calls(host.log().begin() + start, host.log().end());

  for (size_t n = 1; n <= calls.size(); ++n) {
    const std::string& call = calls[n - 1];
    Art* failing = host.addPointText(0, 0, "1060032");
    host.failCall(static_cast<int>(n), injected);
    const ASErr error = Run({failing});
    auto& layer = host.layer()->children;
    if (call == "GetTag") {
      EXPECT_EQ(error, kNoErr) << n << " " << call;
      continue;
    }
    ASSERT_EQ(error, injected) << n << " " << call;
    EXPECT_FALSE(failing->disposed) << n << " " << call;
    const size_t at = std::find(layer.begin(), layer.end(), failing) - layer.begin();
    const bool groupMade = std::count(calls.begin(), calls.begin() + n - 1, "NewArt") > 0;
    EXPECT_EQ(at > 0 && layer[at - 1]->type == kGroupArt, groupMade) << n << " " << call;
    if (groupMade) layer.erase(layer.begin() + static_cast<long>(at) - 1);
  }
}

}  // namespace
