#include "Session.h"

#include <iostream>

#include "AtomicFile.h"
#include "DialogManager.h"
#include "Encoding.h"
#include "Menus.h"

namespace quennet {

namespace {
constexpr const char* kAboutGroup = "QuennetAboutPluginsGroupName";
}

Session::Session(const GlobalOptions& g) {
  host::HostOptions o;
  o.majorVersion = g.hostVersion;
  o.pluginDir = g.pluginDir;
  o.prefsFile = g.prefsFile;
  host_ = std::make_unique<host::Host>(o);
  host_->setEcho(&std::cerr);
  if (!g.dialog.empty()) host_->dialogs().addScript(g.dialog);
  host_->loadPlugins(g.pluginDir);
  host_->startPlugins();
}

Session::~Session() = default;

AIMenuItemHandle Session::aboutItem(const SPPlugin& p) {
  for (_AIMenuItem* i : host_->menus().items(kAboutGroup))
    if (i->owner == &p) return i;
  return nullptr;
}

std::string Session::aboutTitle(const SPPlugin& p) {
  AIMenuItemHandle i = aboutItem(p);
  return i ? host::text::readableSjis(i->text) : std::string();
}

int Session::finish(int status) {
  // Files written with their flush left for later reach the disk before the
  // run reports how it went.
  std::string unflushed = host::flushDeferredWrites();
  if (!unflushed.empty()) {
    std::cerr << "quennet: " << unflushed << "\n";
    return status ? status : 1;
  }
  for (const auto& err : host_->dialogs().scriptErrors())
    std::cerr << "quennet: dialog script: " << err << "\n";
  if (status) return status;
  for (const auto& e : host_->transcript())
    if (e.kind == "dialog" && e.title == "Error Dialog") return kExitPluginError;
  if (!host_->dialogs().scriptErrors().empty()) return kExitPluginError;
  return 0;
}

}  // namespace quennet
