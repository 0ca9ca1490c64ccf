// Drawing a document through cairo: PDF, EPS, SVG and PNG of its page.
#pragma once

#include <filesystem>

#include "Document.h"

namespace host::render {

enum class OutputFormat { Pdf, Eps, Svg, Png };

// The format a file name asks for by its extension (case-insensitive);
// HostError(kHostBadParameterErr) for any other.
OutputFormat formatOfExtension(const std::filesystem::path& file);

// Draws the document's page (visible layers, art not hidden) into `file`,
// replacing it only once the new file is complete. PNG pixels are at `dpi`
// on an opaque white background. Throws HostError: kHostIOErr when the file
// cannot be written, kHostNoSuchFontErr when a text's font is not installed,
// kHostBadParameterErr for a dpi out of range or an image too large.
void renderDocument(const host::doc::Document& doc, const std::filesystem::path& file,
                    OutputFormat format, double dpi = 300);

}  // namespace host::render
