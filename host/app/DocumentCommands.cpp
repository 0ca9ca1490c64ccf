// `quennet new` and `quennet export`: making a document of point texts and
// writing a document out as native SVG, PDF, EPS or PNG.
#include <charconv>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "Commands.h"
#include "DocumentCommands.h"
#include "Documents.h"
#include "Encoding.h"
#include "Guard.h"
#include "Limits.h"
#include "NativeFormat.h"
#include "Render.h"
#include "Session.h"

namespace quennet {
namespace {

struct NewArgs {
  std::filesystem::path out;
  std::vector<std::string> texts;
} gNew;

struct ExportArgs {
  std::filesystem::path in, out;
  double dpi = 300;
} gExport;

// Parses one coordinate of a --text spec. std::from_chars must use up the whole piece, so "12pt",
// " 5", "+5" and an empty piece are all refused. "inf" and "nan" parse but fail std::isfinite. A
// finite value must also pass the model's coordinateOk before it is returned; "10.5" returns 10.5.
double parseCoordinate(std::string_view s, const std::string& spec) {
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v) ||
      !host::doc::limits::coordinateOk(v))
    throw UsageError("bad coordinate \"" + std::string(s) + "\" in --text " + spec);
  return v;
}

// Each --text is added in the order given, before the file is written. A spec that throws
// therefore leaves OUT unwritten.
int cmdNew(Session& s) {
  auto& doc = s.host().documents().create();
  for (const auto& t : gNew.texts) addText(doc, t);
  host::doc::writeNativeFile(doc, gNew.out);
  return s.finish();
}

int cmdExport(Session& s) {
  // The extension is part of the command line: one that names no format is
  // a bad argument, whatever the document.
  try {
    // The returned format is dropped and exportDocument works it out again. This call only turns
    // an unknown extension into a UsageError before DOC is read.
    host::render::formatOfExtension(gExport.out);
  } catch (const host::HostError& e) {
    throw UsageError(std::string("OUT: ") + e.what() + " (.svg, .pdf, .eps or .png)");
  }
  auto& doc = openDocument(s.host(), gExport.in);
  exportDocument(doc, gExport.out, gExport.dpi);
  return s.finish();
}

}  // namespace

// The spec is split at its first colon only, so TEXT may itself hold colons. For
// "10,20,center:a:b" the anchor is (10,20), the justification is Center and the text is "a:b".
// Without a colon, or with other than two or three comma pieces, a UsageError is thrown before
// anything is added to the document.
void addText(host::doc::Document& doc, const std::string& spec) {
  size_t colon = spec.find(':');
  if (colon == std::string::npos)
    throw UsageError("--text needs X,Y[,left|center|right]:TEXT, got " + spec);
  std::string_view place(spec.data(), colon);
  std::vector<std::string_view> parts;
  // Empty pieces are kept rather than skipped. In "1,,2" the empty second piece fails
  // parseCoordinate, and in "1,2," the empty third piece fails the justification check.
  for (size_t start = 0;;) {
    size_t comma = place.find(',', start);
    parts.push_back(place.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() < 2 || parts.size() > 3)
    throw UsageError("--text needs X,Y[,left|center|right]:TEXT, got " + spec);
  AIRealPoint anchor{static_cast<AIReal>(parseCoordinate(parts[0], spec)),
                     static_cast<AIReal>(parseCoordinate(parts[1], spec))};
  auto j = host::text::Justification::Left;
  if (parts.size() == 3) {
    if (parts[2] == "center")
      j = host::text::Justification::Center;
    else if (parts[2] == "right")
      j = host::text::Justification::Right;
    else if (parts[2] != "left")
      throw UsageError("justification must be left, center or right in --text " + spec);
  }
  // Line breaks in a story are CR only.
  std::string text;
  // A CRLF pair keeps only its line feed, which then becomes CR, and a lone CR is kept as it is.
  // For example, "a\r\nb" and "a\nb" both give "a\rb".
  std::string_view rest(spec.data() + colon + 1, spec.size() - colon - 1);
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '\r' && i + 1 < rest.size() && rest[i + 1] == '\n') continue;
    text += rest[i] == '\n' ? '\r' : rest[i];
  }
  host::text::CharFeatures f;  // "Osaka" 12 pt
  auto& frame = doc.newPointText(kPlaceBelowAll, nullptr, kHorizontalTextOrientation, anchor);
  *frame.text->story = host::text::Story(host::text::utf8ToUtf16(text), f, j);
}

// Each note from open about content that was not read becomes a warning line prefixed with the
// file name. Notes never stop the command.
host::doc::Document& openDocument(host::Host& host, const std::filesystem::path& file) {
  std::vector<std::string> notes;
  auto& doc = host.documents().open(file, &notes);
  for (const auto& n : notes)
    std::cerr << "quennet: warning: " << file.string() << ": " << n << "\n";
  return doc;
}

// Nothing is printed when no object is off the page. The wording follows the count: 1 gives "1
// object lies … cut it", and 3 gives "3 objects lie … cut them".
void warnOffPage(const host::doc::Document& doc, const std::string& command) {
  size_t off = host::render::objectsOffPage(doc);
  if (off == 0) return;
  std::cerr << "quennet: " << command << ": warning: " << off
            << (off == 1 ? " object lies" : " objects lie")
            << " wholly or partly outside the page (" << doc.pageWidth() << " x "
            << doc.pageHeight() << " pt); PDF, EPS and PNG of the page cut "
            << (off == 1 ? "it" : "them") << "\n";
}

// The format is found first, so an unknown extension throws before any warning. The warning is
// printed for SVG as well. SVG goes through writeNativeFile, which does not use dpi.
void exportDocument(const host::doc::Document& doc, const std::filesystem::path& out, double dpi) {
  auto format = host::render::formatOfExtension(out);
  warnOffPage(doc, "export");
  if (format == host::render::OutputFormat::Svg)
    host::doc::writeNativeFile(doc, out);
  else
    host::render::renderDocument(doc, out, format, dpi);
}

void registerDocumentCommands(CLI::App& app, Runners& runners) {
  auto* create =
      app.add_subcommand("new", "make a native document holding point texts (Osaka 12 pt)");
  create->add_option("OUT", gNew.out, "the document to write (.svg)")
      ->required()
      ->check(namesAFile());
  create
      ->add_option("--text", gNew.texts, "X,Y[,left|center|right]:TEXT (points, y up); repeatable")
      ->allow_extra_args(false)
      ->check(takesText());
  runners[create] = cmdNew;

  auto* exp = app.add_subcommand("export", "write a document as .svg (native), .pdf, .eps or .png");
  exp->add_option("DOC", gExport.in, "the document to read (native or plain SVG)")->required();
  exp->add_option("OUT", gExport.out, "the file to write; its extension picks the format")
      ->required()
      ->check(namesAFile());
  // Both ends of the range are accepted, so 1 and 10000 are valid. The value only matters for PNG.
  exp->add_option("--dpi", gExport.dpi, "PNG resolution")
      ->default_val(300)
      ->check(CLI::Range(1.0, 10000.0));
  runners[exp] = cmdExport;
}

}  // namespace quennet
