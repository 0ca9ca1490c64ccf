// The document suites as a plug-in sees them: paint orders, listing order,
// selection, tags, bounds, dead handles and the no-document case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "AIArt.h"
#include "AIDocument.h"
#include "AIDocumentView.h"
#include "AILayer.h"
#include "AIMatchingArt.h"
#include "AIPath.h"
#include "AIPathStyle.h"
#include "AITag.h"
#include "AITextFrame.h"
#include "Documents.h"
#include "Host.h"
#include "NativeFormat.h"

namespace host {
namespace {

// Fixture giving each test a fresh Host with one open document and every document suite it calls.
// Members are built in declaration order, so `host` exists before `doc` is created from it. The
// suite pointers stay null until SetUp fills them. Tests that close the document leave `doc`
// referring to a closed document, so they must not touch it afterwards.
class DocumentSuites : public ::testing::Test {
 protected:
  // Each suite is acquired once for the whole test, so the registry already counts one holder per
  // suite before a test body runs. The reused-address test relies on this when it expects a count
  // of two.
  void SetUp() override {
    acquire(kAIArtSuite, kAIArtSuiteVersion, art);
    acquire(kAIPathSuite, kAIPathSuiteVersion, path);
    acquire(kAIPathStyleSuite, kAIPathStyleSuiteVersion, style);
    acquire(kAITagSuite, kAITagSuiteVersion, tag);
    acquire(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, match);
    acquire(kAITextFrameSuite, kAITextFrameSuiteVersion, text);
    acquire(kAILayerSuite, kAILayerSuiteVersion, layer);
    acquire(kAIDocumentSuite, kAIDocumentSuiteVersion, document);
    acquire(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, view);
  }
  // ASSERT_EQ inside a void helper returns only from the helper and leaves `out` null. Google Test
  // still records the fatal failure, so a suite that fails to resolve in SetUp keeps the test body
  // from running.
  template <class T>
  void acquire(const char* name, int version, const T*& out) {
    const void* p = nullptr;
    ASSERT_EQ(host.suites().acquire(name, version, &p), kNoErr) << name;
    out = static_cast<const T*>(p);
  }

  // Creates a group at `order` relative to `prep`. It uses EXPECT rather than ASSERT, so a refused
  // creation is recorded but the test goes on and receives a null handle.
  AIArtHandle group(ASInt16 order, AIArtHandle prep) {
    AIArtHandle g = nullptr;
    EXPECT_EQ(art->NewArt(kGroupArt, order, prep, &g), kNoErr);
    return g;
  }
  // Builds a closed four-corner path as the bottom part of `parent`. Each segment's two handles
  // equal its anchor, so every side is straight. For example, rect(g, 10, 50, 30, 20) gives
  // corners (10,50), (10,20), (30,20), (30,50), whose bounds are left 10, top 50, right 30, bottom
  // 20.
  AIArtHandle rect(AIArtHandle parent, float l, float t, float r, float b) {
    AIArtHandle p = nullptr;
    EXPECT_EQ(art->NewArt(kPathArt, kPlaceInsideOnBottom, parent, &p), kNoErr);
    AIPathSegment s[4] = {{{l, t}, {l, t}, {l, t}, 0},
                          {{l, b}, {l, b}, {l, b}, 0},
                          {{r, b}, {r, b}, {r, b}, 0},
                          {{r, t}, {r, t}, {r, t}, 0}};
    // Segments are appended one index at a time because the path suite refuses an index past the
    // current count. Index i is only valid once 0 to i-1 exist.
    for (short i = 0; i < 4; ++i) EXPECT_EQ(path->SetPathSegments(p, i, 1, &s[i]), kNoErr);
    EXPECT_EQ(path->SetPathClosed(p, 1), kNoErr);
    return p;
  }
  // Copies `count` handles out of the host-allocated list and then gives the list back through
  // host memory, so no listing leaks a live handle. A null list, which is how an empty result
  // comes back, yields an empty vector and nothing is disposed.
  std::vector<AIArtHandle> take(AIArtHandle** list, ASInt32 count) {
    std::vector<AIArtHandle> out;
    if (list) {
      out.assign(*list, *list + count);
      EXPECT_EQ(host.memory().disposeHandle(reinterpret_cast<AIMdMemoryHandle>(list)), kNoErr);
    }
    return out;
  }
  std::vector<AIArtHandle> selected() {
    AIArtHandle** list = nullptr;
    ASInt32 count = -1;
    EXPECT_EQ(match->GetSelectedArt(&list, &count), kNoErr);
    return take(list, count);
  }
  // A spec of {type, 0, 0} has a zero attribute mask, so it sets no attribute condition and lists
  // every live art of `type` in document order.
  std::vector<AIArtHandle> matching(ASInt16 type) {
    AIMatchingArtSpec spec{type, 0, 0};
    AIArtHandle** list = nullptr;
    ASInt32 count = -1;
    EXPECT_EQ(match->GetMatchingArt(&spec, 1, &list, &count), kNoErr);
    return take(list, count);
  }
  // Walks a parent's parts from the first child along sibling links. The walk ends when
  // GetArtSibling writes a null handle, and the sibling call's result is not checked.
  std::vector<AIArtHandle> children(AIArtHandle parent) {
    std::vector<AIArtHandle> out;
    AIArtHandle c = nullptr;
    EXPECT_EQ(art->GetArtFirstChild(parent, &c), kNoErr);
    for (; c; art->GetArtSibling(c, &c)) out.push_back(c);
    return out;
  }
  // The current layer's first art acts as the layer's root group. Top-level art placed with a null
  // `prep` becomes its children, as the paint-order test checks.
  AIArtHandle layerRoot() {
    AILayerHandle l = nullptr;
    EXPECT_EQ(layer->GetCurrentLayer(&l), kNoErr);
    AIArtHandle root = nullptr;
    EXPECT_EQ(art->GetFirstArtOfLayer(l, &root), kNoErr);
    return root;
  }

