// The one walk of a page behind every output: which art leaves ink, in
// which order, and in which style. The PNG painter, the PDF and EPS content
// and the measure of the ink all take the page from here, so that what is
// measured is what is drawn.
#pragma once

#include "Document.h"

namespace host::render {

// A path as it is painted: a lone path, or every member of a compound path
// as one outline (so holes stay holes) in its first member's style. A
// compound path is shown or hidden whole, so its members' own hidden flags
// are not looked at. Members without anchors add no outline (an empty first
// member still gives the style).
class PaintedPath {
 public:
  explicit PaintedPath(const host::doc::Art& art) : art_(art) {}

  const AIPathStyle& style() const {
    return art_.kind == host::doc::ArtKind::Path ? art_.style.get() : art_.first->style.get();
  }

  // Calls `outline` for each part with anchors, in the order they are drawn:
  // a compound path's members from the last to the first.
  template <class Outline>
  void forEachOutline(Outline&& outline) const {
    if (art_.kind == host::doc::ArtKind::Path) {
      outline(art_);
      return;
    }
    for (const host::doc::Art* c = art_.last; c; c = c->prev)
      if (!c->segments.empty()) outline(*c);
  }

  // Whether anything is drawn at all: a path without anchors, or a compound
  // path none of whose members has any, is no outline to fill or stroke.
  static bool drawsAnything(const host::doc::Art& a) {
    if (a.kind == host::doc::ArtKind::Path) return !a.segments.empty();
    for (const host::doc::Art* c = a.first; c; c = c->next)
      if (!c->segments.empty()) return true;
    return false;
  }

 private:
  const host::doc::Art& art_;
};

// `Visitor` gives void path(const PaintedPath&) and void text(const Art&)
// (a text frame).

// Hands `visitor` what the object `a` draws, bottom first: each parent's
// children from back to front. Hidden art and what it holds are left out.
template <class Visitor>
void walkArt(const host::doc::Art& a, Visitor& visitor) {
  using host::doc::ArtKind;
  if (a.attributes & kArtHidden) return;
  switch (a.kind) {
    case ArtKind::Group:
    case ArtKind::LayerRoot:
      for (const host::doc::Art* c = a.last; c; c = c->prev) walkArt(*c, visitor);
      break;
    case ArtKind::Path:
    case ArtKind::CompoundPath:
      if (PaintedPath::drawsAnything(a)) visitor.path(PaintedPath(a));
      break;
    case ArtKind::TextFrame:
      visitor.text(a);
      break;
  }
}

// Calls `object` with each top-level object of the visible layers, bottom
// first: layers from the bottom up, each from back to front.
template <class Object>
void forEachTopObject(const host::doc::Document& doc, Object&& object) {
  for (auto it = doc.layers().rbegin(); it != doc.layers().rend(); ++it) {
    if (!(*it)->visible) continue;
    for (const host::doc::Art* a = (*it)->root->last; a; a = a->prev) object(*a);
  }
}

// The whole page, in the order it is painted.
template <class Visitor>
void walkPage(const host::doc::Document& doc, Visitor& visitor) {
  forEachTopObject(doc, [&](const host::doc::Art& a) { walkArt(a, visitor); });
}

}  // namespace host::render
