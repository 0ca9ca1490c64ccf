// The host's native document: an SVG file that a browser shows as the drawing,
// with the whole model in the namespace urn:quennet:document:1 so that it reads
// back identically. A plain SVG (no such namespace) is read for what the
// model can hold of it: layers, groups, paths and shapes, and its <text>
// elements, which become point texts.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Document.h"
#include "Limits.h"

namespace host::doc {

inline constexpr const char* kNativeNamespace = "urn:quennet:document:1";
// Files larger than this are refused before they are parsed, and never written.
inline constexpr size_t kMaxDocumentBytes = limits::kMaxDocumentBytes;

// The native SVG of the document. Deterministic: the same model gives the
// same bytes.
std::string writeNative(const Document& doc);
// The same bytes, streamed to a file as they are made. Throws
// HostError(kHostOutOfRangeErr) when the document would be larger than a
// document may be, HostError(kHostIOErr) when the file cannot be written;
// writeNativeFile then leaves the target as it was.
void writeNative(const Document& doc, std::FILE* file);
void writeNativeFile(const Document& doc, const std::filesystem::path& file);

// How a document read stands to the file it came from: whether the native
// document written over that file would keep everything the file draws.
struct ReadReport {
  bool native = false;       // a native document, not a plain SVG
  bool drewLeftOut = false;  // it draws something the model has no place for
  bool savable() const { return native && !drewLeftOut; }
};

// Reads a native document or a plain SVG. Throws HostError(kHostIOErr) with
// a message saying what is wrong; never accepts half a document. Notes about
// content that was not read go to `notes` when given; how the document
// stands to its file to `report`.
std::unique_ptr<Document> readDocument(std::string_view bytes,
                                       std::vector<std::string>* notes = nullptr,
                                       ReadReport* report = nullptr);
std::unique_ptr<Document> readDocumentFile(const std::filesystem::path& file,
                                           std::vector<std::string>* notes = nullptr,
                                           ReadReport* report = nullptr);

// The PostScript font names the host knows and the family names SVG viewers
// know them by ("Osaka" is shown as IPAGothic, "OCRB-Circle" as OCR B).
std::string familyOfFont(const std::string& postScriptName);
std::string fontOfFamily(const std::string& family);  // empty when unknown

}  // namespace host::doc
