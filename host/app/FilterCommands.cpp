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
  // As the plug-ins' error dialog shows codes: small ones as numbers, the
  // others as their four bytes in memory order.
  uint32_t high = static_cast<uint32_t>(code) & 0xFFFF0000u;
  if (high == 0 || high == 0xFFFF0000u) return std::to_string(code);
  std::string chars;
  for (int i = 0; i < 4; ++i) chars += static_cast<char>((static_cast<uint32_t>(code) >> (8 * i)) & 0xFF);
  bool printable = true;
  for (unsigned char c : chars) printable = printable && c >= 0x20 && c < 0x7F;
  return printable ? chars + " (" + std::to_string(code) + ")" : std::to_string(code);
}

}  // namespace quennet
