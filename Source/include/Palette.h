// A palette deliverable (the memo palette): its menu item, its notifiers, the
// palette window and its text item. Compiled only into palette modules; the
// shared shell reaches it through the deliverable's hooks.
#pragma once

#include "Plugin.h"

#define kPaletteDialogID 16000

// What the shell asks of a palette deliverable in place of filters.
struct TPaletteHooks {
  ASErr (*addMenu)(SPInterfaceMessage* message);  // its own menu item
  ASErr (*addNotifiers)(SPInterfaceMessage* message);
  ASErr (*goNotifier)(AINotifierMessage* message);
  ASErr (*goMenuItem)(AIMenuMessage* message);
  ASErr (*updateMenuItem)(AIMenuMessage* message);
};

extern const TPaletteHooks gMemoPalette;

// notifierHandler
ASErr addPaletteMenu(SPInterfaceMessage* message);
ASErr goPaletteMenuItem(AIMenuMessage* message);
ASErr updatePaletteMenuItem(AIMenuMessage* message);
ASErr addNotifiers(SPInterfaceMessage* message);
ASErr goNotifier(AINotifierMessage* message);

// admHandler
ASErr acquireSuites(const SPBasicSuite* basic);
ASErr createADMDialog(AINotifierMessage* message);
ASErr DlgInit(ADMDialogRef dialog);
ASErr DlgDestroyProc(ADMDialogRef dialog);
void dlgNotify(ADMDialogRef dialog, ADMNotifierRef notifier);

// CheckObj
void ItemNotify(ADMItemRef item, ADMNotifierRef notifier);
ASErr checkSelectObj();
void release_selection(AIArtHandle** list);
