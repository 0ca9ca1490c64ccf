#include "Commands.h"

#include <iostream>
#include <map>
#include <memory>

#include "DialogManager.h"
#include "Encoding.h"
#include "Guard.h"
#include "Host.h"
#include "Menus.h"
#include "Session.h"

namespace quennet {
namespace {

struct AboutArgs {
  std::string name;
  bool hostAbout = false;
};

AboutArgs gAbout;
Runners gRunners;

int cmdPlugins(Session& s) {
  for (SPPlugin* p : s.host().plugins()) {
    std::cout << p->name << "\t" << s.aboutTitle(*p) << "\n";
  }
  return s.finish();
}

int cmdAbout(Session& s) {
  SPPlugin* p = s.host().findPlugin(gAbout.name);
  if (!p) {
    std::cerr << "quennet: no plug-in named " << gAbout.name << "\n";
    return 2;
  }
  if (gAbout.hostAbout) {
    SPInterfaceMessage msg{};
    s.host().send(*p, kSPInterfaceCaller, kSPInterfaceAboutSelector, &msg);
  } else {
    AIMenuItemHandle item = s.aboutItem(*p);
    if (!item) {
      std::cerr << "quennet: " << p->name << " has no about item\n";
      return s.finish(1);
    }
    s.host().chooseMenuItem(item);
  }
  return s.finish();
}

}  // namespace

void registerCommands(CLI::App& app, GlobalOptions& g) {
  auto* plugins = app.add_subcommand("plugins", "list the loaded plug-ins with their about titles");
  gRunners[plugins] = cmdPlugins;

  auto* about = app.add_subcommand("about", "show a plug-in's about box");
  about->add_option("NAME", gAbout.name, "plug-in name, e.g. Quennet_JAN_CS3")->required();
  about->add_flag("--host-about", gAbout.hostAbout,
                  "send the host's own about request (the about dialog) instead of choosing the menu item");
  gRunners[about] = cmdAbout;

  registerDocumentCommands(app, gRunners);
}

int runCommand(CLI::App& app, const GlobalOptions& g) {
  for (auto& [sub, run] : gRunners) {
    if (!sub->parsed()) continue;
    try {
      Session s(g);
      return run(s);
    } catch (const host::HostError& e) {
      std::cerr << "quennet: " << e.what() << "\n";
      return 2;
    } catch (const std::exception& e) {
      std::cerr << "quennet: " << e.what() << "\n";
      return 2;
    }
  }
  return 2;
}

}  // namespace quennet
