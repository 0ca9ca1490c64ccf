// What the native document's writer, its reader and the plain SVG import
// share, and nothing else includes: NativeFormat.h is the interface.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Document.h"
#include "NativeFormat.h"
#include "Story.h"

namespace host::doc::native {

inline constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
inline constexpr const char* kInkscapeNamespace = "http://www.inkscape.org/namespaces/inkscape";
inline constexpr const char* kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
// 2: paths drawn in the model's own numbers, their segments taken from the
// drawing where it says them exactly, path styles in a table, tag values as
// text where they are plain. Documents of version 1 still read.
inline constexpr int kFormatVersion = 2;

// --- Text ---------------------------------------------------------------------

// Strict UTF-8 with no character XML cannot hold or would rewrite (controls,
// U+FFFE/U+FFFF); such strings can go into an attribute as they are.
bool plainText(std::string_view s);

// UTF-16 to UTF-8 for display only: what XML cannot hold is left out, lone
// surrogates show as U+FFFD.
std::string displayText(std::u16string_view units);

// Shortest text that reads back as the same value.
std::string num(float v);

// The SVG text-anchor of a paragraph.
const char* justName(host::text::Justification j);

// A colour as a viewer shows it (#rrggbb) and as the model holds it.
std::string colorDisplay(const AIColor& c);
std::string colorModel(const AIColor& c);

// Bytes a tag's name or value shows as they are in q:tags; the others go as
// %XX, so the list splits on spaces and '=' unambiguously.
// Asked once for every byte of every tag written or read.
inline constexpr auto kTagSafe = [] {
  std::array<bool, 256> safe{};
  for (int c = 0; c < 256; ++c)
    safe[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  for (char c : std::string_view("_-.,:/()+*!@")) safe[static_cast<unsigned char>(c)] = true;
  return safe;
}();
inline bool tagSafe(unsigned char c) { return kTagSafe[c]; }

// --- Reading ------------------------------------------------------------------

// A document that cannot be read: HostError(kHostIOErr) saying why.
[[noreturn]] void bad(const std::string& what);

class XmlStream;
class XmlNode;

// The document whose root start tag `stream` gave as `root`, an <svg>:
// native when it declares our namespace (the stream names what is ours "q:"
// whatever its prefix), else plain, read for what the model can hold of it
// (NativeReader.cpp). What it passes over is said in `notes`.
std::unique_ptr<Document> readSvg(XmlStream& stream, XmlNode root, bool plain,
                                  std::vector<std::string>* notes, ReadReport* report);

}  // namespace host::doc::native
