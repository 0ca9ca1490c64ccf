#pragma once

#include <CLI/CLI.hpp>

#include "DialogManager.h"

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace host {
class Host;
}

namespace quennet {

// The program's exit statuses, the only ones it uses.
constexpr int kExitSuccess = 0;
constexpr int kExitPluginError = 1;  // a plug-in reported an error, or its run was cancelled
constexpr int kExitHostError = 2;    // a file, folder or plug-in the host cannot use
constexpr int kExitUsage = 64;       // a command line the program cannot take

// For an option naming a file or folder to write: an empty name (a script's
// unset variable) would otherwise read as no name given, and the command
// would write over the document it read.
inline constexpr const char* kNamesAFile = "names a file";
inline CLI::Validator namesAFile() {
  return CLI::Validator(
      [](std::string& name) {
        return name.empty() ? std::string("an empty name names no file") : std::string();
      },
      "", kNamesAFile);
}

// For an option whose value is text: bytes that are no UTF-8 are refused,
// naming the byte; a character would stand in for each without a word.
inline constexpr const char* kTakesText = "takes text";
CLI::Validator takesText();
// The same, for text typed as it is: it may be empty or start with '='.
inline constexpr const char* kFreeText = "free text";
CLI::Validator freeText();

// Why a value of the parsed command line cannot be what its option was
// meant to get (empty, led by the `=` of `-o=`, another option's name), or
// an empty string when every value can.
std::string refusedOptionValue(CLI::App& app);

// A command line the program cannot take: a missing or bad argument. It ends
// the run with kExitUsage, where every other failure before a plug-in ran is
// the host's (kExitHostError).
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A plug-in's own error that kept the command from running (it refused to
// start): the run's failure, kExitPluginError, as if it had shown it.
struct PluginFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws HostError naming the folder when `folder` (where a file is to be
// written, or the files of `auto --save`) is missing or no folder: the host
// refuses it before a plug-in runs, as it does any file it cannot write.
// `forFile` is the file to be written there, when there is one.
void requireFolder(const std::filesystem::path& folder, const std::filesystem::path& forFile = {});

// The status of a run a plug-in ended with an error: the host's
// (kExitHostError) when a file it was to write could not be written, which
// the host has said naming the file and the reason (the plug-in only passes
// a code on); the run's own (kExitPluginError) otherwise. Only what the host
// showed from entry `shownBefore` of its transcript on counts.
int failedRunStatus(const host::Host& host, size_t shownBefore = 0);

// Whether a plug-in has told the user of an error: its error dialog, or the
// error alert it shows where it has no dialog to show (a suite it could not
// acquire, a line information output cannot write). A failed run that did
// neither gets a line naming its code.
bool errorWasShown(const host::Host& host);

struct GlobalOptions {
  std::filesystem::path pluginDir;
  std::filesystem::path prefsFile;
  int hostVersion = 14;
  std::string dialog;
};

class Session;
using Runners = std::map<CLI::App*, std::function<int(Session&)>>;

// Each command registers its subcommand and the function that runs it.
void registerCommands(CLI::App& app, GlobalOptions& g);
// `new` and `export`.
void registerDocumentCommands(CLI::App& app, Runners& runners);
// `list`, and `filter` and `play` over the document model.
void registerDocumentSteps(CLI::App& app, Runners& runners);
struct DocumentSteps;
// `filter` and `play`, over the steps that open, select in and save a document.
void registerFilterCommands(CLI::App& app, DocumentSteps steps);
// `memo`: the memo palette on a document.
void registerMemoCommand(CLI::App& app, Runners& runners);
// `auto`: automatic generation with its dialog answered from the options.
void registerAutoCommand(CLI::App& app, Runners& runners);
// The dialog answers that make the tool's choices in a fresh session.
std::vector<host::DialogAnswer> autoDialogAnswers(const std::filesystem::path& info,
                                                  const std::filesystem::path& saveDir,
                                                  const std::string& format,
                                                  const std::string& names, bool askOptions);
// Throws when the barcode information file is no regular file, too large to
// read, or cannot be opened; notes a file that reads as UTF-8. Its lines are
// the tool's to check, on every road that reads them.
void checkInformationFile(const std::filesystem::path& info);
// `info`: information output on a document.
void registerInfoCommand(CLI::App& app, Runners& runners, DocumentSteps steps);
int runCommand(CLI::App& app, const GlobalOptions& g);

}  // namespace quennet
