// `quennet auto`: automatic generation as a user runs it from the Filter
// menu, its dialog answered with the command line's choices.
#include <iostream>

#include "AIDocument.h"
#include "Commands.h"
#include "DocumentCommands.h"
#include "DialogManager.h"
#include "Documents.h"
#include "FilterCommands.h"
#include "Guard.h"
#include "Session.h"

namespace quennet {
namespace {

constexpr const char* kAutoPlugin = "Quennet_BarAuto_CS3";

struct AutoArgs {
  std::filesystem::path info;
  std::filesystem::path document;
  std::filesystem::path saveDir;
  std::string format = "ai";
  std::string names = "data";
  bool askOptions = false;
  std::filesystem::path out;
} gAuto;

}  // namespace

std::string autoDialogScript(const std::filesystem::path& info,
                             const std::filesystem::path& saveDir, const std::string& format,
                             const std::string& names, bool askOptions) {
  // The dialog of a fresh session starts from the tool's defaults: saving
  // off, Illustrator format, names from the data, options not asked.
  std::string script = "click 5;file " + std::filesystem::absolute(info).string();
  if (!saveDir.empty()) {
    script += ";click 7;click 8;folder " + std::filesystem::absolute(saveDir).string();
    script += format == "eps" ? ";click 15" : format == "pdf" ? ";click 16" : ";click 14";
    script += names == "memo" ? ";click 12" : ";click 11";
    if (askOptions) script += ";click 17";
  }
  return script + ";ok";
}

namespace {

int cmdAuto(Session& s) {
  host::Host& h = s.host();
  const bool saving = !gAuto.saveDir.empty();
  std::filesystem::path out = gAuto.out.empty() ? gAuto.document : gAuto.out;
  if (!saving && out.empty())
    throw host::HostError(kHostBadParameterErr,
                          "auto: name the document to write with -o OUT.svg (or give DOC.svg)");
  if (saving && !gAuto.out.empty())
    throw host::HostError(kHostBadParameterErr,
                          "auto: with --save each line is written to its own file; -o has no use");
  _AIFilter* filter = firstFilter(h, kAutoPlugin);
  if (gAuto.document.empty())
    h.documents().create();
  else
    h.documents().open(gAuto.document);
  ASErr code = runFilterHere(
      h, filter,
      autoDialogScript(gAuto.info, gAuto.saveDir, gAuto.format, gAuto.names, gAuto.askOptions));
  // Saving, the run wrote every line's file and closed the document.
  if (code == kNoErr && !saving) {
    h.documents().write(out, kAINativeFileFormat, false);
    warnOffPage(h.documents().requireCurrent(), "auto");
  }
  if (code == kNoErr) return s.finish();
  bool shown = false;
  for (const auto& e : h.transcript()) shown = shown || e.title == "Error Dialog";
  if (code == kCanceledErr)
    std::cerr << "quennet: auto: the dialog was cancelled; nothing was written\n";
  else if (!shown)
    std::cerr << "quennet: auto: returned " << describeCode(code) << "\n";
  return s.finish(1);
}

}  // namespace

void registerAutoCommand(CLI::App& app, Runners& runners) {
  auto* cmd = app.add_subcommand(
      "auto", "automatic generation: one barcode per line of a barcode information file");
  cmd->add_option("INFO", gAuto.info, "the barcode information file (tab-separated, CR lines)")
      ->required();
  cmd->add_option("DOC", gAuto.document, "the document to add to (default: a new A4 document)");
  cmd->add_option("--save", gAuto.saveDir, "write one document per line into this folder");
  cmd->add_option("--format", gAuto.format, "format of the saved documents")
      ->check(CLI::IsMember({"ai", "eps", "pdf"}));
  cmd->add_option("--names", gAuto.names, "saved files are named from the data or the memo")
      ->check(CLI::IsMember({"data", "memo"}));
  cmd->add_flag("--ask-options", gAuto.askOptions, "show the format's options dialog on saving");
  cmd->add_option("-o,--output", gAuto.out, "write the document here (saving off)");
  runners[cmd] = cmdAuto;
}

}  // namespace quennet
