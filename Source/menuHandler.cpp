// The about item in the about-plug-ins group all Quennet plug-ins share.
#include "Palette.h"
#include "Plugin.h"
#include "SDKAboutPluginsHelper.h"

namespace {
// "Quennetについて..." in Shift-JIS
const char kAboutGroupText[] = "Quennet\x82\xC9\x82\xC2\x82\xA2\x82\xC4...";
}  // namespace

ASErr addMenu(SPInterfaceMessage* message) {
  SDKAboutPluginsHelper aboutPluginsHelper;
  ASErr error = aboutPluginsHelper.AddAboutPluginsMenuItem(
      message, "QuennetAboutPluginsGroupName", ai::UnicodeString(kAboutGroupText),
      gPluginValues.aboutTitle, &g->aboutPluginMenu);
  // A palette without its about item is still a palette; without its own
  // item it could never be shown.
  if (gPluginValues.palette) return gPluginValues.palette->addMenu(message);
  return error;
}

ASErr goMenuItem(AIMenuMessage* message) {
  if (message->menuItem == g->aboutPluginMenu) {
    SDKAboutPluginsHelper aboutPluginsHelper;
    aboutPluginsHelper.PopAboutBox(message, gPluginValues.aboutTitle, gPluginValues.aboutText);
  } else if (gPluginValues.palette) {
    gPluginValues.palette->goMenuItem(message);
  }
  return kNoErr;
}

ASErr updateMenuItem(AIMenuMessage* message) {
  return gPluginValues.palette ? gPluginValues.palette->updateMenuItem(message) : kNoErr;
}
