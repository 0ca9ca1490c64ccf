// quennet: the host stand-in on the command line.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "Commands.h"
#include "Documents.h"

namespace {

#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
// A filter run over a large document allocates hundreds of megabytes in a
// burst, and on small pages most of that time goes to the kernel handing
// them out one at a time. The C library puts its heap on huge pages only
// when told so as the program starts, so the program starts itself once
// more with that setting; if it cannot, it simply runs as it is. Blocks of
// up to 32 MiB (file buffers, growing tables) then come from that heap too
// instead of from small pages of their own.
void restartWithHugePageHeap(char** argv) {
  constexpr const char* kSetting = "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432";
  const char* given = std::getenv("GLIBC_TUNABLES");
  if (given && std::strstr(given, "glibc.malloc.hugetlb")) return;
  // Kept as a copy: setting the variable may take the string it points at.
  const std::optional<std::string> before =
      given ? std::optional<std::string>(given) : std::nullopt;
  std::string value = before && !before->empty() ? *before + ":" + kSetting : kSetting;
  if (setenv("GLIBC_TUNABLES", value.c_str(), 1) != 0) return;
  execv("/proc/self/exe", argv);
  // Still here: run without it, and leave the environment as it was.
  if (before)
    setenv("GLIBC_TUNABLES", before->c_str(), 1);
  else
    unsetenv("GLIBC_TUNABLES");
}
#endif

}  // namespace

int main(int argc, char** argv) {
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
  restartWithHugePageHeap(argv);
#endif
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