  Host host;
  doc::Document& doc = host.documents().create();
  const AIArtSuite* art = nullptr;
  const AIPathSuite* path = nullptr;
  const AIPathStyleSuite* style = nullptr;
  const AITagSuite* tag = nullptr;
  const AIMatchingArtSuite* match = nullptr;
  const AITextFrameSuite* text = nullptr;
  const AILayerSuite* layer = nullptr;
  const AIDocumentSuite* document = nullptr;
  const AIDocumentViewSuite* view = nullptr;
};

// Traces the placement orders inside `g`. `a` into an empty group gives [a]. `b` inside on bottom
// gives [a, b]. `top` gives [top, a, b]. `above`, placed above `b`, gives [top, a, above, b].
// `below`, placed below `a`, gives [top, a, below, above, b]. Children therefore list from front
// to back.
TEST_F(DocumentSuites, PaintOrdersPlaceArtWhereTheirNamesSay) {
  AIArtHandle root = layerRoot();
  AIArtHandle g = group(kPlaceAboveAll, nullptr);
  AIArtHandle a = rect(g, 0, 1, 1, 0);  // inside on bottom: the first part drawn is in front
  AIArtHandle b = rect(g, 0, 1, 1, 0);
  AIArtHandle top = nullptr, above = nullptr, below = nullptr, front = nullptr, back = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, g, &top), kNoErr);
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAbove, b, &above), kNoErr);
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceBelow, a, &below), kNoErr);
  EXPECT_EQ(children(g), (std::vector<AIArtHandle>{top, a, below, above, b}));
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &front), kNoErr);
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceBelowAll, nullptr, &back), kNoErr);
  // At the layer root, above-all goes first and below-all goes last, so the group `g` made earlier
  // ends up between `front` and `back`.
  EXPECT_EQ(children(root), (std::vector<AIArtHandle>{front, g, back}));
  AIArtHandle prior = nullptr, parent = nullptr;
  EXPECT_EQ(art->GetArtPriorSibling(a, &prior), kNoErr);
  EXPECT_EQ(prior, top);
  EXPECT_EQ(art->GetArtParent(a, &parent), kNoErr);
  EXPECT_EQ(parent, g);

  AIArtHandle x = nullptr;
  // Each refusal below pins one rule. Nothing goes inside a path, and nothing goes beside the
  // layer root. Above needs a real neighbour. Order 99 is a bad parameter rather than an art
  // error. Text frames are not created through NewArt.
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, a, &x), kHostArtErr);  // a path holds nothing
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceAbove, root, &x), kHostArtErr);  // nothing beside a layer
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceAbove, nullptr, &x), kHostArtErr);
  EXPECT_EQ(art->NewArt(kPathArt, 99, g, &x), kHostBadParameterErr);
  EXPECT_EQ(art->NewArt(kTextFrameArt, kPlaceAboveAll, nullptr, &x), kHostArtErr);
}

// Document order is a depth-first walk: a group comes before its parts, and layers are walked in
// order. `g1` is listed before `g2` because `g2` went below all after it, and `g3` on the lower
// second layer comes last.
TEST_F(DocumentSuites, ListingFollowsDocumentOrderAndSelectingAGroupMarksItsParts) {
  AIArtHandle g1 = group(kPlaceBelowAll, nullptr);
  AIArtHandle p1 = rect(g1, 0, 1, 1, 0);
  AIArtHandle inner = group(kPlaceInsideOnBottom, g1);
  AIArtHandle p2 = rect(inner, 0, 1, 1, 0);
  AIArtHandle g2 = group(kPlaceBelowAll, nullptr);
  AIArtHandle t = nullptr;
  ASSERT_EQ(text->NewPointText(kPlaceInsideOnTop, g2, kHorizontalTextOrientation, {1, 2}, &t),
            kNoErr);
  // A second layer below the first: its art comes after.
  auto& l2 = doc.addLayer("Layer 2");
  doc.setCurrentLayer(l2);
  AIArtHandle g3 = group(kPlaceAboveAll, nullptr);

  // `inner` is listed right after `g1` even though it was created after `p1`, because `p1` was
  // added at the bottom of `g1`.
  EXPECT_EQ(matching(kGroupArt), (std::vector<AIArtHandle>{g1, inner, g2, g3}));
  EXPECT_EQ(matching(kAnyArt), (std::vector<AIArtHandle>{g1, p1, inner, p2, g2, t, g3}));
  EXPECT_EQ(matching(kTextFrameArt), (std::vector<AIArtHandle>{t}));

  // Nothing the host or a plug-in created is selected; an empty list is 0, 0, null.
  AIArtHandle** list = reinterpret_cast<AIArtHandle**>(1);
  ASInt32 count = -1;
  EXPECT_EQ(match->GetSelectedArt(&list, &count), kNoErr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list, nullptr);
  EXPECT_TRUE(matching(kCompoundPathArt).empty());

  // Selecting a group also marks every part below it as selected. Here that is `p1`, `inner` and
  // `p2`. The text `t` is selected alone, and `g2` and `g3` stay unselected.
  ASSERT_EQ(art->SetArtUserAttr(g1, kArtSelected, kArtSelected), kNoErr);
  ASSERT_EQ(art->SetArtUserAttr(t, kArtSelected, kArtSelected), kNoErr);
  EXPECT_EQ(selected(), (std::vector<AIArtHandle>{g1, p1, inner, p2, t}));
  ASInt32 attr = 0;
  EXPECT_EQ(art->GetArtUserAttr(p2, kArtSelected, &attr), kNoErr);
  EXPECT_EQ(attr, kArtSelected);

  // Mask 9 with value 0 clears selection everywhere below.
  for (AIArtHandle h : selected()) ASSERT_EQ(art->SetArtUserAttr(h, 9, 0), kNoErr);
  EXPECT_TRUE(selected().empty());

  // Selected-only matching.
  ASSERT_EQ(art->SetArtUserAttr(inner, kArtSelected, kArtSelected), kNoErr);
  // The mask and the value both set to kArtSelected keep only paths whose selected bit is set.
  // Selecting `inner` again marks only `p2`, since `p1` was cleared in the loop above.
  AIMatchingArtSpec spec{kPathArt, kArtSelected, kArtSelected};
  ASSERT_EQ(match->GetMatchingArt(&spec, 1, &list, &count), kNoErr);
  EXPECT_EQ(take(list, count), (std::vector<AIArtHandle>{p2}));
}

