// The compact parts of art records and the store behind them, each checked
// against a plain standard container doing the same random edits.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ArtParts.h"
#include "ArtStore.h"
#include "Document.h"

namespace {

using host::doc::Art;
using host::doc::ArtKind;
using host::doc::Document;
using host::doc::HandleTable;
using host::doc::Segments;
using host::doc::Tag;
using host::doc::TagList;

bool sameBytes(const AIPathSegment& a, const AIPathSegment& b) {
  auto same = [](AIRealPoint x, AIRealPoint y) {
    return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y);
  };
  return same(a.p, b.p) && same(a.in, b.in) && same(a.out, b.out) && a.corner == b.corner;
}

void expectSame(const Segments& got, const std::vector<AIPathSegment>& want, int step) {
  ASSERT_EQ(got.size(), want.size()) << "step " << step;
  size_t i = 0;
  for (AIPathSegment s : got) {
    ASSERT_TRUE(sameBytes(s, want[i])) << "step " << step << ", segment " << i;
    ASSERT_TRUE(sameBytes(got[i], want[i]));
    ++i;
  }
  EXPECT_EQ(i, want.size());
}

// Anchors with handles on them (the common case, in both corner flags),
// curves, a handle off by a signed zero only, and zero segments.
AIPathSegment randomSegment(std::mt19937& rng) {
  std::uniform_int_distribution<int> kind(0, 9), coord(-3, 3);
  AIRealPoint p{static_cast<AIReal>(coord(rng)), static_cast<AIReal>(coord(rng))};
  AIPathSegment s{};
  s.p = s.in = s.out = p;
  switch (kind(rng)) {
    case 0:
      s.corner = 1;
      break;
    case 1:
      s.out = {p.h + 0.5f, p.v};
      break;
    case 2:
      s.in = {p.h, p.v - 0.25f};
      s.corner = 1;
      break;
    case 3:
      s.p = s.in = s.out = {0.0f, 0.0f};
      s.out.h = -0.0f;  // equal as numbers, not as bytes
      break;
    case 4:
      s = AIPathSegment{};
      break;
    default:
      break;
  }
  return s;
}

