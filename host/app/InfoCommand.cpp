// `quennet info`: information output on a document, as choosing it from the
// Filter menu and picking the output file in its dialog does.
#include <iostream>

#include "Commands.h"
#include "DialogManager.h"
#include "FileSystem.h"
#include "FilterCommands.h"
#include "Guard.h"
#include "Host.h"
#include "RunInputs.h"
#include "Session.h"

namespace quennet {
namespace {

constexpr const char* kOutInfo = "Quennet_OutInfo_CS3";

struct InfoArgs {
  std::filesystem::path document;
  std::filesystem::path out;
  std::string selection;
} gInfo;

DocumentSteps gInfoSteps;

int cmdInfo(Session& s) {
  host::Host& h = s.host();
  // What the save-file dialog could not give: say why before anything runs.
  h.files().specOf(gInfo.out);
  requireFolder(gInfo.out.parent_path(), gInfo.out);
  _AIFilter* filter = firstFilter(h, kOutInfo);
  gInfoSteps.open(h, gInfo.document);
  host::refuseWritingOverInput(gInfo.out, host::FileKind::Other);
  gInfoSteps.select(h, gInfo.selection.empty() ? "all" : gInfo.selection);
  // The path is handed to the save-file dialog as it is, never as script.
  using A = host::DialogAnswer;
  ASErr code = runFilterHere(h, filter, {A::click(4), A::file(gInfo.out), A::ok()});
  if (code == kNoErr) return s.finish();
  const bool shown = errorWasShown(h);
  if (code == kCanceledErr)
    std::cerr << "quennet: info: the dialog was cancelled; nothing was written\n";
  else if (!shown)
    std::cerr << "quennet: info: " << kOutInfo << " returned " << describeCode(code) << "\n";
  return s.finish(failedRunStatus(h));
}

}  // namespace

void registerInfoCommand(CLI::App& app, Runners& runners, DocumentSteps steps) {
  gInfoSteps = std::move(steps);
  auto* info = app.add_subcommand(
      "info", "write the selected barcodes' information to a barcode information file");
  info->add_option("DOC", gInfo.document, "the document")->required();
  info->add_option("OUT", gInfo.out, "the barcode information file to write, e.g. out.tsv")
      ->required()
      ->check(namesAFile());
  info->add_option("--select", gInfo.selection,
                   "all (the default), or art ids separated by commas");
  runners[info] = cmdInfo;
}

}  // namespace quennet
