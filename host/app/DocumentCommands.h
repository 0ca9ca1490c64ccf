// The pieces of the document commands that other commands share: making point
// texts, writing a document out, and the steps that open, select in and save
// the current document.
#pragma once

#include <filesystem>
#include <string>

#include "Document.h"
#include "FilterCommands.h"

namespace quennet {

// Adds a point text (Osaka 12 pt) given as X,Y[,left|center|right]:TEXT, in
// points with y up; a line break in TEXT starts a new paragraph. Throws
// host::HostError for a malformed spec before anything is added.
void addText(host::doc::Document& doc, const std::string& spec);

// Opens the document as the current one, saying on standard error what it
// held that was not read (elements the model has no place for, plain SVG
// content other than texts). Throws host::HostError.
host::doc::Document& openDocument(host::Host& host, const std::filesystem::path& file);

// Says on standard error how many top-level objects leave ink outside the
// document's page, when any do: output of the page cuts them.
void warnOffPage(const host::doc::Document& doc, const std::string& command);

// Writes the document in the format its extension names: .svg (native), .pdf,
// .eps or .png at `dpi`, after warning of art outside the page. The file is
// replaced only once the new one is whole. Throws host::HostError.
void exportDocument(const host::doc::Document& doc, const std::filesystem::path& out, double dpi);

// Selects "all" (every top-level object, as Select All) or the comma-separated
// art numbers of `quennet list` in the current document, and nothing else.
// Throws host::HostError for a number that names no art.
void selectArt(host::Host& host, const std::string& which);

// The document model's steps: open as the current document, selectArt, and
// save the current document as a native document.
DocumentSteps documentSteps();

}  // namespace quennet
