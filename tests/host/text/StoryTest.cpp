// The story: UTF-16 text with CR paragraphs, per-character features and
// per-paragraph justification.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "text/Story.h"

namespace {

using host::text::CharFeatures;
using host::text::CharFeaturesPatch;
using host::text::Justification;
using host::text::Story;

// Every field this helper sets differs from the defaults, so a character with these features never
// merges with default text.
CharFeatures ocr(double size) {
  CharFeatures f;
  f.font = "OCRB-Circle";
  f.size = size;
  f.tracking = -98;
  return f;
}

std::vector<Justification> justifications(const Story& s) {
  std::vector<Justification> out;
  for (const auto& p : s.paragraphs()) out.push_back(p.justification);
  return out;
}

// Runs cover only characters, so an empty story has none, while the paragraph list always holds at
// least one, here [0,0).
TEST(Story, EmptyStoryHasOneEmptyParagraph) {
  Story s;
  ASSERT_EQ(s.paragraphs().size(), 1u);
  EXPECT_EQ(s.paragraphs()[0].begin, 0u);
  EXPECT_EQ(s.paragraphs()[0].end, 0u);
  EXPECT_TRUE(s.runs().empty());
}

TEST(Story, InsertGrowsTheTextAndGivesTheInsertedCharactersTheirFeatures) {
  Story s(u"AC");
  // "B" differs from both neighbours, so three runs result: [0,1), [1,2) and [2,3).
  s.insert(1, u"B", ocr(10.5));
  EXPECT_EQ(s.text(), u"ABC");
  EXPECT_EQ(s.featuresAt(0), CharFeatures{});
  EXPECT_EQ(s.featuresAt(1), ocr(10.5));
  EXPECT_EQ(s.featuresAt(2), CharFeatures{});
  ASSERT_EQ(s.runs().size(), 3u);
  EXPECT_EQ(s.runs()[1].begin, 1u);
  EXPECT_EQ(s.runs()[1].end, 2u);
  // Beyond the end: appended.
  s.insert(99, u"D", ocr(10.5));
  EXPECT_EQ(s.text(), u"ABCD");
}

TEST(Story, RunsMergeNeighboursWithEqualFeatures) {
  Story s(u"abcdef");
  CharFeaturesPatch big;
  big.size = 20;
  // The patch touches only size, so the other fields keep their defaults; runs[2] shows the
  // default size is 12.
  s.setFeatures(2, 4, big);
  auto runs = s.runs();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].end, 2u);
  EXPECT_EQ(runs[1].begin, 2u);
  EXPECT_EQ(runs[1].end, 4u);
  EXPECT_EQ(runs[1].features.size, 20);
  EXPECT_EQ(runs[2].features.size, 12);
}

// Stories with the same features share one copy of them: an edit of one
// story's features must leave every other story as it was, and features that
// differ only in their bits (a leading of -0 against 0) stay apart.
TEST(Story, StoriesWithTheSameFeaturesStayApartThroughEdits) {
  Story a(u"1234", ocr(10.5));
  Story b(u"5678", ocr(10.5));
  CharFeaturesPatch big;
  big.size = 20;
  a.setFeatures(0, 4, big);
  // setPendingFeatures affects only a: featuresAt(4) is the end of a four-unit story, which reads
  // a's pending features, while b keeps its own.
  a.setPendingFeatures(big);
  EXPECT_EQ(a.featuresAt(0).size, 20);
  EXPECT_EQ(a.featuresAt(4).size, 20);
  EXPECT_EQ(b.featuresAt(0), ocr(10.5));
  EXPECT_EQ(b.featuresAt(4), ocr(10.5));

  // -0.0 == 0.0 compares equal, so only a comparison of bits keeps them apart; in the order 0, -0,
  // 0 each story is built right after one with the other sign.
  for (double leading : {0.0, -0.0, 0.0}) {
    CharFeatures f = ocr(10.5);
    f.leading = leading;
    Story s(u"9", f);
    EXPECT_EQ(std::signbit(*s.featuresAt(0).leading), std::signbit(leading));
    // Index 1 is the end of a one-unit story, its pending features, which also come from f.
    EXPECT_EQ(std::signbit(*s.featuresAt(1).leading), std::signbit(leading));
  }
}

