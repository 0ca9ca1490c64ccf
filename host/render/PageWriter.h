// PDF and EPS of a document, written directly: paths as the formats' own
// operators, PDF text in embedded fonts (so it stays selectable), EPS text as
// the glyphs' outlines. Each object costs the same however much is already
// on the page.
#pragma once

#include <cstdio>

#include "Document.h"

namespace host::render {

// What part of the document a file holds. Output coordinates are document
// coordinates less (dx, dy); the box is in output coordinates.
struct Frame {
  double left = 0, bottom = 0, right = 0, top = 0;
  double dx = 0, dy = 0;
};

// Both throw HostError: kHostIOErr when the stream fails, kHostNoSuchFontErr
// when a text's font cannot be read.
void writePdf(const host::doc::Document& doc, std::FILE* out, const Frame& frame);
void writeEps(const host::doc::Document& doc, std::FILE* out, const Frame& frame);

}  // namespace host::render
