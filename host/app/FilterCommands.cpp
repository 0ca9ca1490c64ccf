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

namespace {

// A dialog answer that could not be given means the run was not the one asked
// for, however it ended: such a result is not written.
bool answeredAsAsked(host::Host& host, size_t errorsBefore) {
  return host.dialogs().scriptErrors().size() == errorsBefore;
}

}  // namespace

ASErr runFilter(host::Host& host, const DocumentSteps& steps, const FilterRun& run) {
  _AIFilter* filter = firstFilter(host, run.plugin);
  steps.open(host, run.document);
  // Without a choice every object is selected, as after Select All.
  steps.select(host, run.selection.empty() ? "all" : run.selection);
  const size_t errorsBefore = host.dialogs().scriptErrors().size();
  ASErr code = runFilterHere(host, filter, run.dialog);
  if (code == kNoErr && answeredAsAsked(host, errorsBefore))
    steps.save(host, run.out.empty() ? run.document : run.out);
  return code;
}

ASErr runPlay(host::Host& host, const DocumentSteps& steps, const PlayRun& run) {
  host::ParamValue value = playValue(host, run.event, run.assignments);
  steps.open(host, run.document);
  const size_t errorsBefore = host.dialogs().scriptErrors().size();
  ASErr code = host.actions().play(run.event, false, value);
  if (code == kNoErr && answeredAsAsked(host, errorsBefore))
    steps.save(host, run.out.empty() ? run.document : run.out);
  return code;
}

std::string describeCode(ASErr code) {
  // As the plug-ins' error dialog shows codes: small ones as numbers, the
  // others as their four bytes in memory order.
  uint32_t high = static_cast<uint32_t>(code) & 0xFFFF0000u;
  if (high == 0 || high == 0xFFFF0000u) return std::to_string(code);
  std::string chars;
  for (int i = 0; i < 4; ++i)
    chars += static_cast<char>((static_cast<uint32_t>(code) >> (8 * i)) & 0xFF);
  bool printable = true;
  for (unsigned char c : chars) printable = printable && c >= 0x20 && c < 0x7F;
  return printable ? chars + " (" + std::to_string(code) + ")" : std::to_string(code);
}

}  // namespace quennet
