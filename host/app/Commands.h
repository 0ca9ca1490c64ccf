#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <functional>
#include <string>

namespace quennet {

struct GlobalOptions {
  std::filesystem::path pluginDir;
  std::filesystem::path prefsFile;
  int hostVersion = 14;
  std::string dialog;
};

struct DocumentSteps;

// Each command registers its subcommand and the function that runs it.
void registerCommands(CLI::App& app, GlobalOptions& g);
// `filter` and `play`, which need the document model's steps.
void registerDocumentCommands(CLI::App& app, DocumentSteps steps);
int runCommand(CLI::App& app, const GlobalOptions& g);

}  // namespace quennet