// A fixed seed makes the 600 random edits the same on every run, so a failure can be reproduced.
TEST_F(DocumentSuites, ListingOneTypeKeepsDocumentOrderThroughAnyEdits) {
  // Groups and texts placed every way, some many times at the same spot,
  // and art disposed: the lists of one type stay the full walk's order.
  std::mt19937 rng(7);
  std::vector<AIArtHandle> live;
  // `live` is never empty when this runs, because it is refilled with a new group whenever a
  // disposal empties the document.
  auto pick = [&] { return live[std::uniform_int_distribution<size_t>(0, live.size() - 1)(rng)]; };
  // Builds the expected list by filtering the full any-type listing by GetArtType, then compares
  // it with the host's own one-type listing.
  auto sameAsWalk = [&](ASInt16 type) {
    std::vector<AIArtHandle> walk;
    for (AIArtHandle h : matching(kAnyArt)) {
      short t = 0;
      EXPECT_EQ(art->GetArtType(h, &t), kNoErr);
      if (t == type) walk.push_back(h);
    }
    return matching(type) == walk;
  };
  live.push_back(group(kPlaceAboveAll, nullptr));
  for (int step = 0; step < 600; ++step) {
    // Values 0 to 2 place above, 3 and 4 place below, and 5 to 9 place inside on top. A value of 9
    // disposes only while more than three handles are live; otherwise it creates a group like the
    // default branch. A value of 8 creates a point text.
    int what = std::uniform_int_distribution<int>(0, 9)(rng);
    AIArtHandle prep = pick();
    short type = 0;
    ASSERT_EQ(art->GetArtType(prep, &type), kNoErr);
    ASInt16 order = what < 3 ? kPlaceAbove : what < 5 ? kPlaceBelow : kPlaceInsideOnTop;
    // Only a group can hold parts, as the paint-order test shows for paths, so inside-on-top next
    // to a path or text is turned into above-all.
    if (order == kPlaceInsideOnTop && type != kGroupArt) order = kPlaceAboveAll;
    if (what == 9 && live.size() > 3) {
      // Disposing a group also removes its parts, so `live` is rebuilt from the document listing
      // rather than dropping just `prep`. This keeps dead handles out of later picks.
      ASSERT_EQ(art->DisposeArt(prep), kNoErr);
      live.clear();
      for (AIArtHandle h : matching(kAnyArt)) live.push_back(h);
      if (live.empty()) live.push_back(group(kPlaceAboveAll, nullptr));
    } else if (what == 8) {
      AIArtHandle t = nullptr;
      ASSERT_EQ(text->NewPointText(order, prep, kHorizontalTextOrientation, {1, 2}, &t), kNoErr);
      live.push_back(t);
    } else {
      live.push_back(group(order, prep));
    }
    // At steps 0, 97, 194, 291, 388, 485 and 582, eighty groups are placed above one spot. This
    // stacks many insertions at a single position.
    if (step % 97 == 0) {
      AIArtHandle spot = pick();
      for (int i = 0; i < 80; ++i) live.push_back(group(kPlaceAbove, spot));
    }
  }
  EXPECT_TRUE(sameAsWalk(kGroupArt));
  EXPECT_TRUE(sameAsWalk(kTextFrameArt));

  // Asked with an attribute condition, the lists keep to it; a second
  // matching spec without one takes every group again.
  for (size_t i = 0; i < live.size(); i += 3)
    ASSERT_EQ(art->SetArtUserAttr(live[i], kArtSelected, kArtSelected), kNoErr);
  std::vector<AIArtHandle> selectedGroups;
  for (AIArtHandle h : selected()) {
    short t = 0;
    EXPECT_EQ(art->GetArtType(h, &t), kNoErr);
    if (t == kGroupArt) selectedGroups.push_back(h);
  }
  ASSERT_FALSE(selectedGroups.empty());
  // With a count of 1, only the first spec is used, so only selected groups come back. With a
  // count of 2, the second spec has no condition and adds every group, and the result stays in
  // document order.
  AIMatchingArtSpec specs[2] = {{kGroupArt, kArtSelected, kArtSelected}, {kGroupArt, 0, 0}};
  AIArtHandle** list = nullptr;
  ASInt32 count = -1;
  ASSERT_EQ(match->GetMatchingArt(specs, 1, &list, &count), kNoErr);
  EXPECT_EQ(take(list, count), selectedGroups);
  ASSERT_EQ(match->GetMatchingArt(specs, 2, &list, &count), kNoErr);
  EXPECT_EQ(take(list, count), matching(kGroupArt));
  // Guards that at least one group is unselected, so the one-spec and two-spec results really
  // differ.
  EXPECT_GT(matching(kGroupArt).size(), selectedGroups.size());
}

// A list of every group or text frame is the document's own index lent out
// until disposed: a list held across an edit keeps what it listed, the next
// list shows the edit, a list grown by its holder is its own, and one held
// past its document's closing is still disposed cleanly.
TEST_F(DocumentSuites, AHeldListOfOneTypeKeepsWhatItListedThroughEdits) {
  std::vector<AIArtHandle> groups;
  // Each new group goes below all, so the listing runs groups[0] to groups[39] in creation order.
  // The last edit keeps groups[0] so the document is not left without groups.
  for (int i = 0; i < 40; ++i) groups.push_back(group(kPlaceBelowAll, nullptr));
  AIArtHandle t = nullptr;
  // Writes each new text handle into the shared `t`. ASSERT inside the lambda returns only from
  // the lambda.
  auto newText = [&](ASInt16 order, AIArtHandle prep) {
    ASSERT_EQ(text->NewPointText(order, prep, kHorizontalTextOrientation, {1, 2}, &t), kNoErr);
  };
  newText(kPlaceAboveAll, nullptr);
  newText(kPlaceInsideOnTop, groups[5]);
  // The above-all text comes before every group, so `firstTexts.back()` is the text inside
  // groups[5]. That is the one a later edit disposes.
  const std::vector<AIArtHandle> firstTexts = matching(kTextFrameArt);
  const struct {
    const char* what;
    ASInt16 type;
    std::function<void()> edit;
  } edits[] = {
      {"a group above all", kGroupArt, [&] { group(kPlaceAboveAll, nullptr); }},
      {"a group below all", kGroupArt, [&] { group(kPlaceBelowAll, nullptr); }},
      {"a group inside one in the middle", kGroupArt,
       [&] { group(kPlaceInsideOnTop, groups[20]); }},
      {"a group disposed in the middle", kGroupArt,
       [&] { EXPECT_EQ(art->DisposeArt(groups[10]), kNoErr); }},
      {"groups enough to grow the index", kGroupArt,
       [&] {
         // A hundred insertions at one place, so the index behind the listing has to grow while
         // older lists are held.
         for (int i = 0; i < 100; ++i) group(kPlaceAbove, groups[30]);
       }},
      {"a text above all", kTextFrameArt, [&] { newText(kPlaceAboveAll, nullptr); }},
      {"a text disposed", kTextFrameArt,
       [&] { EXPECT_EQ(art->DisposeArt(firstTexts.back()), kNoErr); }},
      {"most groups disposed (the index shrinks)", kGroupArt,
       [&] {
         // Disposing a group takes what it holds: only the outermost go.
         std::vector<AIArtHandle> outermost;
         // Only groups whose parent is the layer root are disposed, because disposing an outer
         // group already takes the groups inside it. groups[10] was disposed by an earlier edit
         // and so no longer appears in the listing. layerRoot() is asked again on each pass.
         for (AIArtHandle g : matching(kGroupArt)) {
           AIArtHandle parent = nullptr;
           EXPECT_EQ(art->GetArtParent(g, &parent), kNoErr);
           if (g != groups[0] && parent == layerRoot()) outermost.push_back(g);
         }
         for (AIArtHandle g : outermost) EXPECT_EQ(art->DisposeArt(g), kNoErr);
       }},
  };
  // For each edit, two lists of the same type are taken before it. Both must still hold the old
  // entries afterwards, while a fresh listing must match the full walk. Both held lists are then
  // disposed through `take`.
  for (const auto& e : edits) {
    SCOPED_TRACE(e.what);
    AIMatchingArtSpec spec{e.type, 0, 0};
    AIArtHandle** held = nullptr;
    AIArtHandle** second = nullptr;
    ASInt32 count = 0, secondCount = 0;
    ASSERT_EQ(match->GetMatchingArt(&spec, 1, &held, &count), kNoErr);
    ASSERT_EQ(match->GetMatchingArt(&spec, 1, &second, &secondCount), kNoErr);
    // The snapshot of the held list before the edit is what both lists are compared against
    // afterwards.
    const std::vector<AIArtHandle> before(*held, *held + count);
    e.edit();
    EXPECT_EQ(std::vector<AIArtHandle>(*held, *held + count), before);
    EXPECT_EQ(std::vector<AIArtHandle>(*second, *second + secondCount), before);
    std::vector<AIArtHandle> walk;
    for (AIArtHandle h : matching(kAnyArt)) {
      short type = 0;
      EXPECT_EQ(art->GetArtType(h, &type), kNoErr);
      if (type == e.type) walk.push_back(h);
    }
    // Every edit in the table changes the listing of its type. This check makes sure each row
    // exercises a real change rather than comparing equal lists.
    EXPECT_NE(walk, before);
    EXPECT_EQ(matching(e.type), walk);
    EXPECT_EQ(take(held, count), before);
    EXPECT_EQ(take(second, secondCount), before);
  }

  // Grown by its holder, a list keeps its handles, the new bytes are zero,
  // and what it writes there is not the document's.
  const std::vector<AIArtHandle> now = matching(kGroupArt);
  AIMatchingArtSpec spec{kGroupArt, 0, 0};
  AIArtHandle** list = nullptr;
  ASInt32 count = 0;
  ASSERT_EQ(match->GetMatchingArt(&spec, 1, &list, &count), kNoErr);
  auto h = reinterpret_cast<AIMdMemoryHandle>(list);
  // Grows the lent list by two entries. The test then expects the old `count` handles to be kept
  // and the first new slot to read null.
  ASSERT_EQ(host.memory().resizeHandle(h, (now.size() + 2) * sizeof(AIArtHandle)), kNoErr);
  EXPECT_EQ(std::vector<AIArtHandle>(*list, *list + count), now);
  EXPECT_EQ((*list)[count], nullptr);
  (*list)[0] = nullptr;
  // Overwriting entry 0 of the grown list must not alter the document's next listing, which shows
  // the holder owns this block.
  EXPECT_EQ(matching(kGroupArt), now);
  ASSERT_EQ(host.memory().disposeHandle(h), kNoErr);

  // The live-handle count taken before listing lets the test check that a list kept across the
  // document's closing is still freed exactly once.
  const size_t live = host.memory().liveHandles();
  ASSERT_EQ(match->GetMatchingArt(&spec, 1, &list, &count), kNoErr);
  // After this call `doc` refers to a closed document and is not used again. Only the held list is
  // read.
  host.documents().close(&doc);
  EXPECT_EQ(std::vector<AIArtHandle>(*list, *list + count), now);
  EXPECT_EQ(host.memory().disposeHandle(reinterpret_cast<AIMdMemoryHandle>(list)), kNoErr);
  EXPECT_EQ(host.memory().liveHandles(), live);
}

