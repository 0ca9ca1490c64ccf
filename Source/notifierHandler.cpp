// The memo palette's menu item in the host's palette menu and the notifiers
// that create it, refresh it and make it lay itself out again.
#include "Palette.h"

namespace {

const char kMenuName[] = "Quennet_Memo_CS3";
const char kNotifierName[] = "Yelto_TagViewer_PLT_CS3";
// バーコードメモを表示
const char kShowText[] = "\x83o\x81[\x83R\x81[\x83h\x83\x81\x83\x82\x82\xF0\x95\\\x8E\xA6";
// バーコードメモを隠す
const char kHideText[] =
    "\x83o\x81[\x83R\x81[\x83h\x83\x81\x83\x82\x82\xF0\x89"
    "B\x82\xB7";

// In the order of the globals' handles.
const char* const kNotifierTypes[kPaletteNotifierCount] = {
    kAIApplicationStartedNotifier, kAIArtSelectionChangedNotifier, kAIArtPropertiesChangedNotifier,
    kAIDocumentClosedNotifier, kAIDocumentChangedNotifier};

}  // namespace

const TPaletteHooks gMemoPalette = {addPaletteMenu, addNotifiers, goNotifier, goPaletteMenuItem,
                                    updatePaletteMenuItem};

ASErr addPaletteMenu(SPInterfaceMessage* message) {
  char text[sizeof kShowText];
  for (size_t i = 0; i < sizeof kShowText; ++i) text[i] = kShowText[i];
  return sMenu->AddMenuItem(message->d.self, kMenuName, kToolPalettesMenuGroup, SUctopstr(text),
                            kMenuItemWantsUpdateOption, &g->paletteMenu);
}

ASErr updatePaletteMenuItem(AIMenuMessage* message) {
  if (message->menuItem != g->paletteMenu) return kNoErr;
  const bool shown = g->palette && sADMDialog->IsVisible(g->palette);
  return sMenu->SetItemText(g->paletteMenu, shown ? kHideText : kShowText);
}

ASErr goPaletteMenuItem(AIMenuMessage* message) {
  if (message->menuItem == g->paletteMenu && g->palette)
    sADMDialog->Show(g->palette, !sADMDialog->IsVisible(g->palette));
  return kNoErr;
}

ASErr addNotifiers(SPInterfaceMessage* message) {
  for (int i = 0; i < kPaletteNotifierCount; ++i) {
    ASErr error =
        sNotify->AddNotifier(message->d.self, kNotifierName, kNotifierTypes[i], &g->notifiers[i]);
    if (error) return error;
  }
  return kNoErr;
}

ASErr goNotifier(AINotifierMessage* message) {
  const AINotifierHandle n = message->notifier;
  if (n == g->notifiers[0]) {
    createADMDialog(message);
  } else if (n == g->notifiers[1] || n == g->notifiers[2] || n == g->notifiers[3]) {
    checkSelectObj();
  } else if (n == g->notifiers[4] && g->palette) {
    // Moving the bottom edge and back makes the palette lay out its text
    // item again, whatever the document change did to it.
    ADMRect bounds;
    sADMDialog->GetBoundsRect(g->palette, &bounds);
    ADMRect nudged = bounds;
    nudged.bottom = static_cast<ASInt16>(nudged.bottom - 1);
    sADMDialog->SetBoundsRect(g->palette, &nudged);
    sADMDialog->SetBoundsRect(g->palette, &bounds);
  }
  return kNoErr;
}
