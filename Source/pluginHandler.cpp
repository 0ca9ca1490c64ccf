// Start-up, shutdown and the dispatch of host messages to the handlers.
#include "Palette.h"
#include "Plugin.h"

// Routes by caller first, then selector. A pair that matches nothing falls through to kNoErr, and
// so do actions sent to a palette and notifications sent to a deliverable without one.
ASErr handlePluginCaller(const char* caller, const char* selector, void* message) {
  if (sSPBasic->IsEqual(caller, kCallerAIMenu)) {
    if (sSPBasic->IsEqual(selector, kSelectorAIGoMenuItem))
      return goMenuItem(static_cast<AIMenuMessage*>(message));
    if (sSPBasic->IsEqual(selector, kSelectorAIUpdateMenuItem))
      return updateMenuItem(static_cast<AIMenuMessage*>(message));
  } else if (sSPBasic->IsEqual(caller, kCallerAIFilter)) {
    if (sSPBasic->IsEqual(selector, kSelectorAIGetFilterParameters))
      return filterGetParms(static_cast<AIFilterMessage*>(message));
    if (sSPBasic->IsEqual(selector, kSelectorAIGoFilter))
      return goFilter(static_cast<AIFilterMessage*>(message));
  } else if (sSPBasic->IsEqual(caller, kActionCaller)) {
    // A palette plays no actions.
    if (sSPBasic->IsEqual(selector, kDoActionSelector) && !gPluginValues.palette)
      return DoAction(static_cast<DoActionMessage*>(message));
  } else if (sSPBasic->IsEqual(caller, kCallerAINotify)) {
    // Only a palette registers notifiers in pluginStartup, so only a palette's hooks take them.
    if (sSPBasic->IsEqual(selector, kSelectorAINotify) && gPluginValues.palette)
      return gPluginValues.palette->goNotifier(static_cast<AINotifierMessage*>(message));
  }
  return kNoErr;
}

ASErr CheckAppVersion() {
  ASInt32 major = 0;
  ASErr error = sAIRuntime->GetAppMajorVersion(&major);
  if (error) return error;
  // Only major version 14 is accepted. Any other makes startup fail before a menu or filter is
  // added.
  return major == 14 ? kNoErr : kBadVersionErr;
}

ASErr pluginStartup(SPInterfaceMessage* message) {
  ASErr error = CheckAppVersion();
  if (!error) error = addMenu(message);
  // Each step runs only if the one before it succeeded, and the first error is returned. A palette
  // adds its notifiers in place of filters.
  if (!error)
    error =
        gPluginValues.palette ? gPluginValues.palette->addNotifiers(message) : addFilters(message);
  return error;
}

ASErr pluginShutdown(SPInterfaceMessage*) { return kNoErr; }

ASErr reloadPluginSuiteFunctions(SPAccessMessage*) { return kNoErr; }

void unloadPluginSuiteFunctions(SPAccessMessage*) {}
