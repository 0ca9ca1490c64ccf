// The groups and text frames a document lists without walking its tree stay
// exactly what a walk of the tree finds, in the walk's order, through every
// way art is made, placed, nested, moved into a text frame, read from a file
// and removed.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Guard.h"
#include "ModelTools.h"
#include "NativeFormat.h"

namespace host::doc {
namespace {

using testing::randomDocument;

// Empty when both kinds' lists are the walk's; otherwise what differs.
std::string indexAgainstWalk(const Document& d) {
  std::string out;
  for (ArtKind kind : {ArtKind::Group, ArtKind::TextFrame}) {
    std::vector<const Art*> walk, listed;
    d.forEachArt([&](const Art& a) {
      if (a.kind == kind) walk.push_back(&a);
    });
    d.forEachOfKind(kind, [&](const Art& a) { listed.push_back(&a); });
    std::vector<AIArtHandle> copied(d.indexOf(kind)->size());
    if (!copied.empty()) d.indexOf(kind)->copyTo(copied.data());
    std::vector<AIArtHandle> walkHandles;
    for (const Art* a : walk) walkHandles.push_back(a->handle());
    const char* name = kind == ArtKind::Group ? "groups" : "texts";
    if (listed != walk)
      out += std::string(name) + ": " + std::to_string(listed.size()) + " listed, " +
             std::to_string(walk.size()) + " walked; ";
    if (copied != walkHandles) out += std::string(name) + ": the copied handles differ; ";
  }
  return out;
}

TEST(ArtIndex, RandomDocumentsAndTheirFilesListWhatTheWalkFinds) {
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto doc = randomDocument(seed);
    ASSERT_EQ(indexAgainstWalk(*doc), "");
    auto back = readDocument(writeNative(*doc));
    ASSERT_EQ(indexAgainstWalk(*back), "");

    // Take the document apart in random order: whole groups with what they
    // hold, single texts and paths, nested or not.
    std::mt19937 rng(seed);
    for (auto& layer : back->layers()) {
      layer->visible = true;
      layer->locked = false;
    }
    // Every third step a list of each kind is lent first and held across
    // the removal: it keeps what it showed.
    for (int step = 0;; ++step) {
      std::vector<Art*> all;
      back->forEachArt([&](Art& a) { all.push_back(&a); });
      if (all.empty()) break;
      std::vector<ArtIndex::Lent> held;
      std::vector<std::vector<AIArtHandle>> shown;
      if (step % 3 == 0)
        for (ArtKind kind : {ArtKind::Group, ArtKind::TextFrame}) {
          held.push_back(back->lendIndex(kind));
          shown.emplace_back(back->indexOf(kind)->size());
          if (!shown.back().empty()) back->indexOf(kind)->copyTo(shown.back().data());
        }
      back->dispose(*all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)]);
      for (size_t i = 0; i < held.size(); ++i)
        ASSERT_EQ(std::vector<AIArtHandle>(held[i].data, held[i].data + held[i].size), shown[i]);
      ASSERT_EQ(indexAgainstWalk(*back), "");
    }
    EXPECT_TRUE(back->indexOf(ArtKind::Group)->empty());
    EXPECT_TRUE(back->indexOf(ArtKind::TextFrame)->empty());
  }
}

TEST(ArtIndex, EditsAcrossLayersKeepTheWalksOrder) {
  // Art placed every way in three layers, the current one changing; many
  // groups at one spot, so that siblings are numbered afresh; texts taking
  // their paths out of the tree; groups full of art removed at once, so the
  // lists shrink as well as grow.
  Document d;
  d.addLayer("Layer 2");
  d.addLayer("Layer 3");
  std::mt19937 rng(11);
  auto number = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto live = [&] {
    std::vector<Art*> all;
    d.forEachArt([&](Art& a) { all.push_back(&a); });
    return all;
  };
  auto pick = [&](const std::vector<Art*>& all) {
    return all[static_cast<size_t>(number(0, static_cast<int>(all.size()) - 1))];
  };
  for (int step = 0; step < 1500; ++step) {
    auto all = live();
    const int what = number(0, 11);
    if (what == 0) {
      d.setCurrentLayer(*d.layers()[static_cast<size_t>(number(0, 2))]);
    } else if (all.empty() || what == 1) {
      d.newArt(number(0, 1) ? ArtKind::Group : ArtKind::Path,
               number(0, 1) ? kPlaceAboveAll : kPlaceBelowAll, nullptr);
    } else if (what == 2 && all.size() > 4) {
      d.dispose(*pick(all));
    } else {
      Art* prep = pick(all);
      int16_t order = prep->kind == ArtKind::Group && number(0, 1)
                          ? (number(0, 1) ? kPlaceInsideOnTop : kPlaceInsideOnBottom)
                          : (number(0, 1) ? kPlaceAbove : kPlaceBelow);
      if (prep->parent && prep->parent->kind == ArtKind::CompoundPath) order = kPlaceAboveAll;
      if (what == 3) {
        d.newPointText(order, prep, kHorizontalTextOrientation, {1, 2});
      } else if (what == 4) {
        Art& path = d.newArt(ArtKind::Path, order, prep);
        d.newPathText(kInPathTextType, kPlaceAbove, &path, kHorizontalTextOrientation, path);
      } else if (what == 5 && step % 50 == 0) {
        for (int i = 0; i < 120; ++i) d.newArt(ArtKind::Group, kPlaceAbove, prep);
      } else if (what == 6 && step % 100 == 0) {
        // A group holding a hundred groups and texts, then gone again.
        Art& g = d.newArt(ArtKind::Group, order, prep);
        for (int i = 0; i < 50; ++i) {
          Art& inner = d.newArt(ArtKind::Group, kPlaceInsideOnBottom, &g);
          d.newPointText(kPlaceInsideOnTop, &inner, kHorizontalTextOrientation, {3, 4});
        }
        ASSERT_EQ(indexAgainstWalk(d), "") << "step " << step;
        if (number(0, 1)) d.dispose(g);
      } else {
        d.newArt(number(0, 2) ? ArtKind::Group : ArtKind::Path, order, prep);
      }
    }
    if (step % 25 == 0) {
      ASSERT_EQ(indexAgainstWalk(d), "") << "step " << step;
    }
  }
  EXPECT_EQ(indexAgainstWalk(d), "");
  EXPECT_GT(d.indexOf(ArtKind::Group)->size(), 100u);
  EXPECT_GT(d.indexOf(ArtKind::TextFrame)->size(), 20u);
  auto back = readDocument(writeNative(d));
  EXPECT_EQ(indexAgainstWalk(*back), "");
}

// A refused placement leaves nothing behind in the lists either.
TEST(ArtIndex, RefusedArtIsNotListed) {
  Document d;
  Art& g = d.newArt(ArtKind::Group, kPlaceAboveAll, nullptr);
  d.currentLayer()->locked = true;
  EXPECT_THROW(d.newArt(ArtKind::Group, kPlaceInsideOnTop, &g), HostError);
  EXPECT_THROW(d.newPointText(kPlaceAbove, &g, kHorizontalTextOrientation, {0, 0}), HostError);
  EXPECT_THROW(d.dispose(g), HostError);
  EXPECT_EQ(d.indexOf(ArtKind::Group)->size(), 1u);
  EXPECT_TRUE(d.indexOf(ArtKind::TextFrame)->empty());
  EXPECT_EQ(indexAgainstWalk(d), "");
}

}  // namespace
}  // namespace host::doc
