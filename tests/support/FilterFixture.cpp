/*
 * Builds the scene the end-to-end filter tests work on: start creates a fresh host whose
 * preferences live in the test's temporary folder, loads and starts the named plug-ins and opens
 * one empty document that the other helpers edit and query through doc. start must come before the
 * other members, which dereference host or doc. The queries walk the document's art and hand back
 * raw pointers into it, while run picks a plug-in's filter and answers its dialog with a script.
 */
#include "FilterFixture.h"

#include <algorithm>
#include <cctype>

#include "DialogManager.h"
#include "Documents.h"
#include "Encoding.h"
#include "Render.h"

namespace testsupport {

using host::doc::Art;
using host::doc::ArtKind;

void FilterFixture::start(const std::vector<std::string>& plugins) {
  // The previous host is destroyed before the new one is built, so two hosts never exist at once.
  host.reset();
  host = std::make_unique<host::Host>(host::HostOptions{14, {}, dir.path() / "prefs"});
  for (const auto& name : plugins) host->loadPlugin(pluginDir() / (name + ".so"));
  host->startPlugins();
  doc = &host->documents().create();
}

Art& FilterFixture::text(float x, float y, const std::string& utf8, host::text::Justification j,
                         bool select) {
  Art& frame = doc->newPointText(kPlaceAboveAll, nullptr, kHorizontalTextOrientation, {x, y});
  *frame.text->story = host::text::Story(host::text::utf8ToUtf16(utf8), {}, j);
  if (select)
    doc->setUserAttr(frame, kArtSelected | kArtFullySelected, kArtSelected | kArtFullySelected);
  return frame;
}

void FilterFixture::selectAll() {
  doc->forEachArt([&](Art& a) {
    // Only art directly under a layer root is selected, so objects inside groups are left as they
    // are.
    if (a.parent && a.parent->kind == ArtKind::LayerRoot)
      doc->setUserAttr(a, kArtSelected | kArtFullySelected, kArtSelected | kArtFullySelected);
  });
}

_AIFilter* FilterFixture::filter(const std::string& plugin) {
  SPPlugin* p = host->findPlugin(plugin);
  // A missing plug-in or one without filters gives nullptr; otherwise the first filter listed.
  auto filters = p ? host->filters().all(p) : std::vector<_AIFilter*>{};
  return filters.empty() ? nullptr : filters.front();
}

ASErr FilterFixture::run(const std::string& plugin, const std::string& dialog) {
  _AIFilter* f = filter(plugin);
  // Returning before the script is added leaves no unused script queued for a later run.
  if (!f) return -1;
  host->dialogs().addScript(dialog);
  return host->filters().run(f);
}

std::vector<Art*> FilterFixture::groups() {
  std::vector<Art*> out;
  doc->forEachArt([&](Art& a) {
    if (a.kind == ArtKind::Group) out.push_back(&a);
  });
  return out;
}

std::vector<Art*> FilterFixture::sourceTexts() {
  std::vector<Art*> out;
  doc->forEachArt([&](Art& a) {
    if (a.kind == ArtKind::TextFrame && a.parent->kind == ArtKind::LayerRoot) out.push_back(&a);
  });
  return out;
}

std::filesystem::path FilterFixture::png(double dpi) {
  auto file = dir.path() / "out.png";
  host::render::renderDocument(*doc, file, host::render::OutputFormat::Png, dpi);
  return file;
}

std::vector<std::string> FilterFixture::decoded(const std::vector<Decoded>& found) {
  std::vector<std::string> out;
  for (const auto& d : found) out.push_back(d.format + ":" + d.text);
  // Sorting makes comparisons independent of the order in which the reader found the symbols.
  std::sort(out.begin(), out.end());
  return out;
}

std::string FilterFixture::errorCode() {
  auto d = entries(*host, "dialog", "Error Dialog");
  // The code is the last line of the last error dialog entry.
  return d.empty() ? "" : d.back().lines.back();
}

std::string FilterFixture::tag(const Art* art, const char* name) {
  const auto* t = art->findTag(name);
  return t ? t->value : "<none>";
}

std::string scanCaseName(const std::string& plugin, size_t index) {
  // The first eight characters are dropped, and substr throws for a name shorter than that:
  // Quennet_EAN-13 with index 2 gives EAN_13_2.
  std::string name = plugin.substr(8) + "_" + std::to_string(index);
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

}  // namespace testsupport