// Suites are found again by where a plug-in keeps their names; a name at an
// address that named another suite before (a module unloaded, another
// loaded there) still finds its own suite, or none.
TEST_F(DocumentSuites, ASuiteNameAtAReusedAddressFindsItsOwnSuite) {
  // The same `name` buffer is rewritten for each row, so one address carries different suite names
  // in turn. Each lookup must resolve by the text at the address, not by the address.
  SuiteRegistry& suites = host.suites();
  const long before = suites.outstanding();
  char name[64];
  const void* found = nullptr;
  const struct {
    const char* name;
    int32_t version;
    const void* table;  // null: no such suite
  } rows[] = {
      {kAIArtSuite, kAIArtSuiteVersion, art},         {kAITagSuite, kAITagSuiteVersion, tag},
      {kAITagSuite, kAITagSuiteVersion + 1, nullptr}, {"AI Art Suitf", kAIArtSuiteVersion, nullptr},
      {kAIArtSuite, kAIArtSuiteVersion, art},
  };
  // The second round repeats every name at the reused address after all the others have been
  // there.
  for (int round = 0; round < 2; ++round)
    for (const auto& r : rows) {
      SCOPED_TRACE(r.name);
      std::snprintf(name, sizeof name, "%s", r.name);
      found = nullptr;
      // A found suite is expected to count two holders, the fixture and this call, until it is
      // released. Releasing a suite that was never found is refused as a bad parameter.
      EXPECT_EQ(suites.acquire(name, r.version, &found), r.table ? kNoErr : kHostSuiteMissingErr);
      EXPECT_EQ(found, r.table);
      if (r.table) {
        EXPECT_EQ(suites.outstanding(r.name, r.version), 2) << "the fixture's and this one";
        EXPECT_EQ(suites.release(name, r.version), kNoErr);
      } else {
        EXPECT_EQ(suites.release(name, r.version), kHostBadParameterErr);
      }
    }
  // After both rounds, the total of outstanding acquisitions must be back to what the fixture
  // alone held.
  EXPECT_EQ(suites.outstanding(), before);
}

// Two plug-ins at work hold more suite names than a small table of recent
// names keeps: every name still finds its own suite, and what each owner
// holds is counted to it, however acquisitions of owners interleave.
TEST_F(DocumentSuites, ManySuiteNamesAndOwnersInterleavedAreCountedApart) {
  SuiteRegistry& suites = host.suites();
  constexpr int kNames = 300;
  // Distinct elements of one static array give each registered name its own table address, so
  // `found` can be checked against the exact table.
  static const int tables[kNames] = {};
  std::vector<std::string> names;
  for (int i = 0; i < kNames; ++i) {
    names.push_back("Test Suite " + std::to_string(i));
    suites.add(names.back(), 3, &tables[i]);
  }
  // Only the addresses of these two ints are used, as owner identities.
  const int owners[2] = {};
  const long before = suites.outstanding();
  // Each name by the first owner, every third by the second too, twice over.
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < kNames; ++i)
      for (int o = 0; o < (i % 3 == 0 ? 2 : 1); ++o) {
        const void* found = nullptr;
        ASSERT_EQ(suites.acquire(names[i].c_str(), 3, &found, &owners[o]), kNoErr) << names[i];
        ASSERT_EQ(found, &tables[i]) << names[i];
      }
  // Owner 0 took all 300 names twice, which is 600. Owner 1 took the 100 names at multiples of
  // three twice, which is 200. names[3] is held by both owners in both rounds, giving 4, while
  // names[4] is held twice by owner 0 only, giving 2.
  EXPECT_EQ(suites.outstandingBy(&owners[0]), 2 * kNames);
  EXPECT_EQ(suites.outstandingBy(&owners[1]), 2 * (kNames / 3));
  EXPECT_EQ(suites.outstanding(names[3], 3), 4);
  EXPECT_EQ(suites.outstanding(names[4], 3), 2);
  const void* none = nullptr;
  // Only version 3 was registered, so version 4 of a known name is missing.
  EXPECT_EQ(suites.acquire(names[0].c_str(), 4, &none, &owners[0]), kHostSuiteMissingErr);
  // Given back in the other order, the second owner's first.
  for (int round = 0; round < 2; ++round)
    for (int i = kNames - 1; i >= 0; --i)
      for (int o = (i % 3 == 0 ? 1 : 0); o >= 0; --o)
        ASSERT_EQ(suites.release(names[i].c_str(), 3, &owners[o]), kNoErr) << names[i];
  EXPECT_EQ(suites.outstandingBy(&owners[0]), 0);
  EXPECT_EQ(suites.outstandingBy(&owners[1]), 0);
  EXPECT_EQ(suites.outstanding(), before);
  // Each acquisition of names[5] has already been given back, so one more release is refused.
  EXPECT_EQ(suites.release(names[5].c_str(), 3, &owners[0]), kHostBadParameterErr)
      << "nothing left to give back";
}

