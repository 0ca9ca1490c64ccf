// The document model: layers, the art tree, tags, selection, views and the
// ruler origin of one open document.
//
// Handles given to plug-ins are not addresses: each art object, layer and view
// gets a number that is never reused in the process, and every incoming handle
// is looked up before use. A plug-in holding the handle of disposed art (or of
// a closed document) therefore gets an error instead of touching freed memory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "AIArt.h"
#include "AIDocumentView.h"
#include "AIPath.h"
#include "AIPathStyle.h"
#include "AITextFrame.h"
#include "ArtIndex.h"
#include "ArtParts.h"
#include "ArtStore.h"
#include "Story.h"

namespace host::text {
struct TextLayout;
}

namespace host::doc {

enum class ArtKind : uint8_t { LayerRoot, Group, Path, CompoundPath, TextFrame };

class Document;
struct Layer;

// The style a new path gets: no fill, a 1 pt black stroke.
AIPathStyle defaultPathStyle();
// Same fields, compared field by field (the colour union by its kind).
bool sameStyle(const AIPathStyle& a, const AIPathStyle& b);
// Booleans to 0/1 and unused colour fields to zero, so equal styles are equal
// byte for byte; throws HostError(kHostBadParameterErr) for a bad colour kind
// or a non-finite number.
AIPathStyle normalizedStyle(const AIPathStyle& style);

// How a point text is turned about its anchor, in the model's own
// coordinates (y up): a glyph the layout sets at p is drawn at
// anchor + M (p - anchor). Another editor's rotation, mirror, skew or scale
// of a text lands here; the identity draws it upright, as the plug-ins make
// every text.
struct TextMatrix {
  double a = 1, b = 0, c = 0, d = 1;
  bool identity() const { return a == 1 && b == 0 && c == 0 && d == 1; }
};

// A text's matrix as the outputs apply it, turning about the point (x, y)
// of their own coordinates (y up): x' = a x + c y + e, y' = b x + d y + f.
struct TextTransform {
  double a, b, c, d, e, f;
};
inline TextTransform aboutPoint(const TextMatrix& m, double x, double y) {
  return {m.a, m.b, m.c, m.d, x - (m.a * x + m.c * y), y - (m.b * x + m.d * y)};
}

struct TextFrame {
  AITextFrameType type = kPointTextType;
  AITextOrientation orientation = kHorizontalTextOrientation;
  AIRealPoint anchor{0, 0};                  // point text only
  TextMatrix matrix;                         // point text only
  std::shared_ptr<host::text::Story> story;  // never null
  struct Art* pathObject = nullptr;          // area and on-path text: owned by the frame
};

// Links in an art record that share one word between kinds that never need
// them at once. The low bits of the word say what it holds: a child (or
// nothing) with 0, a path's style or a path object's owner with 1, a text
// frame with 2, a layer with 3; each link reads as null unless the word
// holds its own.
class ArtLink {
 public:
  static constexpr uintptr_t kChild = 0, kOwner = 1, kText = 2, kLayer = 3, kTagMask = 3;

