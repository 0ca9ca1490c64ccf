// Fonts a document carries along for programs that lack them: a browser
// showing the native document has only the fonts its system installed.
#pragma once

#include <string>
#include <string_view>

#include "Layout.h"

namespace host::text {

// A CSS @font-face rule giving the face's family a source of its own: the
// font itself, cut down to `characters` (UTF-32, any order, repeats allowed),
// as a data: URL. Empty when the font cannot be read or cut down; the
// document then shows the text in whatever the reader finds.
std::string embeddedFontFace(const FontFace& face, std::u32string_view characters);

}  // namespace host::text