// Big lists hand their blocks on to the next ones; a handle asked for
// zero-filled is zero whatever block it got, and keeps its size and bytes
// when it grows.
TEST_F(DocumentSuites, HandlesOnReusedBlocksStartZeroedAndGrowIntact) {
  Memory& memory = host.memory();
  const size_t live = memory.liveHandles();
  const size_t big = size_t{1} << 20;
  // The sizes are exactly the dirty block, just under it, just over half of it, and just over it.
  // These cover a new handle that fits in the freed block and one that does not.
  for (size_t size : {big, big - 8, big / 2 + 8, big + 8}) {
    SCOPED_TRACE(size);
    // The block is filled with 0xAB and disposed, so the next allocation may land on those bytes.
    // The handle from newHandle must still read all zero.
    AIMdMemoryHandle dirty = memory.newHandleToFill(big);
    std::memset(*dirty, 0xAB, big);
    ASSERT_EQ(memory.disposeHandle(dirty), kNoErr);
    AIMdMemoryHandle h = memory.newHandle(size);
    const auto* bytes = static_cast<const unsigned char*>(*h);
    EXPECT_TRUE(std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; }));
    std::memset(*h, 0x5A, size);
    // After doubling, the first `size` bytes must still be 0x5A, the added bytes must be zero, and
    // handleSize must report 2 * size.
    ASSERT_EQ(memory.resizeHandle(h, 2 * size), kNoErr);
    size_t now = 0;
    ASSERT_EQ(memory.handleSize(h, &now), kNoErr);
    EXPECT_EQ(now, 2 * size);
    bytes = static_cast<const unsigned char*>(*h);
    EXPECT_TRUE(std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0x5A; }));
    EXPECT_TRUE(
        std::all_of(bytes + size, bytes + 2 * size, [](unsigned char b) { return b == 0; }));
    ASSERT_EQ(memory.disposeHandle(h), kNoErr);
  }
  // Every handle made in the loop was disposed, so the live count must return to its starting
  // value.
  EXPECT_EQ(memory.liveHandles(), live);
}

TEST_F(DocumentSuites, TagsKeepTheirOrderAndExactBytes) {
  AIArtHandle g = group(kPlaceAboveAll, nullptr);
  char buf[kMaxTagValueLength];
  // Asking for a tag that was never set gives no-such-tag rather than an empty value.
  EXPECT_EQ(tag->GetTag(g, "TB_KIND", kTagString, buf), kHostNoSuchTagErr);
  ASSERT_EQ(tag->SetTag(g, "TB_KIND", kTagString, "JAN"), kNoErr);
  ASSERT_EQ(tag->SetTag(g, "TB_OBJ", kTagString, ""), kNoErr);
  ASSERT_EQ(tag->SetTag(g, "TB_MEMO", kTagString, "a\vb\x5c"), kNoErr);
  // Setting an existing name replaces its value in place, so TB_KIND keeps position 0 instead of
  // moving to the end.
  ASSERT_EQ(tag->SetTag(g, "TB_KIND", kTagString, "UPC-A"), kNoErr);  // replaced in place
  const char* first = nullptr;
  ASSERT_EQ(tag->GetNthTag(g, 0, &first), kNoErr);
  // Fifty more tags are added after the name pointer was taken, to show that pointer stays valid
  // while the tag list grows.
  for (int i = 0; i < 50; ++i)
    tag->SetTag(g, std::string("X").append(std::to_string(i)).c_str(), kTagString, "v");
  EXPECT_STREQ(first, "TB_KIND");  // the name pointer outlives later tags

  std::vector<std::string> names;
  ASInt32 count = 0;
  ASSERT_EQ(tag->CountTags(g, &count), kNoErr);
  for (ASInt32 i = 0; i < 3; ++i) {
    const char* n = nullptr;
    ASSERT_EQ(tag->GetNthTag(g, i, &n), kNoErr);
    names.push_back(n);
  }
  // 53 is the three TB tags plus the fifty X tags; replacing TB_KIND added nothing. Valid indexes
  // are 0 to 52, so 53 is refused.
  EXPECT_EQ(count, 53);
  EXPECT_EQ(names, (std::vector<std::string>{"TB_KIND", "TB_OBJ", "TB_MEMO"}));
  const char* n = nullptr;
  EXPECT_EQ(tag->GetNthTag(g, 53, &n), kHostBadParameterErr);

  EXPECT_EQ(tag->GetTag(g, "TB_KIND", kTagString, buf), kNoErr);
  EXPECT_STREQ(buf, "UPC-A");
  EXPECT_EQ(tag->GetTag(g, "TB_OBJ", kTagString, buf), kNoErr);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(tag->GetTag(g, "TB_MEMO", kTagString, buf), kNoErr);
  EXPECT_STREQ(buf, "a\vb\x5c");
  EXPECT_EQ(tag->GetTag(g, "tb_kind", kTagString, buf),
            kHostNoSuchTagErr);  // names are case-sensitive
  // A stored string asked for under the type "real" gives wrong-type, not no-such-tag.
  EXPECT_EQ(tag->GetTag(g, "TB_KIND", "real", buf), kHostWrongTypeErr);

  // A value longer than the plug-ins' buffer is cut to 255 bytes and a zero.
  std::string longValue(400, 'x');
  ASSERT_EQ(tag->SetTag(g, "LONG", kTagString, longValue.c_str()), kNoErr);
  // The guard buffer is filled with '#' so any byte written past the cut shows. A length of 255
  // with guard[256] untouched means the copy stops at the terminator at index 255.
  char guard[kMaxTagValueLength + 8];
  std::memset(guard, '#', sizeof guard);
  EXPECT_EQ(tag->GetTag(g, "LONG", kTagString, guard), kNoErr);
  EXPECT_EQ(std::strlen(guard), 255u);
  EXPECT_EQ(guard[256], '#');

  // Removing twice shows removal is real: the second call and a later read both give no-such-tag.
  EXPECT_EQ(tag->RemoveTag(g, "TB_OBJ"), kNoErr);
  EXPECT_EQ(tag->RemoveTag(g, "TB_OBJ"), kHostNoSuchTagErr);
  EXPECT_EQ(tag->GetTag(g, "TB_OBJ", kTagString, buf), kHostNoSuchTagErr);
}