TEST(Story, InsertingABreakSplitsTheParagraphAndBothKeepItsJustification) {
  Story s(u"ab\rcd", {}, Justification::Left);
  // An empty range at 3 touches only the paragraph holding position 3, so just [3,5) becomes
  // Center.
  s.setJustification(3, 3, Justification::Center);  // second paragraph only
  // "cd" is split at 4: "cx" becomes [3,5) and "yd" becomes [6,8), and both halves copy Center
  // from the paragraph that was split.
  s.insert(4, u"x\ry", CharFeatures{});             // inside "cd"
  EXPECT_EQ(s.text(), u"ab\rcx\ryd");
  auto paras = s.paragraphs();
  ASSERT_EQ(paras.size(), 3u);
  EXPECT_EQ(paras[1].begin, 3u);
  EXPECT_EQ(paras[1].end, 5u);
  EXPECT_EQ(paras[2].begin, 6u);
  EXPECT_EQ(paras[2].end, 8u);
  EXPECT_EQ(justifications(s),
            (std::vector{Justification::Left, Justification::Center, Justification::Center}));
}

TEST(Story, ErasingABreakMergesParagraphsUnderTheFirstOnesJustification) {
  // Paragraphs are [0,2), [3,5) and [6,8); with the two calls below they read Right, Center and
  // Left.
  Story s(u"ab\rcd\ref");
  s.setJustification(0, 0, Justification::Right);
  s.setJustification(3, 5, Justification::Center);
  // Removing the first break merges the first two paragraphs, and the merged one keeps the first's
  // Right.
  s.erase(1, 4);  // "b\rc"
  EXPECT_EQ(s.text(), u"ad\ref");
  EXPECT_EQ(justifications(s), (std::vector{Justification::Right, Justification::Left}));
  // An end past the text is clamped, so all text and the second break go, leaving one empty
  // paragraph that still holds Right.
  s.erase(0, 100);
  EXPECT_EQ(s.text(), u"");
  EXPECT_EQ(justifications(s), (std::vector{Justification::Right}));
}

// A range [b,e) touches the paragraphs holding positions b through e-1, and an empty range touches
// the one at b; for {0,3}, position 2 is the CR closing paragraph 0, so the second paragraph keeps
// Left.
TEST(Story, JustificationReachesEveryParagraphTheRangeTouches) {
  const struct {
    size_t begin, end;
    std::vector<Justification> expected;
  } cases[] = {
      // text "ab\rcd\r": paragraphs [0,2) [3,5) [6,6)
      {0, 0, {Justification::Right, Justification::Left, Justification::Left}},
      {0, 3, {Justification::Right, Justification::Left, Justification::Left}},  // ends after CR
      {0, 4, {Justification::Right, Justification::Right, Justification::Left}},
      {5, 6, {Justification::Left, Justification::Right, Justification::Left}},
      {6, 6, {Justification::Left, Justification::Left, Justification::Right}},  // empty last
      {0, 6, {Justification::Right, Justification::Right, Justification::Left}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.begin << ", " << c.end << ")");
    Story s(u"ab\rcd\r");
    s.setJustification(c.begin, c.end, Justification::Right);
    EXPECT_EQ(justifications(s), c.expected);
  }
}

TEST(Story, FeaturesSetOnTheEmptyEndAreWhatTextAppendedThereTakes) {
  Story s;
  CharFeaturesPatch p;
  p.font = "OCRB-Circle";
  p.size = 10.5;
  p.tracking = -98;
  // An empty range at the end sets only the pending features, read back at featuresAt(size()).
  s.setFeatures(0, 0, p);
  EXPECT_EQ(s.featuresAt(s.size()), ocr(10.5));
  // Features set on the last characters carry on to what follows them.
  Story t(u"12");
  // This range reaches the end, so it also sets the pending features at index 2; the range at 525
  // stops at 1 and leaves them at the default.
  t.setFeatures(1, 2, p);
  EXPECT_EQ(t.featuresAt(2), ocr(10.5));
  EXPECT_EQ(t.featuresAt(0), CharFeatures{});
  // ... but not when the range stops short of the end.
  Story u(u"12");
  u.setFeatures(0, 1, p);
  EXPECT_EQ(u.featuresAt(2), CharFeatures{});
}

