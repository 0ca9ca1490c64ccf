// Drawing a document's page: PNG through cairo, PDF and EPS by the host's own
// writers (PageWriter.h), all over one walk of the page (PageWalk.h). The SVG
// is the native document (NativeFormat.h), not a drawing made here.
#pragma once

#include <filesystem>
#include <string>

#include "Document.h"

namespace host::render {

enum class OutputFormat { Pdf, Eps, Svg, Png };

// What a PDF or EPS file holds: the document's page as the user made it, or
// exactly the art (a file meant to be placed elsewhere, as automatic
// generation saves them), measured from the document's ruler origin.
enum class Extent { Page, Art };

// The ink of the visible art: paths with their strokes, texts with their
// glyphs, y up. Empty (left > right) when nothing leaves ink.
AIRealRect inkBounds(const host::doc::Document& doc);

// How many top-level objects of the visible layers leave ink outside the
// page, wholly or in part: what PDF, EPS and PNG of the page cut.
size_t objectsOffPage(const host::doc::Document& doc);

// The format a file name asks for by its extension (case-insensitive);
// HostError(kHostBadParameterErr) for any other.
OutputFormat formatOfExtension(const std::filesystem::path& file);

// Draws the document's page (visible layers, art not hidden) into `file`,
// replacing it only once the new file is complete. PNG pixels are at `dpi`
// on an opaque white background. Throws HostError: kHostIOErr when the file
// cannot be written, kHostNoSuchFontErr when a text's font is not installed,
// kHostBadParameterErr for a dpi out of range, an image too large or Svg.
// `extent` applies to PDF and EPS; a document without ink written as its
// art is an empty page at the origin.
void renderDocument(const host::doc::Document& doc, const std::filesystem::path& file,
                    OutputFormat format, double dpi = 300, Extent extent = Extent::Page);

// Writes a document as its own file for placing elsewhere (automatic
// generation saves each barcode so), in a format the plug-ins name
// (AIDocument.h: PDF or EPS): all of its art, whatever the page. False for a
// format it does not write; throws as renderDocument.
bool exportForPlacing(const host::doc::Document& doc, const std::filesystem::path& file,
                      const std::string& formatName);

}  // namespace host::render
