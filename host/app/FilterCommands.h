// The commands that work on a document file: running a filter as the Filter
// menu does, and playing an action event. Documents are the document model's
// business, so the steps that open, select in and write a document come in
// as parameters.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ASTypes.h"
#include "DialogManager.h"
#include "ActionManager.h"
#include "Filters.h"
#include "Host.h"

namespace quennet {

struct DocumentSteps {
  // Opens the file as the current document. Throws on failure.
  std::function<void(host::Host&, const std::filesystem::path&)> open;
  // Selects "all" or the comma-separated art ids in the current document.
  std::function<void(host::Host&, const std::string&)> select;
  // Writes the current document to the file (whole or not at all). Throws.
  std::function<void(host::Host&, const std::filesystem::path&)> save;
};

struct FilterRun {
  std::filesystem::path document;
  std::string plugin;         // the plug-in whose first filter runs
  std::string selection;      // empty: everything (Select All)
  std::string dialog;         // dialog script for the parameter dialog
  std::filesystem::path out;  // empty: the document itself
  bool showDialog = false;    // only print the parameter dialog's items
};

struct PlayRun {
  std::filesystem::path document;
  std::string event;
  std::vector<std::string> assignments;  // KEY=VALUE
  std::filesystem::path out;             // empty: the document itself
  std::string selection;                 // empty: as the document was saved
};

// The filter the plug-in's Filter menu item runs: its first. Throws
// host::HostError for an unknown plug-in or one without a filter.
_AIFilter* firstFilter(host::Host& host, const std::string& plugin);

// Runs the filter on the current document's selection as the Filter menu does
// ("AI Get Parameters", then "AI Go" after 0), with `dialog` queued for the
// parameter dialog. Returns the run's code.
ASErr runFilterHere(host::Host& host, _AIFilter* filter, const std::string& dialog);
// The same with answers given as data.
ASErr runFilterHere(host::Host& host, _AIFilter* filter,
                    const std::vector<host::DialogAnswer>& answers);

// The value a play hands the event: the typed values read by the event's key
// types. Throws host::HostError for an unknown event or a bad assignment.
host::ParamValue playValue(host::Host& host, const std::string& event,
                           const std::vector<std::string>& assignments);

// Opens the document, runs the filter ("AI Get Parameters", then "AI Go" after
// 0), and writes the document only when the run returned 0, every dialog
// answer could be given and the run left the document open. Returns the run's code. Throws
// host::HostError for a plug-in without a filter and whatever the steps throw.
ASErr runFilter(host::Host& host, const DocumentSteps& steps, const FilterRun& run);

// Opens the document, plays the event with dialog off and the typed values
// read by the event's key types (after selecting `selection`, when given), and
// writes the document when the play returned 0, every dialog answer could be
// given and the play left the document open. Returns the play's code.
// Throws host::HostError for an unknown event or a bad assignment before
// anything is opened.
ASErr runPlay(host::Host& host, const DocumentSteps& steps, const PlayRun& run);

// Prints the parameter dialog of the plug-in's filter as its resources give
// it: every item's number, kind and label, which a dialog script may name.
// Throws host::HostError for a plug-in without a filter or without the dialog.
void printParameterDialog(host::Host& host, const std::string& plugin, std::ostream& out);

// A code as the error dialog shows it, with its number: "!ver (1919252001)".
std::string describeCode(ASErr code);

}  // namespace quennet
