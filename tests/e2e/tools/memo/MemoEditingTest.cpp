// The memo palette's text item over real barcodes made by the JAN filter:
// what it shows for a selection, and what typing into it stores.
#include <gtest/gtest.h>

#include <functional>

#include "MemoFixture.h"

namespace memotest {
namespace {

using MemoEditing = MemoFixture;

TEST_F(MemoEditing, ShowsTheMemoTheSelectedObjectsShare) {
  Art& plain = path();
  // Groups and compound paths are left out of the comparison, so selected alone they give an empty
  // item, not the message.
  Art& emptyGroup = doc->newArt(ArtKind::Group, kPlaceAboveAll, nullptr);
  Art& emptyCompound = doc->newArt(ArtKind::CompoundPath, kPlaceAboveAll, nullptr);
  // The tags on longerFirst and longerAfter are set in opposite orders. The item shows "old" when
  // TB_MEMO_OLD was set before TB_MEMO, and "new" when TB_MEMO came before TB_MEMOX. So the item
  // follows the order the tags were set, not an exact match on the name.
  Art& longerFirst = path();
  longerFirst.setTag("TB_MEMO_OLD", "old");
  longerFirst.setTag("TB_MEMO", "new");
  Art& longerAfter = path();
  longerAfter.setTag("TB_MEMO", "new");
  longerAfter.setTag("TB_MEMOX", "x");
  Art& twoLines = path();
  twoLines.setTag("TB_MEMO", "A\vB");

  // One path without a memo among tagged parts is enough to bring up the message.
  std::vector<Art*> partsAndPlain = partsOf(barcodeA);
  partsAndPlain.push_back(&plain);
  struct Case {
    const char* name;
    std::vector<Art*> selection;
    std::string shown;
  } cases[] = {
      {"a barcode group with its parts", {barcodeA}, "memo A"},
      {"the parts alone", partsOf(barcodeA), "memo A"},
      {"two barcodes with different memos", {barcodeA, barcodeB}, kDifferent},
      {"parts with a memo and a path without one", partsAndPlain, kDifferent},
      {"only groups and compound paths", {&emptyGroup, &emptyCompound}, ""},
      {"nothing", {}, ""},
      {"a longer tag name coming first", {&longerFirst}, "old"},
      {"a longer tag name coming after", {&longerAfter}, "new"},
      {"a memo of two lines", {&twoLines}, "A\rB"},
  };
  for (const Case& c : cases) {
    // From another selection each time, so every case is a change.
    select({barcodeB});
    ASSERT_EQ(shown(), "memo B");
    select(c.selection);
    // A memo stored with a vertical tab is shown with a carriage return.
    EXPECT_EQ(shown(), c.shown) << c.name;
  }
}

TEST_F(MemoEditing, TwoTypedLinesAreStoredWithVTAndShownAgainAsLines) {
  Art* paths[] = {&path(), &path(), &path()};
  select({paths[0], paths[1], paths[2]});
  // The carriage return typed into the item is stored as a vertical tab on every selected path.
  type("A\rB");
  for (Art* p : paths) EXPECT_EQ(tag(p, "TB_MEMO"), "A\vB");
  EXPECT_EQ(shown(), "A\rB") << "the palette hears of its own change";
  // Selecting elsewhere and back rebuilds the item from the stored tags, not from what was typed.
  select({barcodeA});
  select({paths[0], paths[1], paths[2]});
  EXPECT_EQ(shown(), "A\rB");
}

TEST_F(MemoEditing, GroupsAndCompoundPathsArePassedOverWhenTyping) {
  Art& group = doc->newArt(ArtKind::Group, kPlaceAboveAll, nullptr);
  Art& compound = doc->newArt(ArtKind::CompoundPath, kPlaceAboveAll, nullptr);
  Art& frame = text(300, 200, "490123456789");
  select({&group, &compound, &frame});
  type("typed on the text");
  EXPECT_EQ(tag(&frame, "TB_MEMO"), "typed on the text");
  EXPECT_EQ(tag(&group, "TB_MEMO"), "<none>");
  EXPECT_EQ(tag(&compound, "TB_MEMO"), "<none>");

  // The filter carries the typed memo onto every part of the barcode.
  select({&frame});
  ASSERT_EQ(run("Quennet_JAN_CS3", "ok"), 0);
  Art* made = nullptr;
  // The filter's new barcode is the group with TB_KIND that is neither fixture barcode.
  for (Art* g : groups())
    if (g != barcodeA && g != barcodeB && g->findTag("TB_KIND")) made = g;
  ASSERT_NE(made, nullptr);
  for (Art* part : partsOf(made)) EXPECT_EQ(tag(part, "TB_MEMO"), "typed on the text");
}

// The item gives at most 255 bytes. 253 "a" plus the two-byte character is exactly 255 and is kept
// whole. 254 "a" plus it is 256, and cutting at 255 would leave a lone lead byte, so only the 254
// "a" are stored.
TEST_F(MemoEditing, TypingStoresTheTextOnEveryPartAndNoHalfCharacter) {
  const std::string me = "\x83\x81";  // メ
  struct Case {
    const char* name;
    std::string typed, stored;
  } cases[] = {
      {"ascii", "new memo", "new memo"},
      {"two-byte characters", me + me, me + me},
      {"255 bytes ending on a whole character", std::string(253, 'a') + me,
       std::string(253, 'a') + me},
      // The item gives 255 bytes: the lead byte of メ alone must not be kept.
      {"cut inside the last character", std::string(254, 'a') + me, std::string(254, 'a')},
      {"longer still", std::string(300, 'a'), std::string(255, 'a')},
      {"a half-width kana before a line break", "\xB1\rB", "\xB1\vB"},
      {"empty", "", ""},
  };
  // Each case types over the last; the group itself must stay without a memo, and barcodeB, not
  // selected, keeps "memo B".
  select({barcodeA});
  for (const Case& c : cases) {
    type(c.typed);
    for (Art* part : partsOf(barcodeA)) ASSERT_EQ(tag(part, "TB_MEMO"), c.stored) << c.name;
    EXPECT_EQ(tag(barcodeA, "TB_MEMO"), "<none>") << c.name;
    EXPECT_EQ(tag(barcodeB->first, "TB_MEMO"), "memo B") << c.name << ": not selected";
  }
}

TEST_F(MemoEditing, AFailingTagCallEndsTheWalkAndKeepsWhatWasStored) {
  select({barcodeA});
  // The third Tag Suite call fails on the third part. Parts 0 and 1 already hold "new", and no
  // part after them is touched, so the parts now differ and the item shows the message.
  host->faults().failNth(3, kHostInjectedErr, "AI Tag Suite");
  type("new");
  ASSERT_TRUE(host->faults().failureFired());
  std::vector<Art*> parts = partsOf(barcodeA);
  EXPECT_EQ(tag(parts[0], "TB_MEMO"), "new");
  EXPECT_EQ(tag(parts[1], "TB_MEMO"), "new");
  for (size_t i = 2; i < parts.size(); ++i) EXPECT_EQ(tag(parts[i], "TB_MEMO"), "memo A") << i;
  EXPECT_EQ(shown(), kDifferent);
  EXPECT_TRUE(testsupport::entries(*host, "dialog", "Error Dialog").empty())
      << "the palette reports nothing";
}

TEST_F(MemoEditing, AFailingRefreshLeavesTheItemEmpty) {
  select({barcodeA});
  ASSERT_EQ(shown(), "memo A");
  // The first Matching Art Suite call after the selection change fails, and the item is cleared
  // rather than keeping "memo A".
  host->faults().failNth(1, kHostInjectedErr, "AI Matching Art Suite");
  select({barcodeB});
  EXPECT_TRUE(host->faults().failureFired());
  EXPECT_EQ(shown(), "");
}

}  // namespace
}  // namespace memotest
