// The JAN job through the shared job frame, on an in-memory stand-in for the
// host's art, path and tag suites. The text engine is stood in for by the
// text functions of FakeText.cpp: they read and write the stand-in's text
// records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "AutoEdit.h"
#include "ErrorCodes.h"
#include "FakeHost.h"
#include "JobFixture.h"
#include "JanParms.h"
#include "PluginValues.h"
#include "SuiteGlobals.h"

using fakehost::A;
using fakehost::Art;
using fakehost::H;

const TPluginValues gPluginValues = {"Quennet_JAN_CS3", "JAN", "", "", kFilterSuiteTable, nullptr};

namespace {

using fakehost::kMM;

class JanJob : public fakehost::JobFixture<TFilterParms> {
 protected:
  // Every bar here is 22.86 mm tall, which is 64.8 points; this is the h of the tests below.
  JanJob() { parms.Takasa = 22.86f; }
};

// The path at the back is added first and the one in front last, and layer index 0 is the front.
// The group must take the frame's middle place, leaving the paths above and below where they were.
TEST_F(JanJob, DefaultRunReplacesTheFrameWithATaggedGroupAboveIt) {
  Art* below = host.addPath();
  Art* frame = host.addPointText(100, 500, "4901234567894");
  Art* above = host.addPath();
  ASSERT_EQ(Run({frame}), kNoErr);

  EXPECT_TRUE(frame->disposed);
  ASSERT_EQ(host.layer()->children.size(), 3u);
  EXPECT_EQ(host.layer()->children[0], above);
  EXPECT_EQ(host.layer()->children[2], below);
  Art* group = GroupAt(1);

  // 30 bars, the digit line, 8 crop marks, the information line; each new
  // part behind the ones before it.
  ASSERT_EQ(group->children.size(), 40u);
  EXPECT_EQ(group->children[30]->type, kTextFrameArt);
  // The digit line ends with the check digit 4, which follows from the twelve kept digits. The odd
  // places 4+0+2+4+6+8 give 24, the even places 9+1+3+5+7+9 give 34 × 3 = 102, the total is 126,
  // and 130 - 126 = 4.
  EXPECT_EQ(group->children[30]->text,
            "4\xA2"
            "901234\xA6"
            "567894\r");
  EXPECT_EQ(group->children[39]->text, "MAG100% BWR0\x83\xCA(1/1000mm)");

  // TB_INPUT keeps only the first twelve of the thirteen digits typed. Tags this job leaves unused
  // are still present, with empty values.
  const std::vector<std::pair<std::string, std::string>> tags = {
      {"TB_KIND", "JAN"},
      {"TB_X", "0.0000"},
      {"TB_Y", "0.0000"},
      {"TB_HOSEI", "0.0000"},
      {"TB_KAKUDAI", "100.0000"},
      {"TB_TAKASA", "22.8600"},
      {"TB_BEARA_FLG", "0"},
      {"TB_BEARA", "0.0000"},
      {"TB_TONBO_FLG", "1"},
      {"TB_OCR_FLG", "1"},
      {"TB_INFO_FLG", "1"},
      {"TB_NARROW", ""},
      {"TB_BOLD", ""},
      {"TB_RF_FLG", ""},
      {"TB_MODULE", ""},
      {"TB_CD", ""},
      {"TB_CODE", ""},
      {"TB_INPUT", "490123456789"},
  };
  EXPECT_EQ(group->tags, tags);

  // Every path, bar or crop mark alike, is a closed four-point fill in gray 1.0 with no stroke.
  // Each carries an empty TB_MEMO and no TB_OBJ; a text that carries TB_OBJ is skipped, as
  // SkipsOtherArtAndItsOwnTexts shows.
  for (const Art* p : Paths(group)) {
    EXPECT_EQ(p->segments.size(), 4u);
    EXPECT_TRUE(p->closed);
    EXPECT_TRUE(p->style.fillPaint);
    EXPECT_EQ(p->style.fill.color.kind, kGrayColor);
    EXPECT_EQ(p->style.fill.color.c.g.gray, 1.0f);
    EXPECT_FALSE(p->style.strokePaint);
    ASSERT_NE(p->tag("TB_MEMO"), nullptr);
    EXPECT_EQ(*p->tag("TB_MEMO"), "");
    EXPECT_EQ(p->tag("TB_OBJ"), nullptr);
  }
}

TEST_F(JanJob, GuardBarsAreLongerOnlyWithTheDigitLine) {
  const double h = 22.86f * kMM;
  for (unsigned char ocr : {1, 0}) {
    parms.bOcr = ocr;
    Art* frame = host.addPointText(0, 0, "123456789012");
    ASSERT_EQ(Run({frame}), kNoErr);
    std::vector<Art*> bars = Paths(GroupAt(0));
    // Only the first 30 paths are bars.
    bars.resize(30);
    int longer = 0;
    for (size_t i = 0; i < bars.size(); ++i) {
      const double height = Top(bars[i]) - Bottom(bars[i]);
      // With the digit line on, the six guard bars at 0–1, 14–15 and 28–29 are 4.677 points taller
      // than the 64.8-point bars. Without the digit line, every bar has the plain height.
      if (std::fabs(height - (h + 4.677165405)) < 1e-3) {
        ++longer;
        EXPECT_TRUE(i == 0 || i == 1 || i == 14 || i == 15 || i == 28 || i == 29) << i;
      } else {
        EXPECT_NEAR(height, h, 1e-3) << i;
      }
    }
    EXPECT_EQ(longer, ocr ? 6 : 0);
  }
}

TEST_F(JanJob, HoseiNarrowsTheBarsAndNothingElse) {
  Art* plain = host.addPointText(0, 0, "123456789012");
  ASSERT_EQ(Run({plain}), kNoErr);
  const std::vector<Art*> wide = Paths(GroupAt(0));
  parms.Hosei = 20;
  Art* reduced = host.addPointText(0, 0, "123456789012");
  ASSERT_EQ(Run({reduced}), kNoErr);
  const std::vector<Art*> narrow = Paths(GroupAt(0));
  ASSERT_EQ(wide.size(), 38u);
  ASSERT_EQ(narrow.size(), 38u);
  for (size_t i = 0; i < 30; ++i) {
    // Hosei 20 is a 20 µm reduction split over both edges. That is 0.01 mm, or 0.028346457 points,
    // off each side of each of the 30 bars.
    EXPECT_NEAR(Left(narrow[i]) - Left(wide[i]), 0.028346457, 1e-4) << i;
    EXPECT_NEAR(Right(wide[i]) - Right(narrow[i]), 0.028346457, 1e-4) << i;
  }
  for (size_t i = 30; i < 38; ++i) {  // crop marks
    EXPECT_FLOAT_EQ(Left(narrow[i]), Left(wide[i])) << i;
    EXPECT_FLOAT_EQ(Right(narrow[i]), Right(wide[i])) << i;
  }
  EXPECT_EQ(*GroupAt(0)->tag("TB_HOSEI"), "20.0000");
}

TEST_F(JanJob, CropMarksStartAtTheAnchorPlusTheOffsets) {
  parms.BX = 5;
  parms.BY = -3;
  Art* frame = host.addPointText(100, 500, "123456789012");
  ASSERT_EQ(Run({frame}), kNoErr);
  const std::vector<Art*> paths = Paths(GroupAt(0));
  ASSERT_EQ(paths.size(), 38u);
  // The first two crop marks are the top-left pair. The vertical one's top is at 500 - 3 and the
  // horizontal one's left edge at 100 + 5.
  const Art* topLeftVertical = paths[30];
  const Art* topLeftHorizontal = paths[31];
  EXPECT_NEAR(Top(topLeftVertical), 497, 1e-3);
  EXPECT_NEAR(Left(topLeftHorizontal), 105, 1e-3);
  for (size_t i = 30; i < 38; ++i) {
    const double w = Right(paths[i]) - Left(paths[i]), hgt = Top(paths[i]) - Bottom(paths[i]);
    EXPECT_NEAR(std::min(w, hgt), 0.3, 1e-4) << i;
    EXPECT_NEAR(std::max(w, hgt), 14, 1e-4) << i;
  }
  // The first bar starts after the mark, s and the left quiet zone.
  EXPECT_NEAR(Left(paths[0]), 105 + 14 + 1 + 10.289763891, 1e-3);
}

TEST_F(JanJob, RightJustifiedTextEndsTheQuietZoneAtTheAnchor) {
  parms.bTonbo = 0;
  parms.BX = 2;
  Art* frame = host.addPointText(500, 300, "123456789012", kJustifyRight);
  ASSERT_EQ(Run({frame}), kNoErr);
  const std::vector<Art*> bars = Paths(GroupAt(0));
  ASSERT_EQ(bars.size(), 30u);
  // Without crop marks, the 6.548-point right quiet zone ends at the anchor, so the last bar ends
  // at 500 - 6.548 + 2 = 495.452. BY is 0, so the tops stay on the anchor.
  EXPECT_NEAR(Right(bars[29]), 500 - 6.548031567 + 2, 1e-3);
  EXPECT_NEAR(Top(bars[0]), 300, 1e-4);
}

TEST_F(JanJob, BearerPiecesAreRoundedForANegativeWidth) {
  parms.bTonbo = 0;
  parms.bBeara = 1;
  // The four bearer pieces are paths 30–33. A positive width gives plain rectangles. A negative
  // width gives eight segments, the first marked as a corner, with a radius of half the 2 mm
  // thickness.
  for (float beara : {2.0f, -2.0f}) {
    parms.Beara = beara;
    Art* frame = host.addPointText(100, 500, "123456789012");
    ASSERT_EQ(Run({frame}), kNoErr);
    const std::vector<Art*> paths = Paths(GroupAt(0));
    ASSERT_EQ(paths.size(), 34u) << beara;
    for (size_t i = 30; i < 34; ++i) {
      const Art* p = paths[i];
      ASSERT_EQ(p->segments.size(), beara < 0 ? 8u : 4u) << beara;
      EXPECT_EQ(p->segments[0].corner, beara < 0);
    }
    // The top piece: 2 mm thick, its outer edge on the anchor.
    const Art* top = paths[30];
    if (beara < 0) {
      EXPECT_NEAR(top->segments[1].p.v, 500, 1e-3);  // (L + r, T)
      EXPECT_NEAR(top->segments[1].p.h - top->segments[0].p.h, 2 * kMM / 2, 1e-3);
      EXPECT_NEAR(top->segments[1].p.v - top->segments[5].p.v, 2 * kMM, 1e-3);
      EXPECT_NEAR(top->segments[0].p.h, 100, 1e-3);
    } else {
      EXPECT_NEAR(Top(top), 500, 1e-3);
      EXPECT_NEAR(Top(top) - Bottom(top), 2 * kMM, 1e-3);
      EXPECT_NEAR(Left(top), 100, 1e-3);
    }
    EXPECT_EQ(*GroupAt(0)->tag("TB_BEARA"), beara < 0 ? "-2.0000" : "2.0000");
  }
}

TEST_F(JanJob, BearerFlagWithWidthZeroDrawsNoFrame) {
  parms.bTonbo = 0;
  parms.bBeara = 1;
  Art* frame = host.addPointText(100, 500, "123456789012");
  ASSERT_EQ(Run({frame}), kNoErr);
  const std::vector<Art*> bars = Paths(GroupAt(0));
  EXPECT_EQ(bars.size(), 30u);
  // A checked bearer of width 0 draws no piece and does not move the bars. The first bar starts at
  // the anchor plus only the 10.29-point left quiet zone.
  EXPECT_NEAR(Left(bars[0]), 100 + 10.289763891, 1e-3);
}

TEST_F(JanJob, MemoOfEachFrameOnItsOwnPartsOnly) {
  Art* first = host.addPointText(0, 0, "123456789012");
  first->tags.emplace_back("TB_MEMO", "memo \x83\x81\x83\x82");
  Art* second = host.addPointText(0, 100, "123456789012");
  // Only the first frame carries a memo, and the second frame's group is GroupAt(0). The group
  // itself never gets TB_MEMO, and the block's memo is empty again after the run, so one frame's
  // memo does not pass to the next.
  ASSERT_EQ(Run({first, second}), kNoErr);
  // The second frame was in front: its group is first in the layer.
  for (int g = 0; g < 2; ++g) {
    const std::string expected = g == 0 ? "" : "memo \x83\x81\x83\x82";
    for (const Art* part : GroupAt(g)->children) EXPECT_EQ(*part->tag("TB_MEMO"), expected) << g;
    EXPECT_EQ(GroupAt(g)->tag("TB_MEMO"), nullptr);
  }
  EXPECT_EQ(parms.memo[0], '\0');
}

TEST_F(JanJob, ActionTagIsCopiedOnlyWhenTheFrameCarriesIt) {
  Art* tagged = host.addPointText(0, 0, "123456789012");
  tagged->tags.emplace_back("TB_ACTION", "ACTION");
  ASSERT_EQ(Run({tagged}), kNoErr);
  // The action tag lands last in the group's tag list. The untagged frame's group, now in front at
  // GroupAt(0), has none.
  EXPECT_EQ(GroupAt(0)->tags.back(),
            std::make_pair(std::string("TB_ACTION"), std::string("ACTION")));
  Art* plain = host.addPointText(0, 0, "123456789012");
  ASSERT_EQ(Run({plain}), kNoErr);
  EXPECT_EQ(GroupAt(0)->tag("TB_ACTION"), nullptr);
}

TEST_F(JanJob, SkipsOtherArtAndItsOwnTexts) {
  Art* path = host.addPath();
  Art* digits = host.addPointText(0, 0, "123456789012");
  digits->tags.emplace_back("TB_OBJ", "");
  // The path is not a text frame and the digit text carries TB_OBJ, so neither is converted and
  // the layer still holds both. An empty selection is no error either.
  ASSERT_EQ(Run({path, digits}), kNoErr);
  EXPECT_FALSE(digits->disposed);
  EXPECT_EQ(host.layer()->children.size(), 2u);
  EXPECT_EQ(Run({}), kNoErr);
}

TEST_F(JanJob, StringAndCharacterErrorsStopAndKeepEarlierFrames) {
  struct Case {
    const char* text;
    ASErr error;
  };
  // Eleven digits is a length error, while eleven digits with a CR is a character error, as are
  // letters.
  const Case cases[] = {{"12345678901", kBadLengthErr},
                        {"12345678901\r", kBadCharErr},
                        {"1234567890AB", kBadCharErr}};
  for (const Case& c : cases) {
    Art* good = host.addPointText(0, 0, "123456789012");
    Art* bad = host.addPointText(0, 50, c.text);
    Art* after = host.addPointText(0, 90, "123456789012");
    const size_t before = host.layer()->children.size();
    EXPECT_EQ(Run({good, bad, after}), c.error) << c.text;
    EXPECT_TRUE(good->disposed) << c.text;
    EXPECT_FALSE(bad->disposed) << c.text;
    EXPECT_FALSE(after->disposed) << c.text;
    // In each case the good frame's group takes its place and the bad frame and the one after it
    // are untouched, so the count stays the same.
    EXPECT_EQ(host.layer()->children.size(), before) << c.text;  // the good one swapped
  }
}

// Every host call of a frame's conversion can fail: the code comes back as
// it was, frames converted before stay converted, a frame that fails keeps its
// place, under whatever of its group was drawn, and the memo it brought stays
// in the block. Failed tag reads count as absent tags and are never reported.
TEST_F(JanJob, AHostFailureAnywhereStopsTheJobWithItsCode) {
  const ASErr injected = AS_HOST_CODE('F', 'A', 'I', 'L');
  Art* probe = host.addPointText(0, 0, "123456789012");
  probe->tags.emplace_back("TB_MEMO", "kept");
  const size_t start = host.log().size();
  ASSERT_EQ(Run({probe}), kNoErr);
  // The probe run records every host call of one whole conversion that carries a memo. The loop
  // then fails each of those calls in turn.
  const std::vector<std::string> calls(host.log().begin() + start, host.log().end());
  ASSERT_GT(calls.size(), 300u);

  for (size_t n = 1; n <= calls.size(); ++n) {
    const std::string& call = calls[n - 1];
    Art* done = host.addPointText(0, 0, "123456789012");
    Art* failing = host.addPointText(0, 0, "123456789012");
    failing->tags.emplace_back("TB_MEMO", "kept");
    ASSERT_EQ(Run({done}), kNoErr);
    // done is converted before the failure is armed, so the n-th call counted here is meant to be
    // the n-th call of failing's run, matching calls[n - 1].
    host.failCall(static_cast<int>(n), injected);
    const ASErr error = Run({failing});
    EXPECT_TRUE(done->disposed);
    if (call == "GetTag") {
      EXPECT_EQ(error, kNoErr) << n << " " << call;
      continue;
    }
    ASSERT_EQ(error, injected) << n << " " << call;
    EXPECT_FALSE(failing->disposed) << n << " " << call;
    auto& layer = host.layer()->children;
    const size_t at = std::find(layer.begin(), layer.end(), failing) - layer.begin();
    // A group exists only if a NewArt call succeeded before the failing call. The group then sits
    // just above the frame, undisposed, with no more than the 40 parts of a full run.
    const bool groupMade = std::count(calls.begin(), calls.begin() + n - 1, "NewArt") > 0;
    EXPECT_EQ(at > 0 && layer[at - 1]->type == kGroupArt && !layer[at - 1]->disposed &&
                  layer[at - 1]->children.size() <= 40,
              groupMade)
        << n << " " << call;
    // The memo is in the block only once two tag reads have succeeded, so a failure before the
    // second GetTag leaves the memo empty.
    const bool memoTaken = std::count(calls.begin(), calls.begin() + n - 1, "GetTag") >= 2;
    EXPECT_STREQ(parms.memo, memoTaken ? "kept" : "") << n << " " << call;
    // A stopped run leaves the memo in the block, and the next round expects it empty unless its
    // own reads took it.
    std::memset(parms.memo, 0, sizeof parms.memo);
    // Clear the half-made group out of the way of the next round.
    if (groupMade) layer.erase(layer.begin() + static_cast<long>(at) - 1);
  }
}

}  // namespace