TEST(Story, LeadingPatchesTurnAutomaticLeadingOnAndOff) {
  CharFeatures f;
  f.size = 10;
  CharFeaturesPatch fixed;
  fixed.leading = 22.677166;
  // A fixed leading sets leading; turning auto on clears it; turning auto off with no leading in
  // the patch fixes the automatic value, which for size 10 is expected to be 12.
  fixed.applyTo(f);
  EXPECT_EQ(f.leading, 22.677166);
  CharFeaturesPatch autoOn;
  autoOn.autoLeading = true;
  autoOn.applyTo(f);
  EXPECT_FALSE(f.leading.has_value());
  CharFeaturesPatch autoOff;
  autoOff.autoLeading = false;
  autoOff.applyTo(f);
  EXPECT_EQ(f.leading, 12.0);  // the automatic value at that moment

  // Later settings win when patches are merged, whichever comes first.
  CharFeaturesPatch merged = autoOn;
  // merge lets the patch merged in last decide leading, whether it brings a fixed value or auto.
  merged.merge(fixed);
  CharFeatures g;
  merged.applyTo(g);
  EXPECT_EQ(g.leading, 22.677166);
  merged = fixed;
  merged.merge(autoOn);
  // g still holds the fixed leading from the apply above, so this second apply has to clear it to
  // pass.
  merged.applyTo(g);
  EXPECT_FALSE(g.leading.has_value());
}

// Features are kept by stretches; whatever is inserted, erased or restyled
// where, each character must read as a story with one entry per character
// would have it, and equal neighbours must read as one run.
TEST(Story, FeaturesFollowEveryCharacterThroughRandomEdits) {
  // A fixed seed makes every run repeatable; want holds one entry per character, and pending holds
  // what featuresAt(size()) should read.
  std::mt19937 rng(3);
  const CharFeatures kinds[] = {CharFeatures{}, ocr(10.5), ocr(7.5)};
  for (int run = 0; run < 200; ++run) {
    Story s;
    std::vector<CharFeatures> want;
    CharFeatures pending;
    for (int step = 0; step < 25; ++step) {
      // pos can be one or two places past the end, so the clamping in erase, setFeatures and
      // insert is exercised too.
      size_t pos = rng() % (want.size() + 2);  // now and then beyond the end
      switch (rng() % 4) {
        case 0: {
          size_t end = pos + rng() % 4;
          s.erase(pos, end);
          // The story clamps an erase that starts past the end to nothing; the model does so by
          // skipping it.
          if (pos < want.size())
            want.erase(want.begin() + pos, want.begin() + std::min(end, want.size()));
          break;
        }
        case 1: {
          CharFeaturesPatch patch;
          patch.size = 5.0 + rng() % 3;
          size_t end = std::min(pos + rng() % 5, want.size() + 1);
          s.setFeatures(pos, end, patch);
          for (size_t i = pos; i < std::min(end, want.size()); ++i) patch.applyTo(want[i]);
          // When the range reaches the end, and also when it lies wholly past it (pos = size+1
          // gives min(end, size) == size), the patch also reaches the pending features.
          if (std::min(end, want.size()) == want.size()) patch.applyTo(pending);
          break;
        }
        default: {
          const CharFeatures& f = kinds[rng() % std::size(kinds)];
          std::u16string text(1 + rng() % 3, u'x');
          // Insertion leaves the pending features as they were, whatever f is, so pending is not
          // touched here.
          s.insert(pos, text, f);
          pos = std::min(pos, want.size());
          want.insert(want.begin() + pos, text.size(), f);
        }
      }
      ASSERT_EQ(s.size(), want.size());
      for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(s.featuresAt(i), want[i]) << step;
      }
      EXPECT_EQ(s.featuresAt(want.size()), pending);
      size_t covered = 0;
      auto runs = s.runs();
      // Runs must tile [0, size) from 0 with no gaps and no empty runs, and no two neighbours may
      // hold equal features.
      for (size_t k = 0; k < runs.size(); ++k) {
        ASSERT_EQ(runs[k].begin, covered);
        ASSERT_LT(runs[k].begin, runs[k].end);
        if (k) {
          ASSERT_NE(runs[k].features, runs[k - 1].features) << "unmerged neighbours";
        }
        covered = runs[k].end;
      }
      ASSERT_EQ(covered, want.size());
    }
  }
}

