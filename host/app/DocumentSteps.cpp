// The document steps of `quennet filter` and `quennet play`, and `quennet
// list`, which shows the numbers `--select` takes.
#include <iostream>
#include <sstream>

#include "AIDocument.h"
#include "Commands.h"
#include "DocumentCommands.h"
#include "Document.h"
#include "Documents.h"
#include "Encoding.h"
#include "FilterCommands.h"
#include "Guard.h"
#include "Session.h"

namespace quennet {
namespace {

// Every kind that is not listed, LayerRoot included, is printed as "layer".
const char* kindName(host::doc::ArtKind k) {
  switch (k) {
    case host::doc::ArtKind::Group:
      return "group";
    case host::doc::ArtKind::Path:
      return "path";
    case host::doc::ArtKind::CompoundPath:
      return "compound";
    case host::doc::ArtKind::TextFrame:
      return "text";
    default:
      return "layer";
  }
}

// Art numbered 1, 2, ... in document order (layers top to bottom, each parent
// before its children, children front to back).
std::vector<host::doc::Art*> numbered(host::doc::Document& d) {
  // selectArt and cmdList both number art through this one forEachArt walk. That is why the
  // numbers list prints for a document are the ones --select takes for that same document.
  std::vector<host::doc::Art*> out;
  d.forEachArt([&](host::doc::Art& a) { out.push_back(&a); });
  return out;
}

struct ListArgs {
  std::filesystem::path document;
} gList;

// Each line shows the number, then two spaces of indent per ancestor below the layer root, then
// the kind. A path inside a top-level group has depth 1, so it prints as "3\t  path".
int cmdList(Session& s) {
  host::doc::Document& d = openDocument(s.host(), gList.document);
  auto arts = numbered(d);
  for (size_t i = 0; i < arts.size(); ++i) {
    host::doc::Art& a = *arts[i];
    int depth = 0;
    for (auto* p = a.parent; p && p->kind != host::doc::ArtKind::LayerRoot; p = p->parent) ++depth;
    std::cout << i + 1 << "\t" << std::string(2 * depth, ' ') << kindName(a.kind);
    if (a.text) {
      // Paragraph breaks (CR) are shown as '/', so "a\rb" prints as "a/b". A literal '/' in the
      // text looks the same.
      std::string t = host::text::utf16ToUtf8(a.text->story->text());
      for (char& c : t)
        if (c == '\r') c = '/';
      std::cout << "\t\"" << t << "\"";
    }
    // The TB_KIND tag's value is appended only when the art carries that tag.
    if (const auto* kind = a.findTag("TB_KIND")) std::cout << "\tTB_KIND=" << kind->value;
    std::cout << "\n";
  }
  return s.finish();
}

}  // namespace

// Both selection bits are first cleared on every art, so whatever selection the document was saved
// with is dropped. "all" or an empty string then marks only top-level art, meaning art with no
// parent or a LayerRoot parent. Otherwise each comma piece must be a whole integer from 1 to the
// art count, so "2,5" marks arts 2 and 5.
void selectArt(host::Host& h, const std::string& which) {
  host::doc::Document& d = h.documents().requireCurrent();
  auto arts = numbered(d);
  const int32_t bits = kArtSelected | kArtFullySelected;
  for (auto* a : arts) d.setUserAttr(*a, bits, 0);
  if (which.empty() || which == "all") {
    for (auto* a : arts)
      if (!a->parent || a->parent->kind == host::doc::ArtKind::LayerRoot)
        d.setUserAttr(*a, bits, bits);
    return;
  }
  std::stringstream ss(which);
  std::string part;
  while (std::getline(ss, part, ',')) {
    size_t used = 0;
    long n = 0;
    try {
      // std::stol skips leading blanks and counts them in used, so " 3" is accepted. "3x" stops
      // short of the end and is refused. An empty piece or an out-of-range number makes stol
      // throw, which leaves n at 0 and is refused.
      n = std::stol(part, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used != part.size() || n < 1 || static_cast<size_t>(n) > arts.size())
      throw host::HostError(kHostBadParameterErr,
                            "--select: \"" + part + "\" is not an art number from 1 to " +
                                std::to_string(arts.size()) + " (see quennet list)");
    d.setUserAttr(*arts[n - 1], bits, bits);
  }
}

// The open step throws away the document that openDocument returns. Later steps reach that
// document again as the current one.
DocumentSteps documentSteps() {
  return DocumentSteps{[](host::Host& h, const std::filesystem::path& p) { openDocument(h, p); },
                       selectArt,
                       [](host::Host& h, const std::filesystem::path& p) {
                         h.documents().write(p, kAINativeFileFormat, false);
                       }};
}

void registerDocumentSteps(CLI::App& app, Runners& runners) {
  registerFilterCommands(app, documentSteps());
  registerInfoCommand(app, runners, documentSteps());
  auto* list = app.add_subcommand("list", "number the art of a document as --select takes it");
  list->add_option("DOC", gList.document, "the document")->required();
  runners[list] = cmdList;
}

}  // namespace quennet