// A model kept as ordered name-value pairs per art: a new name goes to the end, and a repeated
// name replaces its value in place. Names that share a prefix (TB_M, TB_MEMO, TB_MEMO2) check
// exact-name matching.
TEST_F(DocumentSuites, TagsSetInAnyOrderMatchASimpleModel) {
  // Names come from one buffer rewritten between calls, as a plug-in's own
  // buffer would be, and from literals; art after art takes them in runs.
  const char* const names[] = {"TB_MEMO", "TB_KIND", "TB_OBJ", "TB_MEMO2", "TB_M", "X"};
  std::mt19937 random(11);
  std::vector<AIArtHandle> arts;
  std::vector<std::vector<std::pair<std::string, std::string>>> model;
  char name[16];
  for (int i = 0; i < 4; ++i) {
    arts.push_back(group(kPlaceAboveAll, nullptr));
    model.emplace_back();
  }
  for (int step = 0; step < 2000; ++step) {
    const size_t which = random() % arts.size();
    // The name is copied into one buffer that the next step overwrites, so the host must keep its
    // own copy of each name.
    std::strcpy(name, names[random() % std::size(names)]);
    const std::string value = std::to_string(random() % 5);
    ASSERT_EQ(tag->SetTag(arts[which], name, kTagString, value.c_str()), kNoErr);
    auto& tags = model[which];
    auto it =
        std::find_if(tags.begin(), tags.end(), [&](const auto& t) { return t.first == name; });
    if (it == tags.end())
      tags.emplace_back(name, value);
    else
      it->second = value;
  }
  // Each art's tag count, and each tag's name and value by position, must match the model exactly.
  for (size_t a = 0; a < arts.size(); ++a) {
    ASInt32 count = 0;
    ASSERT_EQ(tag->CountTags(arts[a], &count), kNoErr);
    ASSERT_EQ(static_cast<size_t>(count), model[a].size());
    for (ASInt32 i = 0; i < count; ++i) {
      const char* n = nullptr;
      char value[kMaxTagValueLength];
      ASSERT_EQ(tag->GetNthTag(arts[a], i, &n), kNoErr);
      EXPECT_EQ(n, model[a][i].first);
      ASSERT_EQ(tag->GetTag(arts[a], n, kTagString, value), kNoErr);
      EXPECT_EQ(value, model[a][i].second);
    }
  }
}

// Whether a style counts as refused comes from doc::normalizedStyle throwing HostError, not from
// the names of the variables. A refused style must leave the path's previous style unchanged.
TEST_F(DocumentSuites, StylesSetOverAndOverReadBackAsTheirNormalizedForm) {
  // Each style is set on several paths in a row and comes back later, and
  // some differ only in what normalizing erases: every path must read back
  // the normalized style, and a refused one must stay refused.
  AIPathStyle gray = doc::defaultPathStyle();
  gray.fillPaint = 1;
  gray.fill.color.kind = kGrayColor;
  gray.fill.color.c.g.gray = 0.5f;
  // grayLoud has fillPaint 7 and evenodd set to 0. It is compared after normalizing, not by its
  // raw bytes.
  AIPathStyle grayLoud = gray;  // the same once booleans are 0 or 1
  grayLoud.fillPaint = 7;
  grayLoud.evenodd = 0;
  AIPathStyle none = doc::defaultPathStyle();
  none.stroke.color.kind = kNoneColor;
  none.stroke.color.c.f = {0.1f, 0.2f, 0.3f, 0.4f};  // unused by a none colour
  AIPathStyle badWidth = gray;
  badWidth.stroke.width = -1;
  AIPathStyle badColour = gray;
  badColour.fill.color.c.g.gray = NAN;
  const AIPathStyle* const styles[] = {&gray, &grayLoud, &none, &badWidth, &badColour};
  std::mt19937 random(7);
  for (int run = 0; run < 60; ++run) {
    const AIPathStyle& given = *styles[random() % std::size(styles)];
    bool refused = false;
    AIPathStyle want{};
    try {
      want = doc::normalizedStyle(given);
    } catch (const HostError&) {
      refused = true;
    }
    // Each pick is applied to three new paths in a row, so setting the same style repeatedly must
    // keep giving the same normalized result.
    for (int i = 0; i < 3; ++i) {
      AIArtHandle p = nullptr;
      ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &p), kNoErr);
      AIPathStyle before{};
      ASSERT_EQ(style->GetPathStyle(p, &before), kNoErr);
      EXPECT_EQ(style->SetPathStyle(p, &given), refused ? kHostBadParameterErr : kNoErr);
      AIPathStyle got{};
      ASSERT_EQ(style->GetPathStyle(p, &got), kNoErr);
      const AIPathStyle& expected = refused ? before : want;
      EXPECT_TRUE(doc::sameStyle(got, expected)) << "run " << run;
    }
  }
}

TEST_F(DocumentSuites, BoundsOfPathsGroupsAndPathTexts) {
  AIArtHandle g = group(kPlaceAboveAll, nullptr);
  AIRealRect r{};
  // An empty group has no bounds, so the call fails with an art error instead of returning a zero
  // rectangle.
  EXPECT_EQ(art->GetArtBounds(g, &r), kHostArtErr);  // empty group
  rect(g, 10, 50, 30, 20);
  rect(g, -5, 40, 0, 45);
  // The union of x 10 to 30, y 20 to 50 and x -5 to 0, y 40 to 45 gives left -5, right 30, top 50
  // (the highest y) and bottom 20 (the lowest y).
  ASSERT_EQ(art->GetArtBounds(g, &r), kNoErr);
  EXPECT_EQ(r.left, -5);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right, 30);
  EXPECT_EQ(r.bottom, 20);

  // A curve bulges past its anchors: (0,0) to (100,0) with both handles at
  // y = 40 peaks at y = 30.
  AIArtHandle c = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &c), kNoErr);
  // The two handles sit in the second and third fields. For the cubic from (0,0) through control
  // points (0,40) and (100,40) to (100,0), y(t) = 120t(1-t), which peaks at t = 0.5 with y = 30.
  AIPathSegment s[2] = {{{0, 0}, {0, 0}, {0, 40}, 0}, {{100, 0}, {100, 40}, {100, 0}, 0}};
  ASSERT_EQ(path->SetPathSegments(c, 0, 2, s), kNoErr);
  ASSERT_EQ(art->GetArtBounds(c, &r), kNoErr);
  EXPECT_NEAR(r.top, 30, 1e-4);
  EXPECT_EQ(r.bottom, 0);

  // Area text: the bounds of its path object.
  AIArtHandle box = rect(g, 100, 300, 200, 250);
  AIArtHandle frame = nullptr, pathObject = nullptr;
  // The frame is placed above `box` and uses `box` itself as its path object. GetPathObject
  // returns the same handle, and a point-text anchor is refused for in-path text.
  ASSERT_EQ(text->NewInPathText(kPlaceAbove, box, kHorizontalTextOrientation, box, &frame), kNoErr);
  ASSERT_EQ(text->GetPathObject(frame, &pathObject), kNoErr);
  EXPECT_EQ(pathObject, box);
  AITextFrameType type{};
  EXPECT_EQ(text->GetType(frame, &type), kNoErr);
  EXPECT_EQ(type, kInPathTextType);
  AIRealPoint anchor{};
  EXPECT_EQ(text->GetPointTextAnchor(frame, &anchor), kHostArtErr);
  ASSERT_EQ(art->GetArtBounds(frame, &r), kNoErr);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 300);
  // The path object is the frame's, not listed and not disposable on its own.
  EXPECT_EQ(matching(kPathArt).size(), 3u);
  EXPECT_EQ(art->DisposeArt(pathObject), kHostArtErr);
}

