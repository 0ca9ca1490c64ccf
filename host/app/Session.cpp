#include "Session.h"

#include <iostream>

#include "AtomicFile.h"
#include "DialogManager.h"
#include "Encoding.h"
#include "Guard.h"
#include "Menus.h"
#include "Preferences.h"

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
  // What the plug-ins store reaches the file only if the command succeeds.
  host_->preferences().hold();
  if (!g.dialog.empty()) {
    try {
      host_->dialogs().addScript(g.dialog);
    } catch (const host::HostError& e) {
      throw UsageError(std::string("--dialog: ") + e.what());
    }
  }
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
    if (!status) status = 1;
  }
  for (const auto& err : host_->dialogs().scriptErrors())
    std::cerr << "quennet: dialog script: " << err << "\n";
  if (!status)
    for (const auto& e : host_->transcript())
      if (e.kind == "dialog" && e.title == "Error Dialog") status = kExitPluginError;
  if (!status && !host_->dialogs().scriptErrors().empty()) status = kExitPluginError;
  if (status) {
    host_->preferences().discard();
    return status;
  }
  host_->quit();
  // The run's work is done and stays done: preferences that cannot be kept
  // are the user's to know of, not a failure of what was asked.
  try {
    host_->preferences().commit();
  } catch (const host::HostError& e) {
    std::cerr << "quennet: warning: " << e.what() << "\n";
  }
  return 0;
}

}  // namespace quennet
