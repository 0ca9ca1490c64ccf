// The about item in the about-plug-ins group all Quennet plug-ins share.
#include "Plugin.h"
#include "SDKAboutPluginsHelper.h"

namespace {
// "Quennetについて..." in Shift-JIS
const char kAboutGroupText[] = "Quennet\x82\xC9\x82\xC2\x82\xA2\x82\xC4...";
}  // namespace

ASErr addMenu(SPInterfaceMessage* message) {
  SDKAboutPluginsHelper aboutPluginsHelper;
  return aboutPluginsHelper.AddAboutPluginsMenuItem(message, "QuennetAboutPluginsGroupName",
                                                    ai::UnicodeString(kAboutGroupText),
                                                    gPluginValues.aboutTitle, &g->aboutPluginMenu);
}

ASErr goMenuItem(AIMenuMessage* message) {
  if (message->menuItem == g->aboutPluginMenu) {
    SDKAboutPluginsHelper aboutPluginsHelper;
    aboutPluginsHelper.PopAboutBox(message, gPluginValues.aboutTitle, gPluginValues.aboutText);
  }
  return kNoErr;
}

ASErr updateMenuItem(AIMenuMessage*) { return kNoErr; }