TEST_F(DocumentSuites, SegmentsAppendOneAtATimeButNotBeyondTheEnd) {
  AIArtHandle p = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &p), kNoErr);
  AIPathSegment s{{1, 2}, {1, 2}, {1, 2}, 7};
  // On an empty path, index 1 is past the end and refused. Index 0 and then index 1 append one at
  // a time.
  EXPECT_EQ(path->SetPathSegments(p, 1, 1, &s), kHostBadParameterErr);
  EXPECT_EQ(path->SetPathSegments(p, 0, 1, &s), kNoErr);
  EXPECT_EQ(path->SetPathSegments(p, 1, 1, &s), kNoErr);
  ASInt16 count = 0;
  EXPECT_EQ(path->GetPathSegmentCount(p, &count), kNoErr);
  EXPECT_EQ(count, 2);
  AIPathSegment back[2];
  EXPECT_EQ(path->GetPathSegments(p, 0, 2, back), kNoErr);
  // The corner was given as 7 and reads back as 1, so it is stored as a boolean.
  EXPECT_EQ(back[1].corner, 1);
  // Reading two segments from index 1 would run past the second and last segment, so the call is
  // refused.
  EXPECT_EQ(path->GetPathSegments(p, 1, 2, back), kHostBadParameterErr);
  s.p.h = NAN;
  EXPECT_EQ(path->SetPathSegments(p, 0, 1, &s), kHostBadParameterErr);

  AIPathStyle st{};
  ASSERT_EQ(style->GetPathStyle(p, &st), kNoErr);
  // A new path starts with no fill and a stroke of width 1.
  EXPECT_FALSE(st.fillPaint);
  EXPECT_TRUE(st.strokePaint);
  EXPECT_EQ(st.stroke.width, 1.0f);
  st.fillPaint = 1;
  st.fill.color.kind = kGrayColor;
  st.fill.color.c.g.gray = 1.0f;
  st.strokePaint = 0;
  EXPECT_EQ(style->SetPathStyle(p, &st), kNoErr);
  const int bogusKind = 42;  // what a faulty plug-in might pass
  // memcpy writes an int that is not a colour kind straight into the enum field, as a plug-in
  // could. The style suite must refuse it.
  std::memcpy(&st.fill.color.kind, &bogusKind, sizeof bogusKind);
  EXPECT_EQ(style->SetPathStyle(p, &st), kHostBadParameterErr);
}

TEST_F(DocumentSuites, ValuesNoDocumentCanHoldAreRefusedWhereTheyEnter) {
  AIArtHandle p = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &p), kNoErr);
  // ±1e7 in every coordinate is accepted, so the edge value itself is in range. Each case below
  // goes just past it or far beyond it.
  const AIPathSegment edge{{1e7f, -1e7f}, {1e7f, -1e7f}, {1e7f, -1e7f}, 0};
  ASSERT_EQ(path->SetPathSegments(p, 0, 1, &edge), kNoErr);
  struct Case {
    const char* name;
    AIPathSegment segment;
  };
  const Case cases[] = {
      {"anchor beyond", {{1.0001e7f, 0}, {0, 0}, {0, 0}, 0}},
      {"bar height of 1e30 mm", {{0, -2.83e30f}, {0, 0}, {0, 0}, 0}},
      {"handle beyond", {{0, 0}, {0, 0}, {0, 3e38f}, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A refused segment must leave the stored anchor at 1e7 exactly, so nothing is partly written.
    EXPECT_EQ(path->SetPathSegments(p, 0, 1, &c.segment), kHostOutOfRangeErr);
    AIPathSegment back{};
    ASSERT_EQ(path->GetPathSegments(p, 0, 1, &back), kNoErr);
    EXPECT_EQ(back.p.h, 1e7f) << "the refused value must not land in the path";
  }
  AIArtHandle t = nullptr;
  // A point-text anchor with v = 1.1e7 is refused, and `t` stays null.
  EXPECT_EQ(text->NewPointText(kPlaceAboveAll, nullptr, kHorizontalTextOrientation,
                               AIRealPoint{9999900, 1.1e7f}, &t),
            kHostOutOfRangeErr);
  EXPECT_EQ(t, nullptr);
  AIPathStyle st{};
  ASSERT_EQ(style->GetPathStyle(p, &st), kNoErr);
  st.stroke.width = 1e30f;
  EXPECT_EQ(style->SetPathStyle(p, &st), kHostOutOfRangeErr);
  const AIRealPoint farOrigin{0, -2e7f};
  EXPECT_EQ(document->SetDocumentRulerOrigin(&farOrigin), kHostOutOfRangeErr);
  // The host says which value it refused; the plug-in only has the code.
  bool named = false;
  // Searches the host transcript for a line naming SetPathSegments. The error code alone does not
  // say which value was refused.
  for (const auto& e : host.transcript())
    for (const auto& l : e.lines) named |= l.find("SetPathSegments") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(DocumentSuites, ArtNestsAsDeepAsTheFileCanHoldAndNoDeeper) {
  AIArtHandle g = group(kPlaceAboveAll, nullptr);
  // `g` starts at depth 1, and the loop adds depths 2 to 200. Art inside the 200th group is
  // refused, while art beside it at the same depth is accepted.
  for (int depth = 2; depth <= 200; ++depth) {
    AIArtHandle inner = nullptr;
    ASSERT_EQ(art->NewArt(kGroupArt, kPlaceInsideOnTop, g, &inner), kNoErr) << depth;
    g = inner;
  }
  AIArtHandle tooDeep = nullptr;
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, g, &tooDeep), kHostOutOfRangeErr);
  AIArtHandle beside = nullptr;
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceAbove, g, &beside), kNoErr);
  // Writing, reading back and writing again must give the same text, so the deepest nesting
  // survives a round trip through the native format.
  std::string written = doc::writeNative(doc);
  EXPECT_EQ(doc::writeNative(*doc::readDocument(written)), written);
}

TEST_F(DocumentSuites, DeadHandlesAreRefusedNotFollowed) {
  AIArtHandle g = group(kPlaceAboveAll, nullptr);
  AIArtHandle p = rect(g, 0, 1, 1, 0);
  ASSERT_TRUE(art->ValidArt(p));
  // Disposing `g` also removes its part `p`. Both handles become invalid, and any later call with
  // them returns a bad parameter.
  ASSERT_EQ(art->DisposeArt(g), kNoErr);
  EXPECT_FALSE(art->ValidArt(g));
  EXPECT_FALSE(art->ValidArt(p));  // the parts went with the group
  ASInt16 type = 0;
  char buf[kMaxTagValueLength];
  EXPECT_EQ(art->GetArtType(p, &type), kHostBadParameterErr);
  EXPECT_EQ(tag->SetTag(p, "TB_MEMO", kTagString, "x"), kHostBadParameterErr);
  EXPECT_EQ(tag->GetTag(g, "TB_MEMO", kTagString, buf), kHostBadParameterErr);
  EXPECT_EQ(art->DisposeArt(g), kHostBadParameterErr);
  EXPECT_EQ(art->SetArtUserAttr(p, 9, 0), kHostBadParameterErr);
  AIArtHandle x = nullptr;
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceInsideOnBottom, g, &x), kHostBadParameterErr);
  // A handle that never existed.
  EXPECT_FALSE(art->ValidArt(reinterpret_cast<AIArtHandle>(0xdeadbeef)));
  EXPECT_EQ(art->GetArtType(reinterpret_cast<AIArtHandle>(0xdeadbeef), &type),
            kHostBadParameterErr);
  // New art never reuses a dead handle.
  for (int i = 0; i < 100; ++i) EXPECT_NE(group(kPlaceAboveAll, nullptr), g);

  // Handles of a closed document die with it.
  AIArtHandle q = group(kPlaceAboveAll, nullptr);
  // Once the document is closed, its handles report no-document rather than bad-parameter, because
  // no document is open at all.
  host.documents().close();
  EXPECT_FALSE(art->ValidArt(q));
  EXPECT_EQ(art->GetArtType(q, &type), kHostNoDocumentErr);
}

