/*
 * Keeps a document's art as trees hung from one root record per layer. create takes a record from
 * the pool and enters it in the handle table under a fresh number; link and unlink splice it among
 * its siblings and keep the group and text indexes in document order; destroy and drop give back
 * whole subtrees. Sibling order is a double per record, so DocumentOrder compares any two records
 * by climbing to the siblings that separate them. Points, colours, styles and segments from a
 * plug-in are checked and normalized before they are stored, and most changes end with a call to
 * changed naming what moved.
 */
#include "Document.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_set>

#include "../loader/Guard.h"
#include "Layout.h"
#include "Limits.h"

namespace host::doc {

namespace {

// Tag names are interned once for the life of the process: GetNthTag hands
// out pointers to them, and the set of names in use is small.
const std::string* internName(std::string_view name) {
  // The transparent hash and equal_to<> let find take a string_view without building a std::string
  // for each lookup.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // A node-based set: an element's address does not change when later names are added, so the
  // pointers handed out stay valid for the life of the process.
  static std::unordered_set<std::string, Hash, std::equal_to<>> pool;
  // Plug-ins name tags with the same few strings of their own, art after
  // art: where the name's bytes lie picks a remembered name, which is taken
  // when the bytes still say it.
  static const std::string* recent[64] = {};
  // The cache is keyed by the address of the caller's bytes, not their content. A different string
  // at the same address fails the compare below and falls through to the set.
  const uint64_t where = reinterpret_cast<uintptr_t>(name.data());
  // Shifting the 64-bit product right by 58 keeps its top 6 bits, an index from 0 to 63 for the 64
  // slots.
  const std::string*& remembered = recent[(where * 0x9E3779B97F4A7C15ull) >> 58];
  if (remembered && *remembered == name) return remembered;
  // Looked up first: every tag set asks, and the names are nearly always known.
  auto it = pool.find(name);
  // emplace runs only on a miss. The set only grows, so every pointer left in recent stays valid.
  if (it == pool.end()) it = pool.emplace(name).first;
  // The slot is overwritten with the latest name for that address. Two names alternating at
  // addresses that share a slot keep missing and go to the set each time.
  return remembered = &*it;
}

bool finite(AIRealPoint p) { return std::isfinite(p.h) && std::isfinite(p.v); }

// A point the plug-in hands over: not a number is a bad argument; a number
// beyond the document's range is a value the document cannot hold.
[[gnu::noinline]] void refusePoint(AIRealPoint p, const char* what) {
  // Not-a-number is sorted out before the range check, so it is reported as a bad parameter and
  // not as a value beyond the limits.
  if (!finite(p)) throw HostError(kHostBadParameterErr, std::string(what) + " is not a number");
  if (!limits::coordinateOk(p.h) || !limits::coordinateOk(p.v))
    limits::refuse(std::string(what) + " (" + std::to_string(p.h) + ", " + std::to_string(p.v) +
                   ")");
}
// refusePoint is kept out of line, so only this comparison is inlined at each call site; it is
// reached only when the fast test fails.
inline void checkPoint(AIRealPoint p, const char* what) {
  // One comparison each for the common case (not a number fails it too);
  // every segment a plug-in sets passes here three times.
  if (!(std::fabs(p.h) <= limits::kMaxCoordinate && std::fabs(p.v) <= limits::kMaxCoordinate))
    refusePoint(p, what);
}

// Starts inverted (left at +infinity, right at -infinity), so the first add sets every edge, and
// empty() holds until something is added. t holds the largest y and b the smallest.
struct Box {
  // Members are initialized in order, so t, r and b can be written from l: t and r start at
  // -infinity, b at +infinity.
  double l = std::numeric_limits<double>::infinity(), t = -l, r = -l, b = l;
  bool empty() const { return l > r; }
  void add(double x, double y) {
    l = std::min(l, x);
    r = std::max(r, x);
    b = std::min(b, y);
    t = std::max(t, y);
  }
  // Two opposite corners are enough, since add keeps running minima and maxima.
  void add(const AIRealRect& rc) {
    add(rc.left, rc.top);
    add(rc.right, rc.bottom);
  }
  AIRealRect rect() const {
    return {static_cast<AIReal>(l), static_cast<AIReal>(t), static_cast<AIReal>(r),
            static_cast<AIReal>(b)};
  }
};

// Extremes of one coordinate of the cubic p0 c1 c2 p3 on (0, 1): roots of the
// derivative's quadratic.
template <class F>
void cubicExtremes(double p0, double c1, double c2, double p3, F&& at) {
  // a, b and c are the coefficients of the derivative divided by 3, a t² + b t + c. For p0=0,
  // c1=1, c2=1, p3=0: a=0, b=-2 and c=1, so the linear case gives t = 0.5, the top of the arch.
  double a = -p0 + 3 * c1 - 3 * c2 + p3;
  double b = 2 * (p0 - 2 * c1 + c2);
  double c = c1 - p0;
  auto emit = [&](double t) {
    // Only interior roots count: t = 0 and t = 1 are the segment's anchors, which addBounds adds
    // itself.
    if (t > 0 && t < 1) at(t);
  };
  // When a is near zero the derivative is linear. If b is near zero too, the derivative is
  // constant and this coordinate has no interior extreme.
  if (std::abs(a) < 1e-12) {
    if (std::abs(b) > 1e-12) emit(-c / b);
    return;
  }
  double d = b * b - 4 * a * c;
  // With a negative discriminant the derivative never changes sign, so the endpoints are the
  // extremes.
  if (d < 0) return;
  double s = std::sqrt(d);
  emit((-b + s) / (2 * a));
  emit((-b - s) / (2 * a));
}

// Each extreme found on either axis is evaluated as a whole point, so the box takes both of its
// coordinates.
void addCurve(Box& box, AIRealPoint p0, AIRealPoint c1, AIRealPoint c2, AIRealPoint p3) {
  auto point = [&](double t) {
    double u = 1 - t;
    double x = u * u * u * p0.h + 3 * u * u * t * c1.h + 3 * u * t * t * c2.h + t * t * t * p3.h;
    double y = u * u * u * p0.v + 3 * u * u * t * c1.v + 3 * u * t * t * c2.v + t * t * t * p3.v;
    box.add(x, y);
  };
  cubicExtremes(p0.h, c1.h, c2.h, p3.h, point);
  cubicExtremes(p0.v, c1.v, c2.v, p3.v, point);
}

}  // namespace

// One counter for art, layers and views alike, so no two handles of any kind share a number. It
// starts at 1 because the handle table treats 0 as no object.
uint64_t nextHandleId() {
  static uint64_t next = 1;
  return next++;
}

// No fill, and a stroke 1 pt wide of kind kGrayColor with gray set to 1.0. Every field not set
// here stays zero from value-initialization.
AIPathStyle defaultPathStyle() {
  AIPathStyle s{};
  s.fillPaint = 0;
  s.fill.color.kind = kNoneColor;
  s.strokePaint = 1;
  s.stroke.color.kind = kGrayColor;
  s.stroke.color.c.g.gray = 1.0f;
  s.stroke.width = 1.0f;
  return s;
}

namespace {
// Builds a fresh AIColor from only the fields its kind uses, so the rest of the union is left
// zero.
AIColor normalizedColor(const AIColor& c) {
  // A plug-in may hand over any number as the kind: read it as the int it is
  // before trusting it as an AIColorTag.
  int kind = 0;
  static_assert(sizeof kind == sizeof c.kind);
  std::memcpy(&kind, &c.kind, sizeof kind);
  AIColor out{};
  switch (kind) {
    case kGrayColor:
      out.kind = kGrayColor;
      if (!std::isfinite(c.c.g.gray)) throw HostError(kHostBadParameterErr, "gray is not a number");
      out.c.g.gray = c.c.g.gray;
      break;
    case kFourColor:
      out.kind = kFourColor;
      for (AIReal v : {c.c.f.cyan, c.c.f.magenta, c.c.f.yellow, c.c.f.black})
        if (!std::isfinite(v)) throw HostError(kHostBadParameterErr, "colour is not a number");
      out.c.f = c.c.f;
      break;
    case kNoneColor:
      out.kind = kNoneColor;
      break;
    default:
      throw HostError(kHostBadParameterErr, "unknown colour kind");
  }
  return out;
}
// Compares only the fields the kind uses, so two none colours are equal whatever else their unions
// hold.
bool sameColor(const AIColor& a, const AIColor& b) {
  if (a.kind != b.kind) return false;
  if (a.kind == kGrayColor) return a.c.g.gray == b.c.g.gray;
  if (a.kind == kFourColor)
    return a.c.f.cyan == b.c.f.cyan && a.c.f.magenta == b.c.f.magenta &&
           a.c.f.yellow == b.c.f.yellow && a.c.f.black == b.c.f.black;
  return true;
}
}  // namespace

// Folds every flag to exactly 0 or 1, so sameStyle can compare flags with ==. Colours are checked
// and rebuilt, and any failure throws before anything is returned.
AIPathStyle normalizedStyle(const AIPathStyle& in) {
  AIPathStyle s{};
  s.fillPaint = in.fillPaint ? 1 : 0;
  s.fill.color = normalizedColor(in.fill.color);
  s.fill.overprint = in.fill.overprint ? 1 : 0;
  s.strokePaint = in.strokePaint ? 1 : 0;
  s.stroke.color = normalizedColor(in.stroke.color);
  s.stroke.overprint = in.stroke.overprint ? 1 : 0;
  // The same split as for points: a width that is not a number or is negative is a bad parameter,
  // and a valid width beyond strokeWidthOk is refused as a limit.
  if (!std::isfinite(in.stroke.width) || in.stroke.width < 0)
    throw HostError(kHostBadParameterErr, "bad stroke width");
  if (!limits::strokeWidthOk(in.stroke.width))
    limits::refuse("a stroke width of " + std::to_string(in.stroke.width) + " pt");
  s.stroke.width = in.stroke.width;
  s.evenodd = in.evenodd ? 1 : 0;
  return s;
}

bool sameStyle(const AIPathStyle& a, const AIPathStyle& b) {
  return a.fillPaint == b.fillPaint && sameColor(a.fill.color, b.fill.color) &&
         a.fill.overprint == b.fill.overprint && a.strokePaint == b.strokePaint &&
         sameColor(a.stroke.color, b.stroke.color) && a.stroke.overprint == b.stroke.overprint &&
         a.stroke.width == b.stroke.width && a.evenodd == b.evenodd;
}

// A layer's root reports as a group. A kind outside the switch falls through to kUnknownArt.
int16_t artTypeOf(ArtKind kind) {
  switch (kind) {
    case ArtKind::LayerRoot:
    case ArtKind::Group:
      return kGroupArt;
    case ArtKind::Path:
      return kPathArt;
    case ArtKind::CompoundPath:
      return kCompoundPathArt;
    case ArtKind::TextFrame:
      return kTextFrameArt;
  }
  return kUnknownArt;
}

// --- Tags ---------------------------------------------------------------------

const Tag* Art::findTag(std::string_view name) const {
  // Compares strings and not interned pointers: interning the name here would add it to the
  // process-wide set even when no tag has it.
  for (const Tag& t : tags)
    if (*t.name == name) return &t;
  return nullptr;
}

void Art::setTag(std::string_view name, std::string_view value) {
  // Equal names are one interned string: a barcode's group takes some twenty
  // tags, and each new one would otherwise be compared with all before it.
  const std::string* interned = internName(name);
  // Pointer equality is enough because internName returns one string per distinct name.
  for (Tag& t : tags)
    if (t.name == interned) {
      t.value.assign(value);
      return;
    }
  tags.push_back({interned, TagValue(value)});
}

// Appends without looking for an existing tag of that name, so a name can then appear twice.
// findTag finds the first of them, and removeTag removes only the first.
void Art::addNewTag(std::string_view name, std::string_view value) {
  tags.push_back({internName(name), TagValue(value)});
}

bool Art::removeTag(std::string_view name) {
  // Compared by string for the same reason as findTag; only the first match goes.
  auto it = std::find_if(tags.begin(), tags.end(), [&](const Tag& t) { return *t.name == name; });
  if (it == tags.end()) return false;
  tags.erase(it);
  return true;
}

// --- Document -------------------------------------------------------------------

Document::Document(double pageWidth, double pageHeight) : Document(Empty{}, pageWidth, pageHeight) {
  // The Empty constructor checks the page size; this one adds the first layer and a view centred
  // on the page. current_ is set here because newLayer does not set it.
  current_ = &newLayer("Layer 1");
  addView({static_cast<AIReal>(pageWidth_ / 2), static_cast<AIReal>(pageHeight_ / 2)});
}

// The page size starts at zero, and setPageSize then checks the real one, so a size out of range
// throws before the document exists.
Document::Document(Empty, double pageWidth, double pageHeight) : pageWidth_(0), pageHeight_(0) {
  setPageSize(pageWidth, pageHeight);
}

Document::~Document() {
  // Each record first (tag values and long paths hold memory of their own),
  // then the pool's blocks all at once.
  arts_.forEach([this](Art* a) { pool_.destroy(a); });
}

void Document::setPageSize(double width, double height) {
  auto ok = [](double v) { return limits::pageSizeOk(v); };
  if (!ok(width) || !ok(height)) throw HostError(kHostBadParameterErr, "page size out of range");
  pageWidth_ = width;
  pageHeight_ = height;
}

// The text frame and its story are made before the record, so if they fail nothing is taken from
// the pool. On each later failure (the 48-bit check, or the handle table throwing while it grows)
// the record goes straight back to the pool's free list.
Art& Document::create(ArtKind kind, Layer* layer) {
  std::unique_ptr<TextFrame> text;
  if (kind == ArtKind::TextFrame) {
    text = std::make_unique<TextFrame>();
    text->story = std::make_shared<host::text::Story>();
  }
  Art* art = pool_.make();
  art->kind = kind;
  const uint64_t id = nextHandleId();
  // Never reached (a million handles a second for nine years): the number
  // would no longer be the art's own.
  if (id >> 48) {
    pool_.destroy(art);
    throw std::bad_alloc();
  }
  art->id = id;
  // Only a layer's root record holds a pointer to its layer.
  if (kind == ArtKind::LayerRoot) art->rootLayer = layer;
  art->text = std::move(text);
  try {
    arts_.insert(art);
  } catch (...) {
    pool_.destroy(art);
    throw;
  }
  return *art;
}

void Document::drop(Art& art) {
  arts_.erase(art.id);
  pool_.destroy(&art);
}

// Neither checks kMaxLayers nor sends changed: addLayer does both, and the constructor calls this
// directly for its first layer. The layer is pushed only after its root record exists, so if
// create throws, the unique_ptr frees the layer.
Layer& Document::newLayer(std::string title) {
  auto layer = std::make_unique<Layer>();
  layer->id = nextHandleId();
  layer->document = this;
  layer->title = std::move(title);
  layer->root = &create(ArtKind::LayerRoot, layer.get());
  layers_.push_back(std::move(layer));
  return *layers_.back();
}

Layer& Document::addLayer(std::string title) {
  if (layers_.size() >= limits::kMaxLayers) limits::refuse("another layer");
  Layer& l = newLayer(std::move(title));
  if (!current_) current_ = &l;
  changed(DocumentEvent::Changed);
  return l;
}

void Document::setCurrentLayer(Layer& layer) { current_ = &layer; }

// A linear scan; the number of layers is bounded by kMaxLayers.
Layer* Document::findLayer(AILayerHandle handle) const {
  for (const auto& l : layers_)
    if (l->handle() == handle) return l.get();
  return nullptr;
}

// The centre is checked before the view limit, so a bad point is reported first.
View& Document::addView(AIRealPoint center) {
  checkPoint(center, "a view centre");
  if (views_.size() >= limits::kMaxViews) limits::refuse("another view");
  views_.push_back({nextHandleId(), center});
  return views_.back();
}

View* Document::findView(AIDocumentViewHandle handle) {
  for (View& v : views_)
    if (v.handle() == handle) return &v;
  return nullptr;
}

void Document::setRulerOrigin(AIRealPoint origin) {
  checkPoint(origin, "the ruler origin");
  origin_ = origin;
}

// Art on different layers is ordered by the layers' places in layers_. If neither layer is found,
// their addresses decide, which is still a consistent order.
bool Document::DocumentOrder::operator()(const Art* a, const Art* b) const {
  if (a == b) return false;
  const Layer* la = a->layer();
  const Layer* lb = b->layer();
  if (la != lb) {
    for (const auto& l : doc->layers_) {
      if (l.get() == la) return true;
      if (l.get() == lb) return false;
    }
    return la < lb;
  }
  // A parent comes before what it holds; otherwise the two ancestors that
  // are siblings decide by their order.
  auto depth = [](const Art* x) {
    // Counts the steps up to the layer's root: a path placed directly in a layer has depth 1, and
    // one inside a group in that layer has depth 2.
    int d = 0;
    for (; x && x->kind != ArtKind::LayerRoot; x = x->parent) ++d;
    return d;
  };
  int da = depth(a);
  int db = depth(b);
  const Art* x = a;
  const Art* y = b;
  for (; da > db; --da) x = x->parent;
  for (; db > da; --db) y = y->parent;
  // The deeper one has been raised to the other's level and met it, so one holds the other. The
  // result is true only when a was not raised, that is when a is the ancestor.
  if (x == y) return x == a;
  // Climbs both in step until they are siblings. Both are in the same layer at equal depth, so
  // they meet under its root at the latest.
  while (x->parent != y->parent) {
    x = x->parent;
    y = y->parent;
  }
  // Siblings are decided by their order keys: a key of 0 comes before a key of 1.
  return x->order < y->order;
}

// Splices art in before `before`, or at the end of parent's children when before is null. The new
// order key lies between the neighbours' keys, so no other key changes in the common case.
void Document::link(Art& art, Art& parent, Art* before) {
  art.parent = &parent;
  art.next = before;
  art.prev = before ? before->prev : parent.last;
  if (art.prev)
    art.prev->next = &art;
  else
    parent.first = &art;
  if (before)
    before->prev = &art;
  else
    parent.last = &art;
  if (art.prev && art.next) {
    // The midpoint: prev 2 and next 3 give 2 + 0.5 = 2.5. Once the gap is too small for a double
    // to split, the midpoint rounds onto one end and the test below sends it to renumbering.
    art.order = art.prev->order + (art.next->order - art.prev->order) / 2;
    if (!(art.prev->order < art.order && art.order < art.next->order)) {
      // No room left between the two: number the siblings afresh, which
      // keeps their order and so every index.
      double n = 0;
      for (Art* c = parent.first; c; c = c->next) c->order = n++;
    }
  } else {
    // An end gets a key one step past its neighbour, so keys may go negative: putting art first
    // before a key of 0 gives -1. An only child gets 0.
    art.order = art.prev ? art.prev->order + 1 : art.next ? art.next->order - 1 : 0;
  }
  // Only art without children is ever linked.
  if (ArtIndex* index = ownIndexOf(art.kind))
    index->insert(indexPosition(*index, art), art.handle());
}

// Hands lowerBound the test "this entry comes before art in document order", so the result is
// where art is listed or would be inserted.
size_t Document::indexPosition(const ArtIndex& index, const Art& art) const {
  const DocumentOrder before{this};
  return index.lowerBound([&](AIArtHandle h) { return before(find(h), &art); });
}

// Art without a parent (a record not yet placed, or a text frame's path object) is left as it is.
void Document::unlink(Art& art) {
  Art* parent = art.parent;
  if (!parent) return;
  // Out of the indexes while its place can still be compared. What the art
  // holds follows it in document order, so each index loses one run.
  if (art.kind == ArtKind::Group || art.kind == ArtKind::TextFrame) {
    // Counts art and everything inside it that the indexes list. The walk goes down only through
    // groups, so a text frame's path object is not visited.
    size_t groups = 0, texts = 0;
    std::vector<const Art*> stack{&art};
    while (!stack.empty()) {
      const Art* a = stack.back();
      stack.pop_back();
      if (a->kind == ArtKind::TextFrame) ++texts;
      if (a->kind != ArtKind::Group) continue;
      ++groups;
      for (const Art* c = a->first; c; c = c->next)
        if (c->kind == ArtKind::Group || c->kind == ArtKind::TextFrame) stack.push_back(c);
    }
    // Positions are taken while the sibling links are still intact, since DocumentOrder climbs
    // through parent. Art itself, or the first entry inside it, is found there, and the count
    // erases its whole run.
    if (groups) groups_.erase(indexPosition(groups_, art), groups);
    if (texts) texts_.erase(indexPosition(texts_, art), texts);
  }
  if (art.prev)
    art.prev->next = art.next;
  else
    parent->first = art.next;
  if (art.next)
    art.next->prev = art.prev;
  else
    parent->last = art.prev;
  // Cleared, so a second unlink returns early at the parent test.
  art.parent = art.prev = art.next = nullptr;
}

// Picks the parent and the sibling to insert before from paintOrder. The compound-path rule, the
// layer's lock and the nesting depth are all checked before anything is linked, so a refusal
// leaves art unplaced.
void Document::place(Art& art, int16_t paintOrder, Art* prep) {
  Art* parent = nullptr;
  Art* before = nullptr;
  auto needPrep = [&] {
    if (!prep || prep->document() != this) throw HostError(kHostArtErr, "no art to place against");
  };
  switch (paintOrder) {
    case kPlaceAbove:
    case kPlaceBelow:
      needPrep();
      // A layer's root has no parent, and neither does a text frame's path object.
      if (!prep->parent)
        throw HostError(kHostArtErr, "cannot place next to a layer or path object");
      parent = prep->parent;
      // Above means before prep in the sibling list and below means after it, since link inserts
      // before `before`.
      before = paintOrder == kPlaceAbove ? prep : prep->next;
      break;
    case kPlaceInsideOnTop:
    case kPlaceInsideOnBottom:
      needPrep();
      if (!prep->isContainer()) throw HostError(kHostArtErr, "art is not a group");
      parent = prep;
      // On top is the start of the child list; on bottom is its end.
      before = paintOrder == kPlaceInsideOnTop ? prep->first : nullptr;
      break;
    case kPlaceAboveAll:
    case kPlaceBelowAll:
      if (!current_) throw HostError(kHostArtErr, "the document has no layer");
      parent = current_->root;
      before = paintOrder == kPlaceAboveAll ? parent->first : nullptr;
      break;
    default:
      throw HostError(kHostBadParameterErr, "unknown paint order");
  }
  if (parent->kind == ArtKind::CompoundPath && art.kind != ArtKind::Path)
    throw HostError(kHostArtErr, "a compound path holds only paths");
  if (!parent->layer()->editable())
    throw HostError(kHostLockedErr, "the layer is locked or hidden");
  // Counts the levels art will sit at. Placed directly in a layer, parent is the root, which has
  // no parent, so depth is 1; inside a group in a layer it is 2.
  int depth = 1;
  for (const Art* a = parent; a->parent; a = a->parent) ++depth;
  if (depth > limits::kMaxNesting)
    limits::refuse("art nested " + std::to_string(depth) + " levels deep");
  link(art, *parent, before);
}

// Only groups, paths and compound paths are made here; text frames have their own functions. A
// refused placement drops the record, so nothing is left in the handle table.
Art& Document::newArt(ArtKind kind, int16_t paintOrder, Art* prep) {
  if (kind != ArtKind::Group && kind != ArtKind::Path && kind != ArtKind::CompoundPath)
    throw HostError(kHostArtErr, "cannot create art of that type");
  Art& art = create(kind, nullptr);
  try {
    place(art, paintOrder, prep);
  } catch (...) {
    drop(art);
    throw;
  }
  changed(DocumentEvent::Changed);
  return art;
}

// An empty text frame placed by paintOrder; nothing is left behind when the
// placement is refused.
Art& Document::newTextFrame(int16_t paintOrder, Art* prep, AITextOrientation orientation) {
  if (orientation != kHorizontalTextOrientation && orientation != kVerticalTextOrientation)
    throw HostError(kHostBadParameterErr, "unknown orientation");
  Art& art = create(ArtKind::TextFrame, nullptr);
  try {
    place(art, paintOrder, prep);
  } catch (...) {
    drop(art);
    throw;
  }
  // Sends no changed: its callers do, once they have set the rest of the frame.
  art.text->orientation = orientation;
  return art;
}

Art& Document::newPointText(int16_t paintOrder, Art* prep, AITextOrientation orientation,
                            AIRealPoint anchor) {
  // The anchor is checked first, so a bad point creates nothing.
  checkPoint(anchor, "a text anchor");
  Art& art = newTextFrame(paintOrder, prep, orientation);
  art.text->anchor = anchor;
  changed(DocumentEvent::Changed);
  return art;
}

Art& Document::newPathText(AITextFrameType type, int16_t paintOrder, Art* prep,
                           AITextOrientation orientation, Art& path) {
  if (type != kInPathTextType && type != kOnPathTextType)
    throw HostError(kHostBadParameterErr, "not a path text kind");
  // A path already owned by a frame has no parent, so it is refused here.
  if (path.document() != this || path.kind != ArtKind::Path || !path.parent)
    throw HostError(kHostArtErr, "the text needs a path of the document");
  // The frame is made before the path is taken, so a refused placement leaves the path where it
  // was.
  Art& art = newTextFrame(paintOrder, prep, orientation);
  art.text->type = type;
  // Decided before the selection bits are cleared below.
  if (path.attributes & (kArtSelected | kArtFullySelected))
    changed(DocumentEvent::SelectionChanged);
  // The path leaves its parent and the indexes, and from now on it is reached only through the
  // frame.
  unlink(path);
  path.owner = &art;
  // noteSelected gets the path's current attributes and 0 as the new ones, just as destroy reports
  // each record it takes away.
  noteSelected(path.attributes, 0);
  path.attributes &= ~(kArtSelected | kArtFullySelected);
  art.text->pathObject = &path;
  changed(DocumentEvent::Changed);
  return art;
}

// Gathers the whole subtree, text frames' path objects included, before dropping any record, so
// none is read after its slot is freed. It does not unlink; dispose unlinks first.
void Document::destroy(Art& art) {
  bool selected = false;
  // Children first, then the art itself; iterative over siblings so long
  // lists do not deepen the stack.
  std::vector<Art*> stack{&art};
  std::vector<Art*> doomed;
  while (!stack.empty()) {
    Art* a = stack.back();
    stack.pop_back();
    // Only kArtSelected decides whether the selection event is sent.
    selected |= (a->attributes & kArtSelected) != 0;
    noteSelected(a->attributes, 0);
    doomed.push_back(a);
    for (Art* c = a->first; c; c = c->next) stack.push_back(c);
    if (a->text && a->text->pathObject) stack.push_back(a->text->pathObject);
  }
  for (Art* a : doomed) drop(*a);
  if (selected) changed(DocumentEvent::SelectionChanged);
}

// The checks run in this order: another document, a layer's root, a path owned by a frame, then a
// locked or hidden layer. Art without a parent skips the lock check.
void Document::dispose(Art& art) {
  if (art.document() != this) throw HostError(kHostArtErr, "art of another document");
  if (art.kind == ArtKind::LayerRoot)
    throw HostError(kHostArtErr, "a layer's art cannot be disposed");
  if (art.owner) throw HostError(kHostArtErr, "the path belongs to its text frame");
  if (art.parent && !art.parent->layer()->editable())
    throw HostError(kHostLockedErr, "the layer is locked or hidden");
  unlink(art);
  destroy(art);
  changed(DocumentEvent::Changed);
}

// Counted by walking all the art only when selected_ holds no value; the count is then kept there.
size_t Document::selectedCount() const {
  if (!selected_) {
    size_t n = 0;
    forEachArt([&](Art& a) { n += (a.attributes & kArtSelected) != 0; });
    selected_ = n;
  }
  return *selected_;
}

// Bits set in whichAttr take their values from attr, and only the selection bits among them are
// carried down to everything inside a container. For whichAttr = attr = kArtSelected on a group of
// two paths, all three are selected and one SelectionChanged is sent. A change to any other bit,
// on art itself only, sends ArtPropertiesChanged.
void Document::setUserAttr(Art& art, int32_t whichAttr, int32_t attr) {
  constexpr int32_t kSelection = kArtSelected | kArtFullySelected;
  auto apply = [&](Art& a, int32_t mask) {
    const int32_t was = a.attributes;
    a.attributes = (a.attributes & ~mask) | (attr & mask);
    noteSelected(was, a.attributes);
  };
  int32_t before = art.attributes;
  apply(art, whichAttr);
  bool selectionTouched = (before ^ art.attributes) & kSelection;
  int32_t inner = whichAttr & kSelection;
  if (inner && art.isContainer()) {
    // Pre-order walk of the subtree below art.
    Art* a = art.first;
    while (a) {
      int32_t b = a->attributes;
      apply(*a, inner);
      selectionTouched |= (b ^ a->attributes) & kSelection;
      // Goes down first. A text frame's path object is not a child, so it is not reached.
      if (a->first) {
        a = a->first;
        continue;
      }
      // With no next sibling, climbs until an ancestor has one; reaching art ends the walk, so it
      // never leaves the subtree.
      while (a && !a->next) {
        a = a->parent;
        if (a == &art) a = nullptr;
      }
      if (a) a = a->next;
    }
  }
  if (selectionTouched) changed(DocumentEvent::SelectionChanged);
  if ((before ^ art.attributes) & ~kSelection) changed(DocumentEvent::ArtPropertiesChanged);
}

// Adds to the box without clearing it, so a container's bounds are the union of its children's.
void Document::addBounds(const Art& art, void* boxPtr) const {
  Box& box = *static_cast<Box*>(boxPtr);
  switch (art.kind) {
    case ArtKind::Path: {
      const auto& s = art.segments;
      if (s.anchorsOnly()) {
        // A polygon (bars, crop marks) lies within its anchors.
        const AIRealPoint* p = s.anchors();
        for (size_t i = 0; i < s.size(); ++i) box.add(p[i].h, p[i].v);
        break;
      }
      for (const auto& seg : s) box.add(seg.p.h, seg.p.v);
      size_t n = s.size();
      // An open path of n anchors has n-1 curves and a closed one has n, the last running back to
      // the first through % n. With 3 anchors: 2 curves open, 3 closed, the third from s[2] to
      // s[0]. An empty path adds nothing.
      size_t curves = art.closed ? n : (n ? n - 1 : 0);
      for (size_t i = 0; i < curves; ++i) {
        const auto& a = s[i];
        const auto& b = s[(i + 1) % n];
        // Uses a's out handle and b's in handle as the control points. Only interior extremes are
        // added here, since the anchors already are.
        addCurve(box, a.p, a.out, b.in, b.p);
      }
      break;
    }
    case ArtKind::LayerRoot:
    case ArtKind::Group:
    case ArtKind::CompoundPath:
      for (const Art* c = art.first; c; c = c->next) addBounds(*c, boxPtr);
      break;
    case ArtKind::TextFrame:
      // A text on a path is bounded by its path; point text by its laid-out glyphs, turned when
      // the frame is turned.
      if (art.text->pathObject) {
        addBounds(*art.text->pathObject, boxPtr);
      } else {
        box.add(drawnBounds(host::text::layoutPointText(*art.text->story, art.text->anchor),
                            *art.text));
      }
      break;
  }
}

// An empty group or a path without segments leaves the box empty, and that throws rather than
// returning infinite edges.
AIRealRect Document::bounds(const Art& art) const {
  Box box;
  addBounds(art, &box);
  if (box.empty()) throw HostError(kHostArtErr, "the art has no bounds (nothing inside)");
  return box.rect();
}

// Writes count segments from index on, overwriting those already there and appending past the end;
// an index equal to the size appends. A path of 3 with index 2 and count 2 has segment 2 replaced
// and one appended, giving 4. Every point is checked before any is written, so a refused call
// leaves the path as it was.
void Document::setSegments(Art& path, int index, const AIPathSegment* segments, int count) {
  if (path.kind != ArtKind::Path) throw HostError(kHostArtErr, "not a path");
  if (index < 0 || count < 0 || (count > 0 && !segments))
    throw HostError(kHostBadParameterErr, "bad segment range");
  if (static_cast<size_t>(index) > path.segments.size())
    throw HostError(kHostBadParameterErr, "segment index beyond the end of the path");
  // index is at most the current size, so index + count bounds the path's new length.
  if (static_cast<size_t>(index) + count > limits::kMaxSegments)
    throw HostError(kHostBadParameterErr, "too many segments");
  for (int i = 0; i < count; ++i) {
    const auto& s = segments[i];
    checkPoint(s.p, "a segment point");
    checkPoint(s.in, "a segment handle");
    checkPoint(s.out, "a segment handle");
  }
  // One segment at a time is how plug-ins build paths; appending one
  // grows the path itself.
  if (count > 1) path.segments.reserve(static_cast<size_t>(index) + count);
  for (int i = 0; i < count; ++i) {
    AIPathSegment s = segments[i];
    // corner is folded to 0 or 1, as the style flags are.
    s.corner = s.corner ? 1 : 0;
    if (static_cast<size_t>(index) + i < path.segments.size())
      path.segments.set(index + i, s);
    else
      path.segments.push_back(s);
  }
  changed(DocumentEvent::ArtPropertiesChanged);
  changed(DocumentEvent::Changed);
}

void Document::setClosed(Art& path, bool closed) {
  if (path.kind != ArtKind::Path) throw HostError(kHostArtErr, "not a path");
  path.closed = closed;
  changed(DocumentEvent::ArtPropertiesChanged);
  changed(DocumentEvent::Changed);
}

// The static cache holds the bytes last handed in and their normalized form, and a match skips
// normalizing; any padding bytes take part in the comparison. The cache is reset before
// normalizing, so if normalizedStyle throws, it is left empty and the next call checks again.
void Document::setStyle(Art& path, const AIPathStyle& style) {
  if (path.kind != ArtKind::Path) throw HostError(kHostArtErr, "not a path");
  // Plug-ins paint path after path alike: the same bytes as last time
  // normalize to the same style, with the same checks passed.
  static AIPathStyle lastGiven;
  static std::optional<AIPathStyle> lastNormalized;
  if (!lastNormalized || std::memcmp(&lastGiven, &style, sizeof style) != 0) {
    lastNormalized.reset();
    lastNormalized = normalizedStyle(style);
    std::memcpy(&lastGiven, &style, sizeof style);
  }
  path.style = *lastNormalized;
  changed(DocumentEvent::ArtPropertiesChanged);
  changed(DocumentEvent::Changed);
}

void Document::setTag(Art& art, std::string_view name, std::string_view value) {
  art.setTag(name, value);
  changed(DocumentEvent::ArtPropertiesChanged);
  changed(DocumentEvent::Changed);
}

// Events are sent only when a tag was actually removed.
bool Document::removeTag(Art& art, std::string_view name) {
  if (!art.removeTag(name)) return false;
  changed(DocumentEvent::ArtPropertiesChanged);
  changed(DocumentEvent::Changed);
  return true;
}

// Links art at the end of parent without place's checks (lock, compound-path rule, nesting limit)
// and sends no event.
Art& Document::appendArt(ArtKind kind, Art& parent) {
  Art& art = create(kind, nullptr);
  link(art, parent, nullptr);
  return art;
}

// The path is owned by frame and never linked: it has no parent, is in no index, and destroy
// reaches it through the frame.
Art& Document::appendPathObject(Art& frame) {
  Art& path = create(ArtKind::Path, nullptr);
  path.owner = &frame;
  frame.text->pathObject = &path;
  return path;
}

// Point text takes its origin from the anchor alone. On a path, the path's bounds are passed too,
// except when the path has no segments, since bounds would throw for it.
AIRealPoint textOrigin(const Document& doc, const Art& frame) {
  const TextFrame& t = *frame.text;
  if (!t.pathObject) return host::text::textOrigin(*t.story, t.anchor, nullptr);
  host::text::FramePath path;
  path.hasSegments = !t.pathObject->segments.empty();
  if (path.hasSegments) path.bounds = doc.bounds(*t.pathObject);
  return host::text::textOrigin(*t.story, t.anchor, &path);
}

// Untransformed or empty text keeps the layout's box. Otherwise the four corners of each inked
// glyph's box, scaled by its run's size, go through the matrix about the anchor, and the box of
// those corners is returned.
AIRealRect drawnBounds(const host::text::TextLayout& layout, const TextFrame& t) {
  if (!turned(t) || layout.empty) return layout.bounds;
  // Each glyph's box turned on its own: a turned text's ink lies much
  // closer within these than within its whole box turned.
  const TextTransform m = aboutPoint(t.matrix, t.anchor.h, t.anchor.v);
  Box box;
  for (const auto& run : layout.runs)
    for (const auto& g : run.glyphs) {
      const host::text::GlyphMetrics& gm = run.face->glyphMetrics(g.glyphIndex);
      if (!gm.ink) continue;
      for (double x : {g.x + gm.xMin * run.size, g.x + gm.xMax * run.size})
        for (double y : {g.y + gm.yMin * run.size, g.y + gm.yMax * run.size})
          box.add(m.a * x + m.c * y + m.e, m.b * x + m.d * y + m.f);
    }
  return box.rect();
}

}  // namespace host::doc
