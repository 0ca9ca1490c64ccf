#include "FilterCommands.h"

#include "ActionManager.h"
#include "Commands.h"
#include "ActionText.h"
#include "DialogManager.h"
#include "Filters.h"
#include "Guard.h"
#include "Documents.h"
#include "Resources.h"

#include <cstdio>

namespace quennet {

_AIFilter* firstFilter(host::Host& host, const std::string& plugin) {
  SPPlugin* p = host.findPlugin(plugin);
  if (!p)
    throw host::HostError(kHostBadParameterErr, "no plug-in named " + plugin +
                                                    " (quennet plugins lists the loaded ones)");
  // A plug-in that refused to start has registered nothing: its refusal is
  // the reason, not a missing filter.
  if (p->startupResult != kNoErr)
    throw PluginFailed(plugin + " did not start: it returned " + describeCode(p->startupResult));
  auto filters = host.filters().all(p);
  if (filters.empty()) throw host::HostError(kHostBadParameterErr, plugin + " has no filter");
  return filters.front();
}

ASErr runFilterHere(host::Host& host, _AIFilter* filter, const std::string& dialog) {
  if (!dialog.empty()) {
    try {
      host.dialogs().addScript(dialog);
    } catch (const host::HostError& e) {
      throw UsageError(std::string("--dialog: ") + e.what());
    }
  }
  return host.filters().run(filter);
}

ASErr runFilterHere(host::Host& host, _AIFilter* filter,
                    const std::vector<host::DialogAnswer>& answers) {
  host.dialogs().addAnswers(answers);
  return host.filters().run(filter);
}

host::ParamValue playValue(host::Host& host, const std::string& event,
                           const std::vector<std::string>& assignments) {
  const host::ActionEvent* e = host.actions().event(event);
  if (!e) throw host::HostError(kHostNoSuchEventErr, "no action event named " + event);
  try {
    return host::parseAssignments(*e, assignments);
  } catch (const host::HostError& error) {
    throw UsageError(error.what());
  }
}

namespace {

// A dialog answer that could not be given means the run was not the one asked
// for, however it ended: such a result is not written.
bool answeredAsAsked(host::Host& host, size_t errorsBefore) {
  return host.dialogs().scriptErrors().size() == errorsBefore;
}

// A run may close the document it worked on (automatic generation that saves
// every line does): there is then nothing of the run left to write.
bool stillInFront(host::Host& host, const host::doc::Document* opened) {
  return host.documents().current() == opened;
}

}  // namespace

ASErr runFilter(host::Host& host, const DocumentSteps& steps, const FilterRun& run) {
  _AIFilter* filter = firstFilter(host, run.plugin);
  steps.open(host, run.document);
  const host::doc::Document* opened = host.documents().current();
  // Without a choice every object is selected, as after Select All.
  steps.select(host, run.selection.empty() ? "all" : run.selection);
  const size_t errorsBefore = host.dialogs().scriptErrors().size();
  ASErr code = runFilterHere(host, filter, run.dialog);
  if (code == kNoErr && answeredAsAsked(host, errorsBefore) && stillInFront(host, opened))
    steps.save(host, run.out.empty() ? run.document : run.out);
  return code;
}

ASErr runPlay(host::Host& host, const DocumentSteps& steps, const PlayRun& run) {
  host::ParamValue value = playValue(host, run.event, run.assignments);
  steps.open(host, run.document);
  const host::doc::Document* opened = host.documents().current();
  if (!run.selection.empty()) steps.select(host, run.selection);
  const size_t errorsBefore = host.dialogs().scriptErrors().size();
  ASErr code = host.actions().play(run.event, false, value);
  if (code == kNoErr && answeredAsAsked(host, errorsBefore) && stillInFront(host, opened))
    steps.save(host, run.out.empty() ? run.document : run.out);
  return code;
}

void printParameterDialog(host::Host& host, const std::string& plugin, std::ostream& out) {
  constexpr int kParameterDialog = 16100;  // the dialog "AI Get Parameters" shows
  _AIFilter* filter = firstFilter(host, plugin);
  const host::DialogSpec* d =
      filter->owner->resources ? filter->owner->resources->dialog(kParameterDialog) : nullptr;
  if (!d) throw host::HostError(kHostResourceErr, plugin + " has no parameter dialog");
  out << plugin << ": dialog \"" << d->title << "\"\n";
  for (const host::ItemSpec& item : d->items) {
    if (item.text.empty()) continue;  // nothing a user sees to name it by
    char number[16];
    std::snprintf(number, sizeof number, "%6d  ", item.id);
    out << number << item.kind
        << std::string(item.kind.size() < 10 ? 10 - item.kind.size() : 1, ' ') << item.text << "\n";
  }
  out << "Answer it with --dialog \"LABEL=VALUE; click LABEL; ok\" (item numbers work in place "
         "of labels); put a label holding ';' or '=' in double quotes.\n";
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
