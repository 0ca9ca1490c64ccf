#include "FilterCommands.h"

#include "ActionManager.h"
#include "ActionText.h"
#include "DialogManager.h"
#include "Filters.h"
#include "Guard.h"

namespace quennet {

_AIFilter* firstFilter(host::Host& host, const std::string& plugin) {
  SPPlugin* p = host.findPlugin(plugin);
  if (!p) throw host::HostError(kHostBadParameterErr, "no plug-in named " + plugin);
  auto filters = host.filters().all(p);
  if (filters.empty()) throw host::HostError(kHostBadParameterErr, plugin + " has no filter");
  return filters.front();
}

ASErr runFilterHere(host::Host& host, _AIFilter* filter, const std::string& dialog) {
  if (!dialog.empty()) host.dialogs().addScript(dialog);
  return host.filters().run(filter);
}

host::ParamValue playValue(host::Host& host, const std::string& event,
                           const std::vector<std::string>& assignments) {
  const host::ActionEvent* e = host.actions().event(event);
  if (!e) throw host::HostError(kHostNoSuchEventErr, "no action event named " + event);
  return host::parseAssignments(*e, assignments);
}

ASErr runFilter(host::Host& host, const DocumentSteps& steps, const FilterRun& run) {
  _AIFilter* filter = firstFilter(host, run.plugin);
  steps.open(host, run.document);
  // Without a choice every object is selected, as after Select All.
  steps.select(host, run.selection.empty() ? "all" : run.selection);
  ASErr code = runFilterHere(host, filter, run.dialog);
  if (code == kNoErr) steps.save(host, run.out.empty() ? run.document : run.out);
  return code;
}

ASErr runPlay(host::Host& host, const DocumentSteps& steps, const PlayRun& run) {
  host::ParamValue value = playValue(host, run.event, run.assignments);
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
