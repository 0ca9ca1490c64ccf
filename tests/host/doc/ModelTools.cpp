/*
 * Compares two documents field by field and builds random documents from a seed, for round-trip
 * tests. `differences` checks page size, origin, views and layers, then walks each layer's art
 * tree through `compareArt`, which recurses into children and into a text's path object. Every
 * comparison returns an empty string when nothing differs, or a message naming the first
 * difference found. `Generator` keeps one `mt19937` and the document being built. `run` draws
 * every random choice from that engine in a fixed order, so with the same standard library a seed
 * always gives the same document.
 */
#include "ModelTools.h"

#include <cstring>
#include <random>
#include <sstream>
#include <vector>

namespace host::doc::testing {

namespace {

// Messages name art by its id, so a failing test points at one object of the tree.
std::string where(const Art& a) { return "art #" + std::to_string(a.id); }

// Compares bytes rather than values, so 0.0 and -0.0 count as different, unlike with ==.
bool sameBits(AIReal x, AIReal y) { return std::memcmp(&x, &y, sizeof x) == 0; }
bool samePoint(AIRealPoint a, AIRealPoint b) { return sameBits(a.h, b.h) && sameBits(a.v, b.v); }

std::string compareArt(const Art& a, const Art& b);

// Walks both sibling lists in step and returns the first child difference. If one list ends first,
// for example 3 children against 2, the leftover pointer reports a count mismatch.
std::string compareChildren(const Art& a, const Art& b) {
  const Art* x = a.first;
  const Art* y = b.first;
  for (; x && y; x = x->next, y = y->next)
    if (auto d = compareArt(*x, *y); !d.empty()) return d;
  if (x || y) return where(a) + ": different number of children";
  return {};
}

// Checks run in a fixed order and stop at the first mismatch, so the message names the earliest
// differing field. Tags are compared by position, so the same tags in another order count as a
// difference.
std::string compareArt(const Art& a, const Art& b) {
  if (a.kind != b.kind) return where(a) + ": kind";
  if (a.attributes != b.attributes) return where(a) + ": attributes";
  if (a.tags.size() != b.tags.size()) return where(a) + ": tag count";
  for (size_t i = 0; i < a.tags.size(); ++i) {
    // Tag names are compared by the strings they point to, not by the pointers.
    if (*a.tags[i].name != *b.tags[i].name) return where(a) + ": tag name " + std::to_string(i);
    if (a.tags[i].value != b.tags[i].value) return where(a) + ": tag value " + *a.tags[i].name;
  }
  if (a.clipped != b.clipped) return where(a) + ": clipped";
  if (a.closed != b.closed) return where(a) + ": closed";
  if (a.segments.size() != b.segments.size()) return where(a) + ": segment count";
  for (size_t i = 0; i < a.segments.size(); ++i) {
    const auto& s = a.segments[i];
    const auto& t = b.segments[i];
    if (!samePoint(s.p, t.p) || !samePoint(s.in, t.in) || !samePoint(s.out, t.out) ||
        s.corner != t.corner)
      return where(a) + ": segment " + std::to_string(i);
  }
  // The whole style struct is compared byte for byte, like the point coordinates.
  if (std::memcmp(&a.style.get(), &b.style.get(), sizeof(AIPathStyle)) != 0)
    return where(a) + ": style";
  if (bool(a.text) != bool(b.text)) return where(a) + ": text";
  if (a.text) {
    const TextFrame& s = *a.text;
    const TextFrame& t = *b.text;
    if (s.type != t.type || s.orientation != t.orientation) return where(a) + ": text kind";
    if (!samePoint(s.anchor, t.anchor)) return where(a) + ": anchor";
    // The matrix entries use !=, so here a zero of either sign matches.
    if (s.matrix.a != t.matrix.a || s.matrix.b != t.matrix.b || s.matrix.c != t.matrix.c ||
        s.matrix.d != t.matrix.d)
      return where(a) + ": matrix";
    if (!(*s.story == *t.story)) return where(a) + ": story";
    if (bool(s.pathObject) != bool(t.pathObject)) return where(a) + ": path object";
    if (s.pathObject) {
      if (auto d = compareArt(*s.pathObject, *t.pathObject); !d.empty())
        return "path object of " + d;
      // Each path object must point back to the art that holds it in its own document.
      if (s.pathObject->owner != &a || t.pathObject->owner != &b)
        return where(a) + ": path object owner";
    }
  }
  // Children come last, so a difference in the object itself is reported before any in its
  // subtree.
  return compareChildren(a, b);
}

}  // namespace

std::string differences(const Document& a, const Document& b) {
  if (a.pageWidth() != b.pageWidth() || a.pageHeight() != b.pageHeight()) return "page size";
  if (!samePoint(a.rulerOrigin(), b.rulerOrigin())) return "origin";
  if (a.views().size() != b.views().size()) return "view count";
  for (size_t i = 0; i < a.views().size(); ++i)
    if (!samePoint(a.views()[i].center, b.views()[i].center)) return "view " + std::to_string(i);
  if (a.layers().size() != b.layers().size()) return "layer count";
  for (size_t i = 0; i < a.layers().size(); ++i) {
    const Layer& x = *a.layers()[i];
    const Layer& y = *b.layers()[i];
    std::string l = "layer " + std::to_string(i);
    if (x.title != y.title) return l + ": title";
    if (x.visible != y.visible || x.locked != y.locked) return l + ": flags";
    // The current layer is compared by index: layer i must be current in both documents or in
    // neither.
    if ((&x == a.currentLayer()) != (&y == b.currentLayer())) return l + ": current";
    // Art differences are prefixed with the layer, e.g. "layer 1: art #7: kind".
    if (auto d = compareArt(*x.root, *y.root); !d.empty()) return l + ": " + d;
  }
  // The art count is checked only after all trees match.
  if (a.artCount() != b.artCount()) return "art count";
  return {};
}

namespace {

class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}

