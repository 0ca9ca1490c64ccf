// The order a page is painted in, shared by every output so that they all
// show the same thing.
#pragma once

#include "Document.h"

namespace host::render {

// Calls `paint` for every visible path, compound path and text frame of the
// document, bottom first: layers from the bottom up, each parent's children
// from back to front. Hidden art and what it holds are left out; a compound
// path is handed over whole.
template <class Paint>
void forEachPainted(const host::doc::Document& doc, Paint&& paint) {
  using host::doc::Art;
  using host::doc::ArtKind;
  auto visit = [&](auto& self, const Art& a) -> void {
    if (a.attributes & kArtHidden) return;
    if (a.kind == ArtKind::Group || a.kind == ArtKind::LayerRoot) {
      for (const Art* c = a.last; c; c = c->prev) self(self, *c);
      return;
    }
    paint(a);
  };
  for (auto it = doc.layers().rbegin(); it != doc.layers().rend(); ++it) {
    if (!(*it)->visible) continue;
    for (const Art* a = (*it)->root->last; a; a = a->prev) visit(visit, *a);
  }
}

}  // namespace host::render
