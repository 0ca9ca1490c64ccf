#include "FilterCommands.h"

#include "ActionManager.h"
#include "ActionText.h"
#include "DialogManager.h"
#include "Filters.h"
#include "Guard.h"

namespace quennet {

ASErr runFilter(host::Host& host, const DocumentSteps& steps, const FilterRun& run) {
  SPPlugin* plugin = host.findPlugin(run.plugin);
  if (!plugin) throw host::HostError(kHostBadParameterErr, "no plug-in named " + run.plugin);
  auto filters = host.filters().all(plugin);
  if (filters.empty()) throw host::HostError(kHostBadParameterErr, run.plugin + " has no filter");
  steps.open(host, run.document);
  // Without a choice every object is selected, as after Select All.
  steps.select(host, run.selection.empty() ? "all" : run.selection);
  if (!run.dialog.empty()) host.dialogs().addScript(run.dialog);
  ASErr code = host.filters().run(filters.front());
  if (code == kNoErr) steps.save(host, run.out.empty() ? run.document : run.out);
  return code;
}

ASErr runPlay(host::Host& host, const DocumentSteps& steps, const PlayRun& run) {
  const host::ActionEvent* event = host.actions().event(run.event);
  if (!event) throw host::HostError(kHostNoSuchEventErr, "no action event named " + run.event);
  host::ParamValue value = host::parseAssignments(*event, run.assignments);
  steps.open(host, run.document);
  ASErr code = host.actions().play(run.event, false, value);
  if (code == kNoErr) steps.save(host, run.out.empty() ? run.document : run.out);
  return code;
}

std::string describeCode(ASErr code) {
  std::string chars = host::keyText(static_cast<uint32_t>(code));
  bool printable = true;
  for (unsigned char c : chars) printable = printable && c >= 0x20 && c < 0x7F;
  std::string number = std::to_string(code);
  return printable ? "'" + chars + "' (" + number + ")" : number;
}

}  // namespace quennet