TEST_F(DocumentSuites, WithoutADocumentCallsSayNoDocument) {
  // With no document open, each suite call that needs one must return no-document, including the
  // list and view queries.
  host.documents().close();
  AIArtHandle x = nullptr;
  AIArtHandle** list = nullptr;
  ASInt32 count = 0;
  AILayerHandle l = nullptr;
  AIDocumentViewHandle v = nullptr;
  AIRealPoint origin{};
  AIMatchingArtSpec spec{kGroupArt, 0, 0};
  EXPECT_EQ(art->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &x), kHostNoDocumentErr);
  EXPECT_EQ(match->GetSelectedArt(&list, &count), kHostNoDocumentErr);
  EXPECT_EQ(match->GetMatchingArt(&spec, 1, &list, &count), kHostNoDocumentErr);
  EXPECT_EQ(layer->GetCurrentLayer(&l), kHostNoDocumentErr);
  EXPECT_EQ(view->GetNthDocumentView(0, &v), kHostNoDocumentErr);
  EXPECT_EQ(document->SetDocumentRulerOrigin(&origin), kHostNoDocumentErr);
  EXPECT_EQ(document->RedrawDocument(), kHostNoDocumentErr);
  EXPECT_EQ(text->NewPointText(kPlaceAboveAll, nullptr, kHorizontalTextOrientation, {0, 0}, &x),
            kHostNoDocumentErr);
}

TEST_F(DocumentSuites, LockedOrHiddenLayersTakeNoNewArt) {
  AILayerHandle l = nullptr;
  ASSERT_EQ(layer->GetCurrentLayer(&l), kNoErr);
  ASBoolean editable = 0;
  EXPECT_EQ(layer->GetLayerEditable(l, &editable), kNoErr);
  EXPECT_TRUE(editable);
  // A four-byte buffer receives the first three characters of the title plus a terminating zero.
  char title[4];
  EXPECT_EQ(layer->GetLayerTitle(l, title, sizeof title), kNoErr);
  EXPECT_STREQ(title, "Lay");
  ASSERT_EQ(layer->SetLayerEditable(l, 0), kNoErr);
  AIArtHandle x = nullptr;
  EXPECT_EQ(art->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &x), kHostLockedErr);
  ASSERT_EQ(layer->SetLayerEditable(l, 1), kNoErr);
  // With the layer hidden, GetLayerEditable reports it as not editable even though editable was
  // just set back to 1, so new text is refused too.
  ASSERT_EQ(layer->SetLayerVisible(l, 0), kNoErr);
  EXPECT_EQ(layer->GetLayerEditable(l, &editable), kNoErr);
  EXPECT_FALSE(editable);
  EXPECT_EQ(text->NewPointText(kPlaceAboveAll, nullptr, kHorizontalTextOrientation, {0, 0}, &x),
            kHostLockedErr);
  // No art was made on the locked or hidden layer, so the listing is empty.
  EXPECT_TRUE(matching(kAnyArt).empty());
}

TEST_F(DocumentSuites, ViewCentreStartsAtThePageCentreAndOriginIsOnlyMetadata) {
  AIDocumentViewHandle v = nullptr;
  ASSERT_EQ(view->GetNthDocumentView(0, &v), kNoErr);
  AIRealPoint c{};
  ASSERT_EQ(view->GetDocumentViewCenter(v, &c), kNoErr);
  // The view centre is half the A4 width and height. Only view 0 exists, so index 1 is refused.
  EXPECT_FLOAT_EQ(c.h, doc::Document::kA4Width / 2);
  EXPECT_FLOAT_EQ(c.v, doc::Document::kA4Height / 2);
  EXPECT_EQ(view->GetNthDocumentView(1, &v), kHostBadParameterErr);

  AIArtHandle p = rect(group(kPlaceAboveAll, nullptr), 10, 20, 30, 0);
  AIRealPoint origin{100, 200};
  // The ruler origin is only recorded. The rectangle's left edge still reads 10, and the origin
  // reads back unchanged.
  ASSERT_EQ(document->SetDocumentRulerOrigin(&origin), kNoErr);
  AIRealRect r{};
  ASSERT_EQ(art->GetArtBounds(p, &r), kNoErr);
  EXPECT_EQ(r.left, 10);  // coordinates unchanged by the origin
  AIRealPoint back{};
  EXPECT_EQ(document->GetDocumentRulerOrigin(&back), kNoErr);
  EXPECT_EQ(back.h, 100);
}

TEST_F(DocumentSuites, WriteDocumentReplacesTheFileOnlyWhenComplete) {
  auto dir =
      std::filesystem::temp_directory_path() / ("quennet-write-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto target = dir / "out.ai";
  { std::ofstream(target) << "old"; }
  rect(group(kPlaceAboveAll, nullptr), 10, 20, 30, 0);
  // The path is passed as UTF-16 code units, and its length is the count of those units, not of
  // bytes.
  std::u16string p = target.u16string();
  auto units = reinterpret_cast<const ASUnicode*>(p.data());
  EXPECT_EQ(document->WriteDocument(units, static_cast<ASInt32>(p.size()), "Bogus Format", 0),
            kHostBadParameterErr);
  // The file still holds its three bytes, "old", after the unknown format is refused.
  EXPECT_EQ(std::filesystem::file_size(target), 3u);  // untouched
  EXPECT_EQ(document->WriteDocument(units, static_cast<ASInt32>(p.size()), kAINativeFileFormat, 1),
            kNoErr);
  auto back = doc::readDocumentFile(target);
  // Reads back the first layer's root, then its first group, then that group's first path, and
  // expects the four segments made by rect.
  EXPECT_EQ(back->layers()[0]->root->first->first->segments.size(), 4u);
  // The final argument of 1 is recorded in the host's last write as askForParms.
  EXPECT_TRUE(host.documents().lastWrite().askForParms);
  for (const char* format : {kAIPDFFileFormat, kAIEPSFileFormat})
    EXPECT_EQ(document->WriteDocument(units, static_cast<ASInt32>(p.size()), format, 0), kNoErr)
        << format;
  std::ifstream in(target, std::ios::binary);
  std::string head(30, '\0');
  in.read(head.data(), 30);
  // rfind with start 0 checks that the file begins with the EPS header. EPS was the last format
  // written.
  EXPECT_EQ(head.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u) << head;

  // A target in a folder that does not exist fails with an IO error.
  std::u16string missing = (dir / "no-such-folder" / "x.pdf").u16string();
  EXPECT_EQ(document->WriteDocument(reinterpret_cast<const ASUnicode*>(missing.data()),
                                    static_cast<ASInt32>(missing.size()), kAIPDFFileFormat, 0),
            kHostIOErr);
  // No temporary files are left behind.
  size_t entries = std::distance(std::filesystem::directory_iterator(dir), {});
  // After all the writes, only out.ai is in the folder, so no temporary file was left behind.
  EXPECT_EQ(entries, 1u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace host