// Paragraph breaks come and go with edits anywhere: every paragraph must keep
// the justification a story with one entry per paragraph would give it, and
// the paragraph and run walks must agree with the lists.
TEST(Story, ParagraphsAndRunsFollowRandomEditsWithBreaks) {
  std::mt19937 rng(11);
  const CharFeatures kinds[] = {CharFeatures{}, ocr(10.5), ocr(7.5)};
  const Justification js[] = {Justification::Left, Justification::Right, Justification::Center,
                              Justification::FullLastLineFull};
  // The paragraph index of a position is the number of CRs before it, with pos clamped to the
  // text; for example, in "a\rb" position 2 is in paragraph 1.
  auto paragraphOf = [](const std::u16string& t, size_t pos) {
    return static_cast<size_t>(std::count(t.begin(), t.begin() + std::min(pos, t.size()), u'\r'));
  };
  for (int run = 0; run < 200; ++run) {
    Story s;
    std::u16string text;
    std::vector<CharFeatures> chars;
    std::vector<Justification> just{Justification::Left};
    for (int step = 0; step < 30; ++step) {
      size_t pos = rng() % (text.size() + 2);
      switch (rng() % 4) {
        case 0: {
          size_t end = std::min(pos + rng() % 5, text.size());
          s.erase(pos, end);
          // Each removed break merges the next paragraph into the one holding pos, so the entries
          // right after that paragraph go; erasing [1,2) of "a\rb" removes just[1].
          if (pos < end) {
            size_t first = paragraphOf(text, pos);
            size_t breaks = std::count(text.begin() + pos, text.begin() + end, u'\r');
            just.erase(just.begin() + first + 1, just.begin() + first + 1 + breaks);
            text.erase(pos, end - pos);
            chars.erase(chars.begin() + pos, chars.begin() + end);
          }
          break;
        }
        case 1: {
          size_t end = pos + rng() % 4;
          Justification j = js[rng() % std::size(js)];
          s.setJustification(pos, end, j);
          size_t first = paragraphOf(text, pos);
          // For a non-empty range the last position touched is end-1; an empty range touches only
          // the paragraph holding pos.
          size_t last = paragraphOf(text, end > pos ? end - 1 : pos);
          for (size_t p = first; p <= last && p < just.size(); ++p) just[p] = j;
          break;
        }
        default: {
          std::u16string piece;
          for (size_t n = 1 + rng() % 4; n > 0; --n) piece += rng() % 3 ? u'x' : u'\r';
          const CharFeatures& f = kinds[rng() % std::size(kinds)];
          s.insert(pos, piece, f);
          pos = std::min(pos, text.size());
          size_t para = paragraphOf(text, pos);
          // Each new break opens a paragraph right after the one being split, and each of them
          // copies its justification.
          just.insert(just.begin() + para + 1, std::count(piece.begin(), piece.end(), u'\r'),
                      just[para]);
          text.insert(pos, piece);
          chars.insert(chars.begin() + pos, piece.size(), f);
        }
      }
      ASSERT_EQ(s.text(), text);
      ASSERT_EQ(justifications(s), just) << step;
      ASSERT_EQ(s.paragraphCount(), just.size());
      std::vector<host::text::Paragraph> walked;
      s.forEachParagraph([&](const host::text::Paragraph& p) { walked.push_back(p); });
      auto listed = s.paragraphs();
      ASSERT_EQ(walked.size(), listed.size());
      size_t begin = 0;
      for (size_t k = 0; k < listed.size(); ++k) {
        EXPECT_EQ(walked[k].begin, listed[k].begin);
        EXPECT_EQ(walked[k].end, listed[k].end);
        EXPECT_EQ(walked[k].justification, listed[k].justification);
        ASSERT_EQ(listed[k].begin, begin);
        // Each paragraph starts just past the previous CR and ends at the next CR, or at the end
        // of the text.
        ASSERT_EQ(
            text.find(u'\r', begin) == std::u16string::npos ? text.size() : text.find(u'\r', begin),
            listed[k].end);
        begin = listed[k].end + 1;
      }
      // Any window of the text walks as the stretches of its characters.
      size_t from = rng() % (text.size() + 1), to = from + rng() % (text.size() + 2);
      size_t at = from;
      s.forEachRun(from, to, [&](size_t b, size_t e, const CharFeatures& f) {
        ASSERT_EQ(b, at);
        ASSERT_LT(b, e);
        for (size_t i = b; i < e; ++i) ASSERT_EQ(f, chars[i]) << i;
        if (e < std::min(to, text.size())) {
          ASSERT_NE(f, chars[e]) << "a stretch stopped short";
        }
        at = e;
      });
      // For an empty window no callback comes, so at stays at from; this is why the expected end
      // is the larger of from and min(to, size).
      EXPECT_EQ(at, std::max(from, std::min(to, text.size())));
    }
  }
}

}  // namespace
