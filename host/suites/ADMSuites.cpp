// ADM Basic, Dialog and Item over the headless dialog manager.
#include <cmath>
#include <cstring>

#include "ADMBasic.h"
#include "ADMDialog.h"
#include "ADMDialogGroup.h"
#include "ADMItem.h"
#include "ADMList.h"
#include "ADMNotifier.h"
#include "Suites.h"
#include "../dialogs/DialogManager.h"
#include "../dialogs/Resources.h"
#include "../files/FileSystem.h"
#include "../loader/Guard.h"
#include "../loader/Loader.h"
#include "../text/Encoding.h"

namespace host {
namespace {

// The three pointers stay null until registerADMSuites stores them, and every helper below reads
// them through registered().
Loader* gLoader = nullptr;
DialogManager* gDialogs = nullptr;
FileSystem* gFiles = nullptr;

Loader& loader() { return registered(gLoader); }
DialogManager& dm() { return registered(gDialogs); }
// The active plug-in's name, or an empty string when the loader reports no active plug-in.
std::string pluginName() {
  SPPlugin* p = loader().activePlugin();
  return p ? p->name : "";
}

// --- ADM Basic ---------------------------------------------------------------

ASErr GetIndexString(SPPluginRef plugin, ASInt32 listID, ASInt32 index, char* buffer,
                     ASInt32 bufferSize) {
  // Indexes are 1-based, so index 1 reads the list's first string. An index past the end of the
  // list is not an error: it yields an empty string and kNoErr. A missing list is
  // kHostResourceErr.
  return guarded(kADMBasicSuite, "GetIndexString", [&] {
    if (!plugin || !buffer || bufferSize <= 0 || index < 1) return kHostBadParameterErr;
    const auto* list = plugin->resources ? plugin->resources->strings(listID) : nullptr;
    if (!list) return kHostResourceErr;
    std::string s = static_cast<size_t>(index) <= list->size()
                        ? text::utf8ToSjis((*list)[index - 1])
                        : std::string();
    // At most bufferSize - 1 bytes are copied and a terminator always follows. With bufferSize 4
    // and a 6-byte string, 3 bytes are copied and buffer[3] is 0. bufferSize is already known to
    // be at least 1 here.
    size_t n = std::min(s.size(), static_cast<size_t>(bufferSize - 1));
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
    return kNoErr;
  });
}

// Headless, an alert is recorded with the loader rather than shown. The kind says which call
// raised it, and a null text is recorded as empty.
void alert(const char* kind, const char* text) {
  unguarded(kADMBasicSuite, kind, 0, [&] {
    loader().record({"alert", pluginName(), kind, {text::readableSjis(text ? text : "")}});
    return 0;
  });
}
void MessageAlert(const char* text) { alert("MessageAlert", text); }
void ErrorAlert(const char* text) { alert("ErrorAlert", text); }

// The record takes the name of the plug-in passed in, and uses the active plug-in's name only when
// that argument is null.
void AboutBox(SPPluginRef plugin, const char* title, const char* text) {
  unguarded(kADMBasicSuite, "AboutBox", 0, [&] {
    loader().record({"about",
                     plugin ? plugin->name : pluginName(),
                     text::readableSjis(title ? title : ""),
                     {text::readableSjis(text ? text : "")}});
    return 0;
  });
}

// The answer becomes a file spec; one that cannot be (a name longer than
// 63 bytes, or not Shift-JIS) is a script error and the dialog is cancelled,
// as a real dialog would not have let the user pick it.
ASBoolean fileDialog(DialogManager::FileDialog kind, const char* message,
                     SPPlatformFileSpecification* result) {
  // A cancelled dialog and a null result both answer 0. When result is null, the chosen path is
  // dropped without being converted to a spec.
  return unguarded<ASBoolean>(kADMBasicSuite, "StandardFileDialog", 0, [&]() -> ASBoolean {
    auto chosen = dm().fileDialog(kind, text::readableSjis(message ? message : ""));
    if (!chosen || !result) return 0;
    try {
      *result = registered(gFiles).specOf(*chosen);
    } catch (const HostError& e) {
      // *result was not assigned, so the plug-in gets a plain cancel while the reason goes to the
      // dialog manager's script errors.
      dm().addScriptError("file " + chosen->string() + ": " + e.what());
      return 0;
    }
    return 1;
  });
}

// Open and save differ only in the dialog kind handed to fileDialog.
ASBoolean StandardGetFileDialog(const char* message, const void*,
                                const SPPlatformFileSpecification*, const char*,
                                SPPlatformFileSpecification* result) {
  return fileDialog(DialogManager::FileDialog::Open, message, result);
}

ASBoolean StandardPutFileDialog(const char* message, const SPPlatformFileSpecification*,
                                const char*, SPPlatformFileSpecification* result) {
  return fileDialog(DialogManager::FileDialog::Save, message, result);
}

// The screen area is a fixed constant of the dialog manager, and a null area is ignored.
void GetScreenArea(ADMRect* area) {
  if (area) *area = DialogManager::kScreenArea;
}

// Positional initialisation, so each function must sit in the slot that ADMBasicSuite declares for
// it, in the same order.
const ADMBasicSuite kBasic = {GetIndexString,        MessageAlert,          ErrorAlert,   AboutBox,
                              StandardGetFileDialog, StandardPutFileDialog, GetScreenArea};

// --- ADM Dialog --------------------------------------------------------------

ASInt32 Modal(SPPluginRef plugin, const char* name, ASInt32 dialogID, ASInt32 style,
              ADMDialogInitProc initProc, ADMUserData data, ASInt32 options) {
  // The dialog manager runs the dialog and its answer is returned as is. -1 is the value handed to
  // unguarded alongside it.
  return unguarded(kADMDialogSuite, "Modal", -1,
                   [&] { return dm().modal(plugin, name, dialogID, initProc, data); });
}
// Everything about the lookup is left to the dialog manager, including an unknown dialog or item
// id.
ADMItemRef GetItem(ADMDialogRef dialog, ASInt32 itemID) { return dm().item(dialog, itemID); }
ADMUserData GetUserData(ADMDialogRef dialog) { return dialog ? dialog->userData : nullptr; }
void SetUserData(ADMDialogRef dialog, ADMUserData data) {
  if (dialog) dialog->userData = data;
}
void EndModal(ADMDialogRef dialog, ASInt32 result, ASBoolean) {
  if (dialog) dm().close(*dialog, result);
}
SPPluginRef GetPluginRef(ADMDialogRef dialog) { return dialog ? dialog->plugin : nullptr; }

// Create makes a palette. Show, IsVisible, SetBoundsRect and the dialog-group calls act only on
// dialogs whose palette flag is set.
ADMDialogRef Create(SPPluginRef plugin, const char* name, ASInt32 dialogID, ASInt32 style,
                    ADMDialogInitProc initProc, ADMUserData data, ASInt32) {
  return unguarded(kADMDialogSuite, "Create", static_cast<ADMDialogRef>(nullptr), [&] {
    return dm().createPalette(plugin, name, dialogID, style, initProc, data);
  });
}
// On a modal dialog Show does nothing, and IsVisible answers false for it whatever visible holds.
void Show(ADMDialogRef dialog, ASBoolean show) {
  if (dialog && dialog->palette) dialog->visible = show != 0;
}
ASBoolean IsVisible(ADMDialogRef dialog) { return dialog && dialog->palette && dialog->visible; }
void SetDestroyProc(ADMDialogRef dialog, ADMDialogDestroyProc proc) {
  if (dialog) dialog->destroyProc = proc;
}
void DialogSetNotifyProc(ADMDialogRef dialog, ADMDialogNotifyProc proc) {
  if (dialog) dialog->notifyProc = proc;
}
// A palette has nothing of its own to do on a notification.
void DialogDefaultNotify(ADMDialogRef, ADMNotifierRef) {}
void GetBoundsRect(ADMDialogRef dialog, ADMRect* rect) {
  if (dialog && rect) *rect = dialog->bounds;
}
// A modal dialog's bounds are left alone. For a palette, the dialog manager applies the rectangle
// instead of dialog->bounds being written here.
void SetBoundsRect(ADMDialogRef dialog, const ADMRect* rect) {
  if (!dialog || !rect || !dialog->palette) return;
  unguarded(kADMDialogSuite, "SetBoundsRect", 0, [&] {
    dm().setBounds(*dialog, *rect);
    return 0;
  });
}
void GetLocalRect(ADMDialogRef dialog, ADMRect* rect) {
  if (!dialog || !rect) return;
  // The local rectangle keeps the bounds' size with its origin at 0,0. Bounds of top 10, left 20,
  // bottom 110, right 220 give 0, 0, 100, 200, with the height third and the width fourth, each
  // narrowed to ASInt16.
  const ADMRect& b = dialog->bounds;
  *rect = {0, 0, static_cast<ASInt16>(b.bottom - b.top), static_cast<ASInt16>(b.right - b.left)};
}
// The four limits are only stored, and nothing in this file checks bounds against them.
void SetMinWidth(ADMDialogRef dialog, ASInt32 v) {
  if (dialog) dialog->minWidth = v;
}
void SetMinHeight(ADMDialogRef dialog, ASInt32 v) {
  if (dialog) dialog->minHeight = v;
}
void SetMaxWidth(ADMDialogRef dialog, ASInt32 v) {
  if (dialog) dialog->maxWidth = v;
}
void SetMaxHeight(ADMDialogRef dialog, ASInt32 v) {
  if (dialog) dialog->maxHeight = v;
}

// Like the other suite tables, the order of entries must match the fields of ADMDialogSuite one
// for one.
const ADMDialogSuite kDialog = {Modal,
                                GetItem,
                                GetUserData,
                                SetUserData,
                                EndModal,
                                GetPluginRef,
                                Create,
                                Show,
                                IsVisible,
                                SetDestroyProc,
                                DialogSetNotifyProc,
                                DialogDefaultNotify,
                                GetBoundsRect,
                                SetBoundsRect,
                                GetLocalRect,
                                SetMinWidth,
                                SetMinHeight,
                                SetMaxWidth,
                                SetMaxHeight};

// --- ADM Item ----------------------------------------------------------------

void SetNotifyProc(ADMItemRef item, ADMItemNotifyProc proc) {
  // Only stores the proc. DefaultNotify below is how an item gets the dialog manager's standard
  // handling.
  if (item) item->proc = proc;
}
void DefaultNotify(ADMItemRef item, ADMNotifierRef) {
  if (item) dm().defaultNotify(*item);
}
// For number items the text also sets the value, and the whole text must parse as a float. "12.5"
// gives 12.5, while "12mm" stops at 'm' and "" is empty, so both give NaN. Other kinds keep only
// the text.
void SetText(ADMItemRef item, const char* text) {
  if (!item) return;
  item->text = text ? text : "";
  if (item->kind == "number") {
    char* end = nullptr;
    float v = std::strtof(item->text.c_str(), &end);
    item->value = (end && *end == '\0' && !item->text.empty()) ? v : NAN;
  }
}
void GetText(ADMItemRef item, char* text, ASInt32 maxLength) {
  if (!text || maxLength <= 0) return;
  // Number items are read back from value and precision, not from the stored text, so their text
  // follows SetPrecision. A null item reads as an empty string. The copy is cut to maxLength - 1
  // bytes and terminated.
  std::string s;
  if (item)
    s = item->kind == "number" ? DialogManager::formatNumber(item->value, item->precision)
                               : item->text;
  size_t n = std::min(s.size(), static_cast<size_t>(maxLength - 1));
  std::memcpy(text, s.data(), n);
  text[n] = '\0';
}
void SetUnits(ADMItemRef item, ASInt32 units) {
  if (item) item->units = units;
}
void SetPrecision(ADMItemRef item, ASInt32 places) {
  if (item) item->precision = places;
}
// Every kind stores the value, but only number items rebuild their text from it. That keeps
// SetText, GetText and GetFloatValue in step.
void SetFloatValue(ADMItemRef item, float value) {
  if (!item) return;
  item->value = value;
  if (item->kind == "number") item->text = DialogManager::formatNumber(value, item->precision);
}
float GetFloatValue(ADMItemRef item) { return item ? item->value : 0.0f; }
void SetBooleanValue(ADMItemRef item, ASBoolean value) {
  // Checking a radio item first clears every radio item of the same group in its dialog, this one
  // included. So at most one stays checked when every change comes through here. Unchecking
  // touches only this item.
  if (!item) return;
  if (value && item->kind == "radio")
    for (auto& other : item->dialog->items)
      if (other->kind == "radio" && other->group == item->group) other->checked = false;
  item->checked = value != 0;
}
ASBoolean GetBooleanValue(ADMItemRef item) { return item && item->checked; }
void Enable(ADMItemRef item, ASBoolean enable) {
  if (item) item->enabled = enable != 0;
}
ASBoolean IsEnabled(ADMItemRef item) { return item && item->enabled; }
ASInt32 GetID(ADMItemRef item) { return item ? item->id : 0; }
ADMDialogRef GetDialog(ADMItemRef item) { return item ? item->dialog : nullptr; }
void SetSize(ADMItemRef item, ASInt32 width, ASInt32 height) {
  if (!item) return;
  item->width = width;
  item->height = height;
}
void SetLocation(ADMItemRef item, ASInt32 h, ASInt32 v) {
  if (!item) return;
  item->h = h;
  item->v = v;
}
// Palettes' text items scroll their lines in a list.
ADMListRef GetList(ADMItemRef item) {
  // Only an edit item on a palette has a list. Every other kind, and any item of a modal dialog,
  // gives null.
  return item && item->dialog->palette && item->kind == "edit" ? &item->list : nullptr;
}
// Nothing is drawn headless. Each Update call is just counted on the item.
void Update(ADMItemRef item) {
  if (item) ++item->updates;
}

const ADMItemSuite kItem = {
    SetNotifyProc, DefaultNotify, SetText,         GetText,         SetUnits, SetPrecision,
    SetFloatValue, GetFloatValue, SetBooleanValue, GetBooleanValue, Enable,   IsEnabled,
    GetID,         GetDialog,     SetSize,         SetLocation,     GetList,  Update};

// --- ADM List ----------------------------------------------------------------

void SetEntryWidth(ADMListRef list, ASInt32 width) {
  // The list calls only store and return these values, and no layout is worked out from them here.
  if (list) list->entryWidth = width;
}
void GetEntryTextRect(ADMListRef list, ADMRect* rect) {
  if (list && rect) *rect = list->entryTextRect;
}
void SetEntryTextRect(ADMListRef list, const ADMRect* rect) {
  if (list && rect) list->entryTextRect = *rect;
}

const ADMListSuite kList = {SetEntryWidth, GetEntryTextRect, SetEntryTextRect};

// --- ADM Dialog Group --------------------------------------------------------

ASErr GetDialogGroupInfo(ADMDialogRef dialog, const char** groupName, ASInt32* positionCode) {
  // Only palettes have a dock group, so a null or modal dialog is kHostBadParameterErr. The name
  // handed out points into the dialog's own string and lasts until SetDialogGroupInfo replaces it
  // or the dialog goes away.
  return guarded(kADMDialogGroupSuite, "GetDialogGroupInfo", [&] {
    if (!dialog || !dialog->palette) return kHostBadParameterErr;
    if (groupName) *groupName = dialog->dockGroup.c_str();
    if (positionCode) *positionCode = dialog->dockCode;
    return kNoErr;
  });
}
ASErr SetDialogGroupInfo(ADMDialogRef dialog, const char* groupName, ASInt32 positionCode) {
  return guarded(kADMDialogGroupSuite, "SetDialogGroupInfo", [&] {
    if (!dialog || !dialog->palette) return kHostBadParameterErr;
    // A null name is stored as an empty group name.
    dialog->dockGroup = groupName ? groupName : "";
    dialog->dockCode = positionCode;
    return kNoErr;
  });
}

const ADMDialogGroupSuite kDialogGroup = {GetDialogGroupInfo, SetDialogGroupInfo};

// --- ADM Notifier ------------------------------------------------------------

ASBoolean IsNotifierType(ADMNotifierRef notifier, const char* type) {
  // Exact, case-sensitive comparison. A null notifier, a null notifier type or a null type answers
  // false.
  return notifier && notifier->type && type && std::strcmp(notifier->type, type) == 0;
}

const ADMNotifierSuite kNotifier = {IsNotifierType};

}  // namespace

// Only the addresses are kept, so the loader, dialog manager and file system must outlive every
// call into these suites.
void registerADMSuites(SuiteRegistry& r, Loader& loader, DialogManager& dialogs,
                       FileSystem& files) {
  gLoader = &loader;
  gDialogs = &dialogs;
  gFiles = &files;
  r.add(kADMBasicSuite, kADMBasicSuiteVersion, &kBasic);
  r.add(kADMDialogSuite, kADMDialogSuiteVersion, &kDialog);
  r.add(kADMItemSuite, kADMItemSuiteVersion, &kItem);
  r.add(kADMListSuite, kADMListSuiteVersion, &kList);
  r.add(kADMDialogGroupSuite, kADMDialogGroupSuiteVersion, &kDialogGroup);
  r.add(kADMNotifierSuite, kADMNotifierSuiteVersion, &kNotifier);
}

}  // namespace host
