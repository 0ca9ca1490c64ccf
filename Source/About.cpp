// The host's own about request: the about dialog of the plug-in's resources.
#include "Guard.h"
#include "Plugin.h"

namespace {

void AboutDlgOKButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  sADMItem->DefaultNotify(item, notifier);
}

ASErr AboutPluginInitProc(ADMDialogRef dialog) {
  sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, 1), Guard<AboutDlgOKButtonProc>);
  return kNoErr;
}

}  // namespace

ASInt32 goAbout(SPInterfaceMessage* message) {
  return sADMDialog->Modal(message->d.self, "About Dialog", kAboutDialogID, kADMModalDialogStyle,
                           Guard<AboutPluginInitProc>, nullptr, 0);
}
