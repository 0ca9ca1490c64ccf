// quennet: the host stand-in on the command line.
#include <CLI/CLI.hpp>

#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "Commands.h"
#include "Documents.h"
#include "Host.h"

namespace {

#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
// A filter run over a large document allocates hundreds of megabytes in a
// burst. Blocks of up to 32 MiB (file buffers, growing tables) come from the
// heap instead of from mappings of their own, each mapped, faulted in and
// unmapped again; the heap grows in steps of 32 MiB rather than page by page,
// and keeps up to 64 MiB free at its top rather than handing it back. (Set
// here rather than by GLIBC_TUNABLES, which the C library reads only as the
// program is loaded: setting them meant starting the program a second time.)
void tuneHeap() {
  constexpr int kBlock = 32 << 20;
  mallopt(M_MMAP_THRESHOLD, kBlock);
  mallopt(M_TOP_PAD, kBlock);
  mallopt(M_TRIM_THRESHOLD, 2 * kBlock);
}
#endif

// The modules stand in `plugins` beside the folder of the program (the
// build's out/bin and out/plugins, or an installed bin and plugins), so a
// copied or installed tree finds its own; the build's folder is the fallback.
std::filesystem::path defaultPluginDir() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path beside = self.parent_path().parent_path() / "plugins";
    if (std::filesystem::is_directory(beside, ec)) return beside;
  }
  return QUENNET_DEFAULT_PLUGIN_DIR;
}

// `quennet help [COMMAND]`: the same text as --help, without loading anything.
int printHelp(CLI::App& app, const std::string& command) {
  // app.help() would show the help of the command being run, `help` itself.
  if (command.empty()) {
    std::cout << app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal);
    return quennet::kExitSuccess;
  }
  for (CLI::App* sub : app.get_subcommands({}))
    if (sub->get_name() == command) {
      std::cout << sub->help(app.get_name());
      return quennet::kExitSuccess;
    }
  std::cerr << "quennet: help: no command named " << command << " (quennet help lists them)\n";
  return quennet::kExitUsage;
}

// CLI11 reads `--name=` as `--name` and takes the next word for its value,
// so `--output= d.svg` would write over d.svg. An empty value after `=`
// (a script's unset variable) is refused here, before CLI11 sees it: the
// message, or an empty string when the command line has no such word.
std::string emptyValueAfterEquals(CLI::App& app, int argc, char** argv) {
  std::vector<CLI::App*> apps = {&app};
  for (size_t i = 0; i < apps.size(); ++i)
    for (CLI::App* sub : apps[i]->get_subcommands([](CLI::App*) { return true; }))
      apps.push_back(sub);
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--") break;  // what follows is no option
    if (word.size() < 4 || word.compare(0, 2, "--") != 0 || word.find('=') != word.size() - 1)
      continue;
    const std::string name = word.substr(0, word.size() - 1);
    for (CLI::App* a : apps)
      for (CLI::Option* o : a->get_options()) {
        if (o->get_items_expected_max() == 0 || !o->check_lname(name.substr(2))) continue;
        try {
          o->get_validator(quennet::kNamesAFile);
          return name + ": an empty name names no file (nothing follows '=')";
        } catch (const CLI::OptionNotFound&) {
        }
        try {
          o->get_validator(quennet::kFreeText);
          return name + ": nothing follows '=' (an empty value is written " + name + " \"\")";
        } catch (const CLI::OptionNotFound&) {
          return name + ": an empty value (nothing follows '=')";
        }
      }
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
  tuneHeap();
#endif
  CLI::App app{"Quennet host: loads the barcode plug-ins and runs them on documents"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("quennet ") + QUENNET_VERSION);
  quennet::GlobalOptions g;
  if (const char* dir = std::getenv("QUENNET_PLUGIN_DIR")) g.pluginDir = dir;
  if (g.pluginDir.empty()) g.pluginDir = defaultPluginDir();
  app.add_option("--plugins", g.pluginDir,
                 "plug-in folder (default: $QUENNET_PLUGIN_DIR, or plugins beside the program's "
                 "folder)");
  app.add_option("--prefs", g.prefsFile,
                 "preferences file (default: $QUENNET_PREFS or the XDG config folder)")
      ->check(quennet::namesAFile());
  app.add_option("--host-version", g.hostVersion, "the host's major version the plug-ins see")
      ->default_val(14);
  app.add_option("--dialog", g.dialog,
                 "dialog script: ID=VALUE; click ID; ok; cancel; file PATH; folder PATH");

#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
  // The program ends when its one command is done: freeing a large document
  // piece by piece would only delay the exit.
  host::doc::Documents::leaveOpenDocumentsAtExit();
  host::Host::leaveModulesAtExit();
#endif
  quennet::registerCommands(app, g);
  std::string helpOn;
  auto* help = app.add_subcommand("help", "the same as --help; with COMMAND, that command's help");
  help->add_option("COMMAND", helpOn, "a command");
  if (const std::string empty = emptyValueAfterEquals(app, argc, argv); !empty.empty()) {
    std::cerr << "quennet: " << empty << "\n";
    return quennet::kExitUsage;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A value that took the next option's name leaves that option's value
    // to be refused as unexpected: the first fault is the one to name.
    if (e.get_exit_code() != 0)
      if (const std::string refused = quennet::refusedOptionValue(app); !refused.empty()) {
        std::cerr << "quennet: " << refused << "\n";
        return quennet::kExitUsage;
      }
    // A word where the command should be: say so rather than that a
    // command is missing.
    const auto rest = app.remaining();
    if (app.get_subcommands().empty() && !rest.empty() && rest.front()[0] != '-') {
      std::cerr << "quennet: no command named " << rest.front()
                << " (quennet help lists the commands)\n";
      return quennet::kExitUsage;
    }
    // --help and --version end the parse too; every other ending is a
    // command line the program cannot take.
    return app.exit(e) == 0 ? quennet::kExitSuccess : quennet::kExitUsage;
  }
  if (const std::string refused = quennet::refusedOptionValue(app); !refused.empty()) {
    std::cerr << "quennet: " << refused << "\n";
    return quennet::kExitUsage;
  }
  if (help->parsed()) return printHelp(app, helpOn);
  const int status = quennet::runCommand(app, g);
  // A stop that cut a file has been told of: whoever started the run now
  // sees the stop itself.
  host::endByStop();
  return status;
}
