// quennet: the host stand-in on the command line.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

#include "Commands.h"
#include "Documents.h"

int main(int argc, char** argv) {
  CLI::App app{"Quennet host: loads the barcode plug-ins and runs them on documents"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("quennet ") + QUENNET_VERSION);
  quennet::GlobalOptions g;
  if (const char* dir = std::getenv("QUENNET_PLUGIN_DIR")) g.pluginDir = dir;
  if (g.pluginDir.empty()) g.pluginDir = QUENNET_DEFAULT_PLUGIN_DIR;
  app.add_option("--plugins", g.pluginDir,
                 "plug-in folder (default: the build's, or $QUENNET_PLUGIN_DIR)");
  app.add_option("--prefs", g.prefsFile,
                 "preferences file (default: $QUENNET_PREFS or the XDG config folder)");
  app.add_option("--host-version", g.hostVersion, "the host's major version the plug-ins see")
      ->default_val(14);
  app.add_option("--dialog", g.dialog,
                 "dialog script: ID=VALUE; click ID; ok; cancel; file PATH; folder PATH");

#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
  // The program ends when its one command is done: freeing a large document
  // piece by piece would only delay the exit.
  host::doc::Documents::leaveOpenDocumentsAtExit();
#endif
  quennet::registerCommands(app, g);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  return quennet::runCommand(app, g);
}
