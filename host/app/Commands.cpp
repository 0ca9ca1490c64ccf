/*
 * Defines the plugins, about, filter and play subcommands and sends the others to their own
 * register functions. Each subcommand's runner is stored in gRunners, and runCommand runs the
 * first one parsed inside a fresh Session. runCommand also turns uncaught exceptions into exit
 * codes. Failed runs are reported once: finishRun prints a code only when no error dialog or alert
 * in the host's transcript already explained it, and the transcript decides whether the exit
 * status blames the host or the plug-in.
 */
#include "Commands.h"

#include <iostream>
#include <map>
#include <memory>

#include "ActionManager.h"
#include "AtomicFile.h"
#include "DialogManager.h"
#include "Documents.h"
#include "FilterCommands.h"
#include "Encoding.h"
#include "Filters.h"
#include "Guard.h"
#include "Host.h"
#include "Menus.h"
#include "Script.h"
#include "Session.h"

namespace quennet {
namespace {

struct AboutArgs {
  std::string name;
  bool hostAbout = false;
};

AboutArgs gAbout;
// Filled by the register functions from the parsed subcommand to its runner, and read by
// runCommand.
Runners gRunners;

// One line per plug-in (name, about title), then one indented line per filter
// (category, title) and per action event (name, display name).
int cmdPlugins(Session& s) {
  using host::text::readableSjis;
  for (SPPlugin* p : s.host().plugins()) {
    std::cout << p->name << "\t" << s.aboutTitle(*p);
    // A non-zero start-up code is shown next to the plug-in, which is still listed along with
    // whatever it registered.
    if (p->startupResult)
      std::cout << "\t(start-up failed: " << describeCode(p->startupResult) << ")";
    std::cout << "\n";
    for (const _AIFilter* f : s.host().filters().all(p))
      std::cout << "  filter\t" << readableSjis(f->category) << "\t" << readableSjis(f->title)
                << "\n";
    for (const host::ActionEvent* e : s.host().actions().eventsOf(p))
      std::cout << "  action\t" << e->name << "\t" << readableSjis(e->displayName) << "\n";
  }
  return s.finish();
}

int cmdAbout(Session& s) {
  SPPlugin* p = s.host().findPlugin(gAbout.name);
  if (!p) {
    std::cerr << "quennet: no plug-in named " << gAbout.name
              << " (quennet plugins lists the loaded ones)\n";
    // Returns before Session::finish, with the host error status.
    return kExitHostError;
  }
  // The host's request sends the interface about message straight to the plug-in; otherwise the
  // plug-in's own about menu item is chosen, as a user would choose it.
  if (gAbout.hostAbout) {
    SPInterfaceMessage msg{};
    s.host().send(*p, kSPInterfaceCaller, kSPInterfaceAboutSelector, &msg);
  } else {
    AIMenuItemHandle item = s.aboutItem(*p);
    if (!item) {
      std::cerr << "quennet: " << p->name << " has no about item\n";
      return s.finish(kExitPluginError);
    }
    s.host().chooseMenuItem(item);
  }
  return s.finish();
}

FilterRun gFilter;
PlayRun gPlay;
DocumentSteps gSteps;

// A code no error dialog explained gets a line of its own.
int finishRun(Session& s, const std::string& what, ASErr code) {
  if (code == kNoErr) return s.finish();
  const bool shown = errorWasShown(s.host());
  // A dialog cancelled by an answer that could not be given is explained by
  // the dialog script's own message.
  if (code == kCanceledErr) {
    // When the dialog script logged errors, those already say why the dialog ended up cancelled.
    if (s.host().dialogs().scriptErrors().empty())
      std::cerr << "quennet: " << what << ": the dialog was cancelled; nothing was written\n";
  } else if (!shown)
    std::cerr << "quennet: " << what << " returned " << describeCode(code) << "\n";
  return s.finish(failedRunStatus(s.host()));
}

// Saving every line, automatic generation closes its document at the end:
// the run succeeded and there is nothing left to write, which matters only
// to a user who named a file for it.
void noteClosed(Session& s, const std::filesystem::path& out) {
  // A current document missing after a successful run means the run closed it, so the named output
  // file was never written.
  if (!out.empty() && !s.host().documents().current())
    std::cerr << "quennet: the run closed its document (each result was saved by the plug-in); "
              << out.string() << " was not written\n";
}

int cmdFilter(Session& s) {
  // Prints the dialog's items and runs no filter.
  if (gFilter.showDialog) {
    printParameterDialog(s.host(), gFilter.plugin, std::cout);
    return s.finish();
  }
  ASErr code = runFilter(s.host(), gSteps, gFilter);
  if (code == kNoErr) noteClosed(s, gFilter.out);
  return finishRun(s, gFilter.plugin, code);
}

int cmdPlay(Session& s) {
  ASErr code = runPlay(s.host(), gSteps, gPlay);
  if (code == kNoErr) noteClosed(s, gPlay.out);
  return finishRun(s, gPlay.event, code);
}

}  // namespace

void registerFilterCommands(CLI::App& app, DocumentSteps steps) {
  // Kept for runFilter and runPlay, which take the steps when they run.
  gSteps = std::move(steps);
  auto* filter =
      app.add_subcommand("filter", "run a plug-in's filter on a document as the Filter menu does");
  filter->add_option("DOC", gFilter.document, "the document")->required();
  filter->add_option("PLUGIN", gFilter.plugin, "plug-in name, e.g. Quennet_JAN_CS3")->required();
  filter->add_option("--dialog", gFilter.dialog, "script for the parameter dialog");
  filter->add_option("--select", gFilter.selection, "all, or art ids separated by commas");
  filter->add_option("-o,--output", gFilter.out, "write here instead of over DOC")
      ->check(namesAFile());
  filter->add_flag("--show-dialog", gFilter.showDialog,
                   "print the parameter dialog's item numbers and labels; run nothing");
  gRunners[filter] = cmdFilter;

  auto* play = app.add_subcommand("play", "play an action event on a document (dialog off)");
  play->add_option("DOC", gPlay.document, "the document")->required();
  play->add_option("EVENT", gPlay.event, "event name, e.g. Quennet_JAN_CS3")->required();
  play->add_option("KEY=VALUE", gPlay.assignments, "values by key, e.g. aa04=200")
      ->check(takesText());
  play->add_option("--select", gPlay.selection,
                   "all, or art ids separated by commas (default: as saved)");
  play->add_option("-o,--output", gPlay.out, "write here instead of over DOC")->check(namesAFile());
  gRunners[play] = cmdPlay;
}

void registerCommands(CLI::App& app, GlobalOptions& g) {
  auto* plugins = app.add_subcommand(
      "plugins", "list the loaded plug-ins with their about titles, filters and action events");
  gRunners[plugins] = cmdPlugins;

  auto* about = app.add_subcommand("about", "show a plug-in's about box");
  about->add_option("NAME", gAbout.name, "plug-in name, e.g. Quennet_JAN_CS3")->required();
  about->add_flag(
      "--host-about", gAbout.hostAbout,
      "send the host's own about request (the about dialog) instead of choosing the menu item");
  gRunners[about] = cmdAbout;

  registerDocumentCommands(app, gRunners);
  registerDocumentSteps(app, gRunners);
  registerScriptCommand(app, gRunners);
  registerMemoCommand(app, gRunners);
  registerAutoCommand(app, gRunners);
}

// Only entries from shownBefore onward count. A host "cannot write the file" entry there blames
// the host, with kExitHostError; any other failure blames the plug-in.
int failedRunStatus(const host::Host& host, size_t shownBefore) {
  const auto& shown = host.transcript();
  for (size_t i = shownBefore; i < shown.size(); ++i)
    if (shown[i].kind == "host" && shown[i].title == host::kCannotWriteTheFile)
      return kExitHostError;
  return kExitPluginError;
}

// Scans the whole transcript, so an error shown at any point in the session counts.
bool errorWasShown(const host::Host& host) {
  for (const auto& e : host.transcript())
    if ((e.kind == "dialog" && e.title == "Error Dialog") ||
        (e.kind == "alert" && e.title == "ErrorAlert"))
      return true;
  return false;
}

void requireFolder(const std::filesystem::path& folder, const std::filesystem::path& forFile) {
  // An empty folder means the current directory.
  const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
  std::error_code ec;
  const auto status = std::filesystem::status(where, ec);
  if (std::filesystem::is_directory(status)) return;
  // not_found is tested first, so a missing folder reads "does not exist" rather than a system
  // message.
  const std::string why = status.type() == std::filesystem::file_type::not_found ? "does not exist"
                          : ec ? "cannot be used: " + ec.message()
                               : "is not a folder";
  // Gives "cannot save into D: it is not a folder", or, when a file is named, "cannot write F: its
  // folder D does not exist".
  if (forFile.empty())
    throw host::HostError(kHostIOErr, "cannot save into " + where.string() + ": it " + why);
  throw host::HostError(kHostIOErr, "cannot write " + forFile.string() + ": its folder " +
                                        where.string() + " " + why);
}

int runCommand(CLI::App& app, const GlobalOptions& g) {
  for (auto& [sub, run] : gRunners) {
    // Only the parsed subcommand runs; the loop returns on the first one found.
    if (!sub->parsed()) continue;
    try {
      // The Session is built inside the try, so a failure while starting the host is reported like
      // any other.
      Session s(g);
      return run(s);
    } catch (const UsageError& e) {
      std::cerr << "quennet: " << e.what() << " (quennet help " << sub->get_name()
                << " says what it takes)\n";
      return kExitUsage;
    } catch (const PluginFailed& e) {
      std::cerr << "quennet: " << e.what() << "\n";
      return kExitPluginError;
    } catch (const std::exception& e) {
      std::cerr << "quennet: " << e.what() << "\n";
    }
    // Files a failed run had written stay written, and on the disk.
    std::string unflushed = host::flushDeferredWrites();
    if (!unflushed.empty()) std::cerr << "quennet: " << unflushed << "\n";
    return kExitHostError;
  }
  // No subcommand was parsed.
  return kExitUsage;
}

}  // namespace quennet