 protected:
  template <class T>
  T* holds(uintptr_t tag) const {
    return (bits_ & kTagMask) == tag ? reinterpret_cast<T*>(bits_ - tag) : nullptr;
  }
  template <class T>
  void set(T* p, uintptr_t tag) {
    bits_ = p ? reinterpret_cast<uintptr_t>(p) | tag : 0;
  }
  uintptr_t bits_;
};

// A link to other art with its own tag: the first or last child of a
// container (ChildLink), the text frame a path object belongs to
// (OwnerLink).
template <uintptr_t Tag>
class ArtPointerLink : public ArtLink {
 public:
  ArtPointerLink() = default;
  // So that `cond ? art.first : nullptr` reads as it would for a pointer.
  ArtPointerLink(std::nullptr_t) { bits_ = 0; }
  operator Art*() const { return holds<Art>(Tag); }
  Art* operator->() const { return *this; }
  ArtPointerLink& operator=(Art* a) {
    set(a, Tag);
    return *this;
  }
};
using ChildLink = ArtPointerLink<ArtLink::kChild>;
using OwnerLink = ArtPointerLink<ArtLink::kOwner>;

// The layer a layer's root art belongs to.
class LayerLink : public ArtLink {
 public:
  operator Layer*() const { return holds<Layer>(kLayer); }
  LayerLink& operator=(Layer* layer) {
    set(layer, kLayer);
    return *this;
  }
};

// A text frame's own part; the link owns it.
class TextLink : public ArtLink {
 public:
  explicit operator bool() const { return get() != nullptr; }
  TextFrame* get() const { return holds<TextFrame>(kText); }
  TextFrame* operator->() const { return get(); }
  TextFrame& operator*() const { return *get(); }
  TextLink& operator=(std::unique_ptr<TextFrame> text) {
    reset();
    set(text.release(), kText);
    return *this;
  }
  void reset() {
    delete get();
    bits_ = 0;
  }
};

struct Art {
  // Handle numbers stay below 2^48 (Document::create refuses any beyond).
  uint64_t id : 48;
  ArtKind kind : 8;
  bool clipped : 1 = false;  // groups
  bool closed : 1 = false;   // paths
  Art* parent = nullptr;     // null for layer roots and path objects
  // Children, front to back: only containers have them. A path keeps its
  // style in the place of the first; a path object the text frame it
  // belongs to, a text frame its own part, in the place of the last.
  union {
    ChildLink first{};
    PathStyleRef style;
  };
  union {
    ChildLink last{};
    OwnerLink owner;
    TextLink text;
  };
  // Sibling in front; a layer's root, which has none, keeps its layer there.
  union {
    ChildLink prev{};
    LayerLink rootLayer;
  };
  Art* next = nullptr;  // sibling behind
  TagList tags;
  double order = 0;        // rises from front to back among its siblings
  Segments segments;       // paths
  int32_t attributes = 0;  // AIArt.h's user attributes

  Art() = default;
  ~Art() { text.reset(); }
  Art(const Art&) = delete;
  Art& operator=(const Art&) = delete;

  // The layer and the document the art is in, found through its layer's
  // root (a path object through its text frame); null while it is not
  // placed.
  Layer* layer() const;
  Document* document() const;
  bool isContainer() const {
    return kind == ArtKind::LayerRoot || kind == ArtKind::Group || kind == ArtKind::CompoundPath;
  }
  AIArtHandle handle() const { return reinterpret_cast<AIArtHandle>(static_cast<uintptr_t>(id)); }

  const Tag* findTag(std::string_view name) const;
  void setTag(std::string_view name, std::string_view value);
  // Appends a tag whose name the caller knows the art lacks (a reader that
  // checks the names itself), with no look-up among those before it.
  void addNewTag(std::string_view name, std::string_view value);
  bool removeTag(std::string_view name);
};
// A document of barcodes holds millions of these.
static_assert(sizeof(Art) == 112);

struct Layer {
  uint64_t id;
  std::string title;  // UTF-8
  bool visible = true;
  bool locked = false;
  Art* root = nullptr;
  bool editable() const { return visible && !locked; }
  AILayerHandle handle() const {
    return reinterpret_cast<AILayerHandle>(static_cast<uintptr_t>(id));
  }
  Document* document = nullptr;
};

inline Layer* Art::layer() const {
  const Art* a = this;
  while (a->parent) a = a->parent;
  if (Art* frame = a->owner) {  // a path object: its text frame's layer
    a = frame;
    while (a->parent) a = a->parent;
  }
  return a->rootLayer;
}

inline Document* Art::document() const {
  Layer* l = layer();
  return l ? l->document : nullptr;
}

struct View {
  uint64_t id;
  AIRealPoint center;
  AIDocumentViewHandle handle() const {
    return reinterpret_cast<AIDocumentViewHandle>(static_cast<uintptr_t>(id));
  }
};

enum class DocumentEvent { Changed, SelectionChanged, ArtPropertiesChanged };

// ArtKind from the art type numbers of AIArt.h and back.
int16_t artTypeOf(ArtKind kind);

class Document {
 public:
  static constexpr double kA4Width = 595.2755905511812;   // 210 mm in points
  static constexpr double kA4Height = 841.8897637795276;  // 297 mm

