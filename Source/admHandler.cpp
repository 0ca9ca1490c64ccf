// The memo palette's window: its creation, placement and docking from the
// preferences, the layout of its text item and the preferences written when
// the host destroys it.
#include "Guard.h"
#include "Palette.h"

namespace {

const char kPaletteName[] = "Quennet_Memo_CS3";
const char kPrefSection[] = "Dorv_Quennet_Memo_CS3";
const char kDockCodeKey[] = "kADM_DPDockCodeStr";
const char kDockGroupKey[] = "kADM_DPDockGroupStr";
const char kLocationKey[] = "kADM_DPLocationStr";
const char kSizeKey[] = "kADM_DPSizeStr";
const char kVisibleKey[] = "kADM_DPVisibleStr";

const ASInt32 kDefaultDockCode = 0x1C00;
const ASInt16 kPaletteWidth = 208;
const ASInt16 kPaletteHeight = 142;
const ASInt32 kMinWidth = 207, kMinHeight = 112, kMaxWidth = 400, kMaxHeight = 400;

// The local rectangle last laid out: a bounds change that leaves it as it was
// costs nothing.
ASInt32 gLayoutLeft = 0, gLayoutTop = 0, gLayoutRight = 0, gLayoutBottom = 0;

void DestroyProc(ADMDialogRef dialog) { DlgDestroyProc(dialog); }

// The text item fills the palette, its frame just outside the palette's
// sides and top, and its lines as wide as the palette.
void layoutItem(ADMDialogRef dialog, const ADMRect& local) {
  ADMItemRef item = sADMDialog->GetItem(dialog, 1);
  sADMItem->SetSize(item, local.right + 4, local.bottom - 12);
  sADMItem->SetLocation(item, -2, -2);
  ADMListRef list = sADMItem->GetList(item);
  if (!list) return;
  sADMList->SetEntryWidth(list, local.right);
  ADMRect text;
  sADMList->GetEntryTextRect(list, &text);
  text.left = local.left;
  text.right = local.right;
  sADMList->SetEntryTextRect(list, &text);
}

}  // namespace

ASErr acquireSuites(const SPBasicSuite* basic) {
  if (gAcquireCount != 0) {
    ++gAcquireCount;
    return kNoErr;
  }
  sSPBasic = basic;
  ASErr error = acquireSuiteTable();
  ++gAcquireCount;
  return error;
}

ASErr createADMDialog(AINotifierMessage* message) {
  // The host starts the application once; a palette made already stays.
  if (g->palette) return kNoErr;
  g->palette =
      sADMDialog->Create(message->d.self, kPaletteName, kPaletteDialogID,
                         kADMTabbedResizingFloatingDialogStyle, Guard<DlgInit>, nullptr, 0);
  return kNoErr;
}

ASErr DlgInit(ADMDialogRef dialog) {
  SPPluginRef plugin = sADMDialog->GetPluginRef(dialog);
  AIAppContextHandle context = nullptr;
  sAIAppContext->PushAppContext(plugin, &context);
  // From here on the palette's callbacks come between plug-in messages: the
  // module must stay loaded and its suites acquired.
  sSPAccess->AcquirePlugin(plugin, &g->access);
  acquireSuites(sSPBasic);
  sADMDialog->SetDestroyProc(dialog, Guard<DestroyProc>);

  char group[64] = "";
  ASInt32 code = kDefaultDockCode;
  sAIPreference->GetStringPreference(kPrefSection, kDockGroupKey, group, sizeof group);
  sAIPreference->GetIntegerPreference(kPrefSection, kDockCodeKey, &code);

  ADMRect bounds, screen;
  sADMDialog->GetBoundsRect(dialog, &bounds);
  sADMBasic->GetScreenArea(&screen);
  AIPoint location;
  location.v = screen.bottom - (bounds.bottom - bounds.top);
  location.h = screen.right - (bounds.right - bounds.left);
  sAIPreference->GetPointPreference(kPrefSection, kLocationKey, &location);

  // Only the place is remembered: the palette always opens at its own size.
  ADMRect placed;
  placed.top = static_cast<ASInt16>(location.v);
  placed.left = static_cast<ASInt16>(location.h);
  placed.bottom = static_cast<ASInt16>(location.v + kPaletteHeight);
  placed.right = static_cast<ASInt16>(location.h + kPaletteWidth);
  sADMDialog->SetBoundsRect(dialog, &placed);
  sADMDialogGroup->SetDialogGroupInfo(dialog, group, code);
  sAIAppContext->PopAppContext(context);

  sADMDialog->SetMinWidth(dialog, kMinWidth);
  sADMDialog->SetMinHeight(dialog, kMinHeight);
  sADMDialog->SetMaxWidth(dialog, kMaxWidth);
  sADMDialog->SetMaxHeight(dialog, kMaxHeight);

  ADMRect local;
  sADMDialog->GetLocalRect(dialog, &local);
  layoutItem(dialog, local);

  sADMDialog->SetNotifyProc(dialog, Guard<dlgNotify>);
  sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, 1), Guard<ItemNotify>);
  return kNoErr;
}

void dlgNotify(ADMDialogRef dialog, ADMNotifierRef notifier) {
  sADMDialog->DefaultNotify(dialog, notifier);
  if (!sADMNotifier->IsNotifierType(notifier, kADMBoundsChangedNotifier)) return;
  ADMRect local;
  sADMDialog->GetLocalRect(dialog, &local);
  if (local.left == gLayoutLeft && local.top == gLayoutTop && local.right == gLayoutRight &&
      local.bottom == gLayoutBottom)
    return;
  // A palette folded away to nothing has nothing to lay out.
  if (local.right < 1 || local.bottom < 1) return;
  gLayoutLeft = local.left;
  gLayoutTop = local.top;
  gLayoutRight = local.right;
  gLayoutBottom = local.bottom;
  layoutItem(dialog, local);
  sADMItem->Update(sADMDialog->GetItem(dialog, 1));
}

ASErr DlgDestroyProc(ADMDialogRef dialog) {
  const char* group = "";
  ASInt32 code = kDefaultDockCode;
  sADMDialogGroup->GetDialogGroupInfo(dialog, &group, &code);
  ADMRect bounds;
  sADMDialog->GetBoundsRect(dialog, &bounds);
  const ASBoolean visible = sADMDialog->IsVisible(dialog);

  AIPoint location, size;
  location.v = bounds.top;
  location.h = bounds.left;
  size.v = bounds.bottom - bounds.top;
  size.h = bounds.right - bounds.left;
  sAIPreference->PutIntegerPreference(kPrefSection, kDockCodeKey, code);
  sAIPreference->PutStringPreference(kPrefSection, kDockGroupKey, group ? group : "");
  sAIPreference->PutPointPreference(kPrefSection, kLocationKey, &location);
  sAIPreference->PutPointPreference(kPrefSection, kSizeKey, &size);
  return sAIPreference->PutBooleanPreference(kPrefSection, kVisibleKey, visible);
}
