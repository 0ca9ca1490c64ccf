// The compact parts of art records and the store behind them, each checked
// against a plain standard container doing the same random edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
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
using host::doc::TagValue;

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

// The counts and the corner flag of an anchors-only path share a few bits
// of the record: every corner byte a segment brings and the longest path
// allowed still read back exactly, and one segment more is refused.
TEST(Segments, HoldCornerBytesAndTheLongestPathExactly) {
  for (uint8_t corner : {0, 1, 2, 255}) {
    for (bool curves : {false, true}) {
      Segments got;
      std::vector<AIPathSegment> want;
      for (size_t i = 0; i < Segments::kMaxSize; ++i) {
        AIPathSegment s{};
        s.p = s.in = s.out = {static_cast<AIReal>(i), static_cast<AIReal>(i % 7)};
        if (curves && i % 2) s.out.h += 0.5f;
        s.corner = corner;
        got.push_back(s);
        want.push_back(s);
      }
      expectSame(got, want, corner);
      EXPECT_THROW(got.push_back(want[0]), std::length_error);
      EXPECT_THROW(got.resize(Segments::kMaxSize + 1), std::length_error);
      expectSame(got, want, corner);
      got.resize(1);
      want.resize(1);
      expectSame(got, want, corner);
    }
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

// Values of every length around what a value keeps in place, with bytes
// that are not text, through assignments from others and from themselves.
TEST(TagValue, HoldsExactlyTheBytesGivenThroughCopiesMovesAndSelfAssignment) {
  std::mt19937 rng(7);
  constexpr size_t kSlots = 6;
  for (int run = 0; run < 100; ++run) {
    std::vector<TagValue> got(kSlots);
    std::vector<std::string> want(kSlots);
    for (int step = 0; step < 60; ++step) {
      size_t i = rng() % kSlots, j = rng() % kSlots;
      switch (rng() % 6) {
        case 0:
          got[i] = got[j];
          want[i] = want[j];
          break;
        case 1:
          got[i] = std::move(got[j]);
          want[i] = i == j ? want[i] : std::exchange(want[j], std::string());
          break;
        case 2: {
          // Part of its own bytes, from either end.
          size_t from = want[i].empty() ? 0 : rng() % want[i].size();
          got[i].assign(got[i].view().substr(from));
          want[i] = want[i].substr(from);
          break;
        }
        case 3: {
          TagValue copy(got[j]);
          got[i] = std::move(copy);
          want[i] = want[j];
          break;
        }
        default: {
          std::string bytes(rng() % 12, '\0');
          for (char& c : bytes)
            c = static_cast<char>(rng() % 4 == 0 ? rng() % 256 : 'a' + rng() % 26);
          got[i] = TagValue(bytes);
          want[i] = bytes;
        }
      }
      for (size_t k = 0; k < kSlots; ++k) {
        ASSERT_EQ(got[k].size(), want[k].size()) << "step " << step << ", slot " << k;
        ASSERT_EQ(std::string_view(got[k]), want[k]) << "step " << step << ", slot " << k;
        ASSERT_EQ(std::string(got[k]), want[k]);
        ASSERT_EQ(got[k].empty(), want[k].empty());
      }
    }
  }
}

// A list in place, grown onto the heap, emptied there and filled again.
TEST(TagList, FindsEveryTagAgainAfterEmptyingAndRefilling) {
  std::mt19937 rng(9);
  static const std::string names[] = {"TB_MEMO", "TB_OBJ", "TB_KIND", "TB_INPUT"};
  for (int run = 0; run < 200; ++run) {
    TagList got;
    std::vector<std::pair<const std::string*, std::string>> want;
    for (int step = 0; step < 40; ++step) {
      // Runs of removals empty the list now and then.
      bool remove = !want.empty() && (step / 8) % 2 == 1;
      if (remove) {
        size_t i = rng() % want.size();
        got.erase(got.begin() + i);
        want.erase(want.begin() + i);
      } else {
        std::string value(rng() % 10, static_cast<char>('0' + step % 10));
        const std::string* name = &names[rng() % std::size(names)];
        got.push_back({name, value});
        want.emplace_back(name, value);
      }
      ASSERT_EQ(got.size(), want.size()) << step;
      ASSERT_EQ(got.empty(), want.empty());
      size_t i = 0;
      for (const Tag& t : got) {
        ASSERT_EQ(t.name, want[i].first) << step;
        ASSERT_EQ(t.value, want[i].second) << step;
        ++i;
      }
      if (!want.empty()) {
        EXPECT_EQ(got.front().value, want.front().second);
        EXPECT_EQ(got.back().value, want.back().second);
      }
    }
  }
}

// The links an art record shares between kinds, after random edits of a
// document, against a plain model of its tree: children through first, last
// and the sibling links; a path's style; a text frame's own part; a path
// object's owner; and every other kind reading null or the default style.
TEST(ArtLinks, EachKindReadsOnlyItsOwnLinksWhateverTheEdits) {
  struct Model {
    std::vector<Art*> children;
    AIPathStyle style = host::doc::defaultPathStyle();
    Art* owner = nullptr;
  };
  auto grayStyle = [](float gray) {
    AIPathStyle s = host::doc::defaultPathStyle();
    s.fillPaint = 1;
    s.fill.color.kind = kGrayColor;
    s.fill.color.c.g.gray = gray;
    return s;
  };
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    std::mt19937 rng(seed);
    Document doc;
    Art* root = doc.currentLayer()->root;
    std::map<Art*, Model> model{{root, {}}};
    model[doc.addLayer("Layer 2").root];  // each art reads the layer it is in
    std::vector<AIArtHandle> dead;
    auto pick = [&](auto&& wanted) -> Art* {
      std::vector<Art*> fit;
      for (auto& [a, m] : model)
        if (wanted(*a)) fit.push_back(a);
      return fit.empty() ? nullptr : fit[rng() % fit.size()];
    };
    auto siblings = [&](Art& a) -> std::vector<Art*>& { return model.at(a.parent).children; };
    auto placedAt = [&](Art& a) {
      // Where the new art went: read back from its parent in the model.
      auto& list = model.at(a.parent).children;
      auto at = a.next ? std::find(list.begin(), list.end(), a.next) : list.end();
      list.insert(at, &a);
    };
    auto drop = [&](auto&& self, Art* a) -> void {
      for (Art* c : model.at(a).children) self(self, c);
      if (a->text && a->text->pathObject) self(self, a->text->pathObject);
      dead.push_back(a->handle());
      model.erase(a);
    };
    for (int step = 0; step < 150; ++step) {
      int op = static_cast<int>(rng() % 10);
      Art* container =
          pick([](const Art& a) { return a.kind != ArtKind::CompoundPath && a.isContainer(); });
      if (op <= 3) {
        // New group, path or compound path inside or next to existing art.
        ArtKind kind = op == 0 ? ArtKind::Group : op == 1 ? ArtKind::CompoundPath : ArtKind::Path;
        Art* prep =
            pick([&](const Art& a) { return a.parent && a.parent->kind != ArtKind::CompoundPath; });
        int16_t order = prep && rng() % 2 ? (rng() % 2 ? kPlaceAbove : kPlaceBelow)
                                          : (rng() % 2 ? kPlaceInsideOnTop : kPlaceInsideOnBottom);
        if (order == kPlaceInsideOnTop || order == kPlaceInsideOnBottom) prep = container;
        Art& a = doc.newArt(kind, order, prep);
        model[&a];
        placedAt(a);
      } else if (op == 4) {
        Art* compound = pick([](const Art& a) { return a.kind == ArtKind::CompoundPath; });
        if (!compound) continue;
        Art& a = doc.newArt(ArtKind::Path, kPlaceInsideOnBottom, compound);
        model[&a];
        placedAt(a);
      } else if (op == 5) {
        Art& t = doc.newPointText(kPlaceInsideOnTop, container, kHorizontalTextOrientation, {1, 2});
        model[&t];
        placedAt(t);
      } else if (op == 6) {
        Art* path = pick([](const Art& a) {
          return a.kind == ArtKind::Path && a.parent && a.parent->kind != ArtKind::CompoundPath;
        });
        if (!path) continue;
        Art& t =
            doc.newPathText(kInPathTextType, kPlaceAbove, path, kHorizontalTextOrientation, *path);
        model[&t];
        placedAt(t);
        auto& list = siblings(t);
        list.erase(std::find(list.begin(), list.end(), path));
        model.at(path).owner = &t;
      } else if (op == 7) {
        Art* path = pick([](const Art& a) { return a.kind == ArtKind::Path; });
        if (!path) continue;
        AIPathStyle style = grayStyle(static_cast<float>(rng() % 5) / 4);
        doc.setStyle(*path, style);
        model.at(path).style = style;
      } else {
        Art* victim = pick([](const Art& a) { return a.parent != nullptr; });
        if (!victim) continue;
        auto& list = siblings(*victim);
        list.erase(std::find(list.begin(), list.end(), victim));
        drop(drop, victim);
        doc.dispose(*victim);
      }

      ASSERT_EQ(doc.artCount(), model.size()) << "seed " << seed << ", step " << step;
      for (auto& [a, m] : model) {
        SCOPED_TRACE(testing::Message()
                     << "seed " << seed << ", step " << step << ", art #" << a->id);
        ASSERT_EQ(doc.find(a->handle()), a);
        EXPECT_EQ(a->document(), &doc);
        // A layer's root keeps its layer where other art has its sibling in front.
        ASSERT_NE(a->layer(), nullptr);
        if (a->kind == ArtKind::LayerRoot) {
          EXPECT_EQ(a->layer()->root, a);
          EXPECT_EQ(a->prev, nullptr);
        }
        EXPECT_EQ(a->first, m.children.empty() ? nullptr : m.children.front());
        EXPECT_EQ(a->last, m.children.empty() ? nullptr : m.children.back());
        const Art* c = a->first;
        const Art* before = nullptr;
        for (Art* want : m.children) {
          ASSERT_EQ(c, want);
          EXPECT_EQ(c->parent, a);
          EXPECT_EQ(c->prev, before);
          EXPECT_EQ(c->layer(), a->layer());
          before = c;
          c = c->next;
        }
        EXPECT_EQ(c, nullptr);
        EXPECT_EQ(0, std::memcmp(&a->style.get(), &m.style, sizeof m.style));
        EXPECT_EQ(bool(a->text), a->kind == ArtKind::TextFrame);
        if (a->text) {
          EXPECT_EQ(a->text.get(), &*a->text);
        }
        EXPECT_EQ(a->owner, m.owner);
        if (m.owner) {
          EXPECT_EQ(m.owner->text->pathObject, a);
        }
      }
    }
    for (AIArtHandle h : dead) EXPECT_EQ(doc.find(h), nullptr);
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