  // One layer "Layer 1" (current) and one view on the centre of the page.
  explicit Document(double pageWidth = kA4Width, double pageHeight = kA4Height);
  // An empty document: no layers and no views (the file reader fills it).
  struct Empty {};
  Document(Empty, double pageWidth, double pageHeight);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  double pageWidth() const { return pageWidth_; }
  double pageHeight() const { return pageHeight_; }
  // Throws HostError(kHostBadParameterErr) unless both are in (0, limits::kMaxPageSize].
  void setPageSize(double width, double height);

  // Layers, top to bottom.
  const std::vector<std::unique_ptr<Layer>>& layers() const { return layers_; }
  Layer& addLayer(std::string title);  // at the bottom
  Layer* currentLayer() const { return current_; }
  void setCurrentLayer(Layer& layer);
  Layer* findLayer(AILayerHandle handle) const;

  // Views: a new document has one, on the centre of the page.
  const std::vector<View>& views() const { return views_; }
  View& addView(AIRealPoint center);
  View* findView(AIDocumentViewHandle handle);

  AIRealPoint rulerOrigin() const { return origin_; }
  void setRulerOrigin(AIRealPoint origin);

  // Art ----------------------------------------------------------------------
  // Null when the handle is not live art of this document.
  Art* find(AIArtHandle handle) const {
    return arts_.find(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle)));
  }
  size_t artCount() const { return arts_.size(); }

  // New art of kind Group, Path or CompoundPath placed by paintOrder relative
  // to prep (AIArt.h). kHostArtErr when prep cannot take it, kHostLockedErr
  // when the target layer is not editable, kHostBadParameterErr for an
  // unknown paint order. New art is never selected.
  Art& newArt(ArtKind kind, int16_t paintOrder, Art* prep);
  Art& newPointText(int16_t paintOrder, Art* prep, AITextOrientation orientation,
                    AIRealPoint anchor);
  // Area text (kInPathTextType) or text on a path (kOnPathTextType): the frame
  // takes the path out of the tree and owns it.
  Art& newPathText(AITextFrameType type, int16_t paintOrder, Art* prep,
                   AITextOrientation orientation, Art& path);
  // Removes art and everything inside it. Layer roots and the path objects of
  // text frames cannot be disposed on their own (kHostArtErr).
  void dispose(Art& art);

  // Pre-order walk in document order: layers top to bottom, each parent before
  // its children, children front to back. Layer roots and path objects are
  // not visited. Linear in the size of the tree.
  template <class F>
  void forEachArt(F&& visit) const {
    for (const auto& layer : layers_) {
      const Art* root = layer->root;
      const Art* a = root->first;
      while (a) {
        visit(const_cast<Art&>(*a));
        if (a->first) {
          a = a->first;
          continue;
        }
        while (a && !a->next) {
          a = a->parent;
          if (a == root) a = nullptr;
        }
        if (a) a = a->next;
      }
    }
  }

  // The groups or the text frames of the tree in document order, without
  // walking the rest of it: listing them stays cheap however many paths
  // the document holds. Null for any other kind.
  const ArtIndex* indexOf(ArtKind kind) const {
    return kind == ArtKind::Group ? &groups_ : kind == ArtKind::TextFrame ? &texts_ : nullptr;
  }
  // Its handles in place, for a list handed out without a copy (see
  // ArtIndex::lend). Only for a kind that has an index.
  ArtIndex::Lent lendIndex(ArtKind kind) { return ownIndexOf(kind)->lend(); }
  // The same, art by art; false (nothing visited) for any other kind.
  template <class F>
  bool forEachOfKind(ArtKind kind, F&& visit) const {
    const ArtIndex* index = indexOf(kind);
    if (!index) return false;
    for (size_t i = 0; i < index->size(); ++i) visit(*find((*index)[i]));
    return true;
  }

  // How many art objects are selected, kept up as selection changes so that
  // asking costs nothing while nothing is selected. Counted afresh at the
  // first question (a document read from a file set its attributes directly).
  size_t selectedCount() const;

  // Sets the bits of whichAttr to those of attr. Selection bits set or
  // cleared on a group or compound path apply to everything inside it.
  void setUserAttr(Art& art, int32_t whichAttr, int32_t attr);

  // Visual bounds, y up. Paths: anchors and the extremes of their curves;
  // containers: the union of what their children have; point text: its laid
  // out glyphs; area and on-path text: their path object. kHostArtErr when
  // the art has nothing to bound (an empty group, a path without segments).
  AIRealRect bounds(const Art& art) const;

  // Path edits (plug-in checked ranges; see AIPath.h).
  void setSegments(Art& path, int index, const AIPathSegment* segments, int count);
  void setClosed(Art& path, bool closed);
  void setStyle(Art& path, const AIPathStyle& style);
  // Tag edits that report a property change.
  void setTag(Art& art, std::string_view name, std::string_view value);
  bool removeTag(Art& art, std::string_view name);

  // Called on every change (the host turns these into notifications), but
  // not for a kind of change its listener has settled: hearing of it again
  // from this document would tell it nothing new until unsettleAll(). Art
  // edits come by the million; a settled change costs a bit test.
  std::function<void(DocumentEvent)> onEvent;
  void changed(DocumentEvent e) const {
    if ((settled_ >> static_cast<unsigned>(e) & 1u) && settledIn_ == settleRound_) return;
    if (onEvent) onEvent(e);
  }
  void settle(DocumentEvent e) const {
    if (settledIn_ != settleRound_) settled_ = 0;
    settledIn_ = settleRound_;
    settled_ |= static_cast<uint8_t>(1u << static_cast<unsigned>(e));
  }
  // Every document tells every change again from now on.
  static void unsettleAll() { ++settleRound_; }

  // For the file reader: art placed at the back of parent, with no checks
  // of editability.
  Art& appendArt(ArtKind kind, Art& parent);
  Art& appendPathObject(Art& frame);

 private:
  // layer: the layer of a layer's root (null for any other kind).
  Art& create(ArtKind kind, Layer* layer);
  // Out of the table and back to the pool.
  void drop(Art& art);
  void place(Art& art, int16_t paintOrder, Art* prep);
  Art& newTextFrame(int16_t paintOrder, Art* prep, AITextOrientation orientation);
  void link(Art& art, Art& parent, Art* before);
  void unlink(Art& art);
  void destroy(Art& art);
  Layer& newLayer(std::string title);
  void addBounds(const Art& art, void* box) const;

  double pageWidth_, pageHeight_;
  std::vector<std::unique_ptr<Layer>> layers_;
  Layer* current_ = nullptr;
  std::vector<View> views_;
  AIRealPoint origin_{0, 0};
  Pool<Art> pool_;
  HandleTable<Art> arts_;

  // Document order of two art objects of the tree.
  struct DocumentOrder {
    const Document* doc;
    bool operator()(const Art* a, const Art* b) const;
  };
  mutable std::optional<size_t> selected_;
  void noteSelected(int32_t before, int32_t after) {
    const bool was = (before & kArtSelected) != 0, is = (after & kArtSelected) != 0;
    if (selected_ && was != is) *selected_ += is ? 1 : static_cast<size_t>(-1);
  }
  ArtIndex groups_;
  ArtIndex texts_;
  ArtIndex* ownIndexOf(ArtKind kind) {
    return const_cast<ArtIndex*>(std::as_const(*this).indexOf(kind));
  }
  // Where art of the tree stands, or would stand, in its kind's index.
  size_t indexPosition(const ArtIndex& index, const Art& art) const;

  mutable uint64_t settledIn_ = 0;  // the round settled_ holds for
  mutable uint8_t settled_ = 0;     // bit e: changes of kind e are settled
  static inline uint64_t settleRound_ = 1;
};

// The next number for a handle; never zero, never reused in the process.
uint64_t nextHandleId();

// Where a text frame of the document sets its first line
// (host::text::textOrigin, its path measured as the document bounds it).
AIRealPoint textOrigin(const Document& doc, const Art& frame);

// Whether a text is drawn through its matrix: a point text whose matrix is
// not the identity. Every other text is drawn, measured and written exactly
// as one that has none.
inline bool turned(const TextFrame& t) { return t.type == kPointTextType && !t.matrix.identity(); }

// What a point text laid out at its anchor covers as drawn: the extent of
// its glyphs' ink boxes turned by its matrix about the anchor (the layout's
// own bounds when it is not turned).
AIRealRect drawnBounds(const host::text::TextLayout& layout, const TextFrame& t);

}  // namespace host::doc