TEST(Segments, ReadBackExactlyWhatWasSetWhateverTheMix) {
  std::mt19937 rng(11);
  for (int run = 0; run < 300; ++run) {
    Segments got;
    std::vector<AIPathSegment> want;
    std::uniform_int_distribution<int> op(0, 9);
    for (int step = 0; step < 40; ++step) {
      switch (op(rng)) {
        case 0:
          if (!want.empty()) {
            size_t i = rng() % want.size();
            AIPathSegment s = randomSegment(rng);
            got.set(i, s);
            want[i] = s;
          }
          break;
        case 1: {
          size_t n = rng() % 12;
          got.resize(n);
          want.resize(n, AIPathSegment{});
          break;
        }
        case 2:
          got.reserve(rng() % 20);
          break;
        default: {
          AIPathSegment s = randomSegment(rng);
          got.push_back(s);
          want.push_back(s);
        }
      }
      expectSame(got, want, step);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(Segments, RectanglesOfEitherCornerFlagStayWholeThroughLaterEdits) {
  for (uint8_t corner : {0, 1}) {
    Segments got;
    std::vector<AIPathSegment> want;
    for (int i = 0; i < 4; ++i) {
      AIPathSegment s{};
      s.p = s.in = s.out = {static_cast<AIReal>(i & 2), static_cast<AIReal>((i + 1) & 2)};
      s.corner = corner;
      got.push_back(s);
      want.push_back(s);
    }
    expectSame(got, want, 0);
    // A fifth anchor with the other flag, then a curve: nothing read so
    // far changes.
    AIPathSegment other = want[0];
    other.corner = !corner;
    got.push_back(other);
    want.push_back(other);
    expectSame(got, want, 1);
    AIPathSegment curve = want[1];
    curve.out.h += 1;
    got.set(1, curve);
    want[1] = curve;
    expectSame(got, want, 2);
  }
}

TEST(TagList, KeepsOrderAndBytesThroughAddsAndRemovals) {
  std::mt19937 rng(5);
  static const std::string names[] = {"A", "B", "C", "D", "E", "F", "G"};
  for (int run = 0; run < 200; ++run) {
    TagList got;
    std::vector<Tag> want;
    for (int step = 0; step < 30; ++step) {
      if (!want.empty() && rng() % 3 == 0) {
        size_t i = rng() % want.size();
        got.erase(got.begin() + i);
        want.erase(want.begin() + i);
      } else {
        // Short values stay in the string; long ones and bytes that are
        // not text must move with the tag as well.
        std::string value(rng() % 3 == 0 ? 40 : rng() % 6, static_cast<char>('a' + step));
        if (step % 5 == 0) value += std::string("\0\x83", 2);
        const std::string* name = &names[rng() % std::size(names)];
        got.push_back({name, value});
        want.push_back({name, value});
      }
      ASSERT_EQ(got.size(), want.size());
      for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(got[i].name, want[i].name) << step;
        ASSERT_EQ(got[i].value, want[i].value) << step;
      }
    }
  }
}

struct Item {
  uint64_t id;
};

// Numbers in sequence (as the host hands them out), with gaps, and in strides
// that put many on the same place of a table indexed by their low bits.
TEST(HandleTable, FindsExactlyWhatIsLiveForAnyPatternOfNumbers) {
  for (uint64_t stride : {1ull, 3ull, 64ull, 4096ull, 1ull << 20}) {
    HandleTable<Item> table;
    std::map<uint64_t, Item*> want;
    std::vector<std::unique_ptr<Item>> items;
    std::mt19937 rng(static_cast<unsigned>(stride));
    uint64_t next = 1;
    for (int step = 0; step < 20000; ++step) {
      if (!want.empty() && rng() % 3 == 0) {
        auto it = want.begin();
        std::advance(it, rng() % want.size());
        EXPECT_TRUE(table.erase(it->first));
        EXPECT_FALSE(table.erase(it->first)) << "removed twice";
        want.erase(it);
      } else {
        items.push_back(std::make_unique<Item>(Item{next}));
        table.insert(items.back().get());
        want[next] = items.back().get();
        next += stride;
      }
    }
    ASSERT_EQ(table.size(), want.size()) << stride;
    for (uint64_t id = 1; id < next; id += stride) {
      auto it = want.find(id);
      ASSERT_EQ(table.find(id), it == want.end() ? nullptr : it->second) << stride << " " << id;
    }
    EXPECT_EQ(table.find(0), nullptr);
    size_t visited = 0;
    table.forEach([&](Item* item) {
      ++visited;
      EXPECT_EQ(want.at(item->id), item);
    });
    EXPECT_EQ(visited, want.size());
  }
}

// A table large enough for huge pages takes them as they come, zeroed: even
// pages given back dirty must come back reading as zeros.
TEST(HandleTable, AHugeTableStartsEmptyOnPagesUsedBefore) {
  constexpr size_t kBytes = host::doc::kHugePageBytes;
  for (int i = 0; i < 2; ++i) {
    void* used = host::doc::takeHugePages(kBytes);
    std::memset(used, 0xA5, kBytes);
    host::doc::giveHugePages(used, kBytes);
  }
  void* again = host::doc::takeHugePages(kBytes);
  const std::vector<unsigned char> zeros(kBytes, 0);
  EXPECT_EQ(std::memcmp(again, zeros.data(), kBytes), 0);
  host::doc::giveHugePages(again, kBytes);

  // Enough numbers for a table of huge pages; the even ones are never in it.
  HandleTable<Item> table;
  std::vector<Item> items(140000);
  for (size_t i = 0; i < items.size(); ++i) {
    items[i].id = 2 * i + 1;
    table.insert(&items[i]);
  }
  size_t wrong = 0;
  for (size_t i = 0; i < items.size(); ++i)
    wrong += table.find(2 * i + 1) != &items[i] || table.find(2 * i + 2) != nullptr;
  EXPECT_EQ(wrong, 0u);
  size_t visited = 0;
  table.forEach([&](Item*) { ++visited; });
  EXPECT_EQ(visited, items.size());
}

// Records are made again in the places of disposed ones; the old handles
// must stay dead all the same.
TEST(ArtStore, DisposedArtStaysDeadWhenItsPlaceIsReused) {
  Document doc;
  std::vector<AIArtHandle> dead;
  for (int round = 0; round < 50; ++round) {
    Art& group = doc.newArt(ArtKind::Group, kPlaceAboveAll, nullptr);
    for (int i = 0; i < 30; ++i) {
      Art& p = doc.newArt(ArtKind::Path, kPlaceInsideOnBottom, &group);
      doc.setTag(p, "TB_MEMO", std::string(round % 2 ? 30 : 3, 'x'));
    }
    dead.push_back(group.handle());
    dead.push_back(group.first->handle());
    dead.push_back(group.last->handle());
    doc.dispose(group);
  }
  Art& live = doc.newArt(ArtKind::Path, kPlaceAboveAll, nullptr);
  for (AIArtHandle h : dead) EXPECT_EQ(doc.find(h), nullptr);
  EXPECT_EQ(doc.find(live.handle()), &live);
  EXPECT_EQ(doc.artCount(), 2u) << "the layer's own and the new path";
}

// Enough art to fill the pool's largest blocks and a table of several
// megabytes, with every other path disposed on the way.
TEST(ArtStore, ALargeDocumentFindsEveryLiveObject) {
  auto doc = std::make_unique<Document>();
  std::vector<AIArtHandle> live, dead;
  for (int i = 0; i < 40000; ++i) {
    Art& p = doc->newArt(ArtKind::Path, kPlaceAboveAll, nullptr);
    AIPathSegment s{};
    s.p = s.in = s.out = {static_cast<AIReal>(i), 1};
    doc->setSegments(p, 0, &s, 1);
    if (i % 2) {
      dead.push_back(p.handle());
      doc->dispose(p);
    } else {
      live.push_back(p.handle());
    }
  }
  ASSERT_EQ(doc->artCount(), live.size() + 1);
  for (size_t i = 0; i < live.size(); ++i) {
    Art* a = doc->find(live[i]);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->segments[0].p.h, static_cast<AIReal>(2 * i));
  }
  for (AIArtHandle h : dead) ASSERT_EQ(doc->find(h), nullptr);
  doc.reset();  // every record and block given back (the sanitizer build checks)
}

}  // namespace