  std::unique_ptr<Document> run() {
    auto doc = std::make_unique<Document>(pick(10.0, 5000.0), pick(10.0, 5000.0));
    doc_ = doc.get();
    // Adds 0 to 2 layers to the one a new document already holds. Titles are printable ASCII of up
    // to 12 characters.
    int layers = integer(0, 2);
    for (int i = 0; i < layers; ++i) doc_->addLayer(string(integer(0, 12), true));
    for (const auto& l : doc_->layers()) {
      doc_->setCurrentLayer(*l);
      fill(*l->root, 0);
      if (chance(0.3)) tag(*l->root);
    }
    // The current layer is chosen only after all layers are filled, uniformly among them.
    doc_->setCurrentLayer(*doc_->layers()[integer(0, static_cast<int>(doc_->layers().size()) - 1)]);
    for (const auto& l : doc_->layers()) {
      l->visible = !chance(0.2);
      l->locked = chance(0.2);
    }
    int views = integer(0, 2);
    for (int i = 0; i < views; ++i) doc_->addView(point());
    doc_->setRulerOrigin(point());
    return doc;
  }

 private:
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  // Both bounds are inclusive, as in `std::uniform_int_distribution`.
  int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  double pick(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  // Mixes exact zeros, whole numbers, large values, values below 1e-6 in magnitude and ordinary
  // ones, so that written numbers take many shapes.
  AIReal real() {
    switch (integer(0, 4)) {
      case 0:
        return 0.0f;
      case 1:
        return static_cast<AIReal>(integer(-2000, 2000));
      case 2:
        return static_cast<AIReal>(pick(-1e6, 1e6));
      case 3:
        return static_cast<AIReal>(pick(-1, 1) * 1e-6);
      default:
        return static_cast<AIReal>(pick(-1000, 1000));
    }
  }
  AIRealPoint point() { return {real(), real()}; }

  // Bytes for tag values and names: anything but zero, VT and 0x5C often.
  std::string string(int n, bool utf8 = false) {
    std::string s;
    for (int i = 0; i < n; ++i) {
      // The UTF-8 form only ever yields bytes from 0x20 to 0x7e.
      if (utf8) {
        s += static_cast<char>(integer(0x20, 0x7e));
        continue;
      }
      // Each of cases 0 to 2 has odds of 1 in 6, and the default has 3 in 6. Case 2 draws from
      // 0x81–0xfc.
      switch (integer(0, 5)) {
        case 0:
          s += '\v';
          break;
        case 1:
          s += '\x5c';
          break;
        case 2:
          s += static_cast<char>(integer(0x81, 0xfc));
          break;
        default:
          s += static_cast<char>(integer(1, 255));
      }
    }
    return s;
  }

  // Draws 0 to 4 tags. 70% of names come from six fixed ones, so one name often repeats on the
  // same art. One value in five is empty; the rest are up to 300 bytes.
  void tag(Art& a) {
    int n = integer(0, 4);
    for (int i = 0; i < n; ++i) {
      std::string name =
          chance(0.7) ? "TB_" + std::to_string(integer(0, 5)) : string(integer(1, 8));
      a.setTag(name, chance(0.2) ? std::string() : string(integer(0, 300)));
    }
  }

  void path(Art& p) {
    int n = integer(0, 6);
    for (int i = 0; i < n; ++i) {
      AIPathSegment s{point(), point(), point(), static_cast<ASBoolean>(integer(0, 1))};
      // Sides that keep a coordinate, as a rectangle's do; and a zero of
      // either sign, which only the bits tell apart.
      if (i && chance(0.3)) s.p.h = p.segments.back().p.h;
      if (i && chance(0.3)) s.p.v = p.segments.back().p.v;
      if (chance(0.1)) s.p.v = chance(0.5) ? 0.0f : -0.0f;
      // Half the segments have both handles on the anchor, i.e. no curve there.
      if (chance(0.5)) s.in = s.out = s.p;
      p.segments.push_back(s);
    }
    p.closed = chance(0.5);
    AIPathStyle st = defaultPathStyle();
    st.fillPaint = integer(0, 1);
    st.fill.color.kind = static_cast<AIColorTag>(integer(0, 2));
    // Only the gray and four-colour kinds get component values.
    if (st.fill.color.kind == kGrayColor) st.fill.color.c.g.gray = static_cast<AIReal>(pick(0, 1));
    if (st.fill.color.kind == kFourColor) st.fill.color.c.f = {real(), real(), real(), real()};
    st.fill.overprint = integer(0, 1);
    st.strokePaint = integer(0, 1);
    st.stroke.width = static_cast<AIReal>(pick(0, 10));
    st.evenodd = integer(0, 1);
    // The style is stored after `normalizedStyle`, the form the comparison sees.
    p.style = normalizedStyle(st);
    p.attributes = integer(0, 15);
    tag(p);
  }

  // The font is one of two fixed names half and a quarter of the time, otherwise 1 to 10 random
  // bytes. Leading is set only half the time.
  host::text::CharFeatures features() {
    host::text::CharFeatures f;
    f.font = chance(0.5) ? "Osaka" : chance(0.5) ? "OCRB-Circle" : string(integer(1, 10));
    f.size = pick(0.5, 200);
    f.tracking = integer(-500, 500);
    if (chance(0.5)) f.leading = pick(0, 300);
    f.styleRunAlignment = integer(0, 5);
    return f;
  }

  // Starts from an empty story, then appends 0 to 4 runs of 1 to 12 UTF-16 units, each run with
  // its own features. Units include CR, lone or paired surrogates, C0 controls and CJK.
  void story(host::text::Story& s) {
    s = host::text::Story(u"", features());
    int runs = integer(0, 4);
    for (int r = 0; r < runs; ++r) {
      std::u16string t;
      int n = integer(1, 12);
      for (int i = 0; i < n; ++i) {
        switch (integer(0, 6)) {
          case 0:
            t += u'\r';
            break;
          case 1:
            t += static_cast<char16_t>(integer(0xD800, 0xDFFF));
            break;  // surrogates, paired or not
          case 2:
            t += static_cast<char16_t>(integer(0, 0x1f));
            break;
          case 3:
            t += static_cast<char16_t>(integer(0x3000, 0x9fff));
            break;
          default:
            t += static_cast<char16_t>(integer(0x20, 0x7e));
        }
      }
      s.insert(s.size(), t, features());
    }
    // Justification is set once per paragraph, after all runs exist, since runs with CR change the
    // paragraphs.
    auto paras = s.paragraphs();
    for (const auto& p : paras)
      s.setJustification(p.begin, p.end, static_cast<host::text::Justification>(integer(0, 6)));
  }

  // Groups (kind 3) and path texts (kind 4) are drawn only while depth < 4. So the recursion stops
  // at depth 4, e.g. root 0 → groups at depths 1, 2, 3, 4, whose fills make only paths and point
  // texts.
  void fill(Art& parent, int depth) {
    int n = integer(0, depth == 0 ? 6 : 3);
    for (int i = 0; i < n; ++i) {
      int kind = integer(0, depth < 4 ? 4 : 2);
      // Directly under a layer root, half the art is placed above all with no reference object.
      // Everything else goes inside the parent at the bottom.
      int16_t order =
          parent.kind == ArtKind::LayerRoot && chance(0.5) ? kPlaceAboveAll : kPlaceInsideOnBottom;
      Art* prep = order == kPlaceAboveAll ? nullptr : &parent;
      if (kind == 0 || kind == 1) {
        path(doc_->newArt(ArtKind::Path, order, prep));
      } else if (kind == 2) {
        Art& t =
            doc_->newPointText(order, prep, static_cast<AITextOrientation>(integer(0, 1)), point());
        story(*t.text->story);
        // Turned by another editor: a quarter turn, a mirror, or any matrix
        // whose numbers take all their digits.
        if (chance(0.3)) t.text->matrix = {0, 1, -1, 0};
        if (chance(0.2)) t.text->matrix = {-1, 0, 0, 1};
        // Later assignments win, so the random matrix replaces a quarter turn or mirror chosen
        // above. All three draws always happen, keeping the sequence fixed.
        if (chance(0.3)) t.text->matrix = {pick(-3, 3), pick(-3, 3), pick(-3, 3), pick(-3, 3)};
        t.attributes = integer(0, 15);
        tag(t);
      } else if (kind == 3) {
        Art& g = doc_->newArt(ArtKind::Group, kPlaceInsideOnBottom, &parent);
        g.attributes = integer(0, 15);
        g.clipped = chance(0.3);
        tag(g);
        fill(g, depth + 1);
        if (chance(0.3)) {
          // The compound path is added on top of the group after the group's own children.
          Art& cp = doc_->newArt(ArtKind::CompoundPath, kPlaceInsideOnTop, &g);
          cp.attributes = integer(0, 15);
          tag(cp);
          int members = integer(0, 3);
          for (int m = 0; m < members; ++m)
            path(doc_->newArt(ArtKind::Path, kPlaceInsideOnBottom, &cp));
        }
      } else {
        Art& p = doc_->newArt(ArtKind::Path, kPlaceInsideOnBottom, &parent);
        path(p);
        auto type = chance(0.5) ? kInPathTextType : kOnPathTextType;
        // The text is placed above the new path and built from that path.
        Art& t = doc_->newPathText(type, kPlaceAbove, &p, kHorizontalTextOrientation, p);
        story(*t.text->story);
        tag(t);
      }
    }
  }

  std::mt19937 rng_;
  // Set by `run` and used by `fill` to create art in the document being built.
  Document* doc_ = nullptr;
};

}  // namespace

// Each call uses a fresh generator, so the result depends only on `seed`.
std::unique_ptr<Document> randomDocument(uint32_t seed) { return Generator(seed).run(); }

}  // namespace host::doc::testing
