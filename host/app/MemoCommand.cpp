// `quennet memo`: what the memo palette shows for a selection, and typing a
// memo into it.
#include <iostream>

#include "AIDocument.h"
#include "Commands.h"
#include "DocumentCommands.h"
#include "Documents.h"
#include "Guard.h"
#include "PaletteSteps.h"
#include "Session.h"

namespace quennet {
namespace {

// paletteNamed throws when no palette has this name.
constexpr const char* kMemoPalette = "Quennet_Memo_CS3";

struct MemoArgs {
  std::filesystem::path document;
  std::string selection;
  std::string text;
  std::filesystem::path out;
} gMemo;
// Kept so cmdMemo can tell whether --set was given at all: freeText lets an empty --set through,
// so an empty memo is still typed and the document still written.
CLI::Option* gSetOption = nullptr;

int cmdMemo(Session& s) {
  host::Host& h = s.host();
  _ADMDialog& palette = paletteNamed(h, kMemoPalette);
  const DocumentSteps steps = documentSteps();
  steps.open(h, gMemo.document);
  steps.select(h, gMemo.selection);
  // Lets the host hear of the new selection before the palette is typed into or read.
  h.idle();
  if (gSetOption->count() > 0) {
    typeIntoPalette(h, palette, gMemo.text);
    // Without -o the document is written over in place.
    steps.save(h, gMemo.out.empty() ? gMemo.document : gMemo.out);
  }
  // Printed with or without --set, so after typing it shows what the palette then holds.
  std::cout << paletteText(h, palette) << "\n";
  return s.finish();
}

}  // namespace

void registerMemoCommand(CLI::App& app, Runners& runners) {
  auto* memo = app.add_subcommand(
      "memo", "show the memo palette for a selection; with --set, type a memo into it");
  memo->add_option("DOC", gMemo.document, "the document")->required();
  memo->add_option("--select", gMemo.selection,
                   "all (the default), or art numbers separated by commas");
  gSetOption =
      memo->add_option("--set", gMemo.text,
                       "type this into the palette (\\n: a line break) and write the document")
          ->check(freeText());
  memo->add_option("-o,--output", gMemo.out, "with --set, write here instead of over DOC")
      ->check(namesAFile());
  runners[memo] = cmdMemo;
}

}  // namespace quennet
