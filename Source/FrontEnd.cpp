// FrontEnd.h's implementation, one for every filter: the parameter block's
// creation from defaults and preferences, the parameter dialog, and the
// filter run over the selection.
#include <cstring>

#include "Guard.h"
#include "BarTags.h"
#include "FrontEnd.h"
#include "Plugin.h"

namespace {

// This bounds the stack copy that job_get_parms takes of the block. A front end whose block is
// larger is refused there before any copy.
constexpr size_t kMaxBlockSize = 8192;  // larger than any filter's or tool's block

// Every helper and callback below reads the running filter's table through this, so one set of
// callbacks serves every filter.
const TFrontEnd* fe() { return gPluginValues.frontEnd; }

// The dialog's user data is the parameter handle that job_get_parms passes to Modal. The callbacks
// therefore edit the message's block in place.
char* blockOf(ADMDialogRef dialog) { return DialogBlock(dialog); }

// A linear search of the filter's item table by dialog item id. It returns nullptr when no entry
// has that id.
const TDialogItem* itemFor(ASInt32 id) {
  for (int i = 0; i < fe()->dialogItemCount; ++i)
    if (fe()->dialogItems[i].item == id) return &fe()->dialogItems[i];
  return nullptr;
}

// Items from the block: numbers with no unit and four decimals, check boxes;
// the bearer width enabled with its check box.
void showBlock(ADMDialogRef dialog, const char* block) {
  for (int i = 0; i < fe()->dialogItemCount; ++i) {
    const TDialogItem& d = fe()->dialogItems[i];
    ADMItemRef item = sADMDialog->GetItem(dialog, d.item);
    if (d.field.type == kParmReal) {
      sADMItem->SetUnits(item, kADMNoUnits);
      sADMItem->SetPrecision(item, 4);
      sADMItem->SetFloatValue(item, GetReal(block, d.field));
    } else if (d.field.type == kParmBool) {
      // A complement item shows the inverse of its flag.
      const bool set = GetFlag(block, d.field) != 0;
      sADMItem->SetBooleanValue(item, d.complement ? !set : set);
    } else if (d.field.type == kParmText || d.field.type == kParmName) {
      char text[kTextFieldSize];
      GetText(block, d.field, text);
      sADMItem->SetUnits(item, kADMNoUnits);
      sADMItem->SetText(item, text);
    }
  }
  const TDialogRules& r = fe()->rules;
  // The bearer width is enabled only while the bearer check box's field holds exactly 1.
  if (r.bearerWidthItem) {
    const TDialogItem* check = itemFor(r.bearerCheckItem);
    sADMItem->Enable(sADMDialog->GetItem(dialog, r.bearerWidthItem),
                     check && GetFlag(block, check->field) == 1);
  }
  if (r.ratioItem) {
    ADMItemRef ratio = sADMDialog->GetItem(dialog, r.ratioItem);
    sADMItem->SetUnits(ratio, kADMNoUnits);
    sADMItem->SetPrecision(ratio, 4);
    // Shows the field of futoItem divided by that of hosoItem, for example 0.6 / 0.2 = 3.
    sADMItem->SetFloatValue(ratio, GetReal(block, itemFor(r.futoItem)->field) /
                                       GetReal(block, itemFor(r.hosoItem)->field));
  }
}

// Copies real and flag items back into the block before DefaultNotify ends the dialog. Complement
// items and text items are not read back, so their fields keep what the block held.
void DlgOKButtonCallBackProc(ADMItemRef item, ADMNotifierRef notifier) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  char* block = blockOf(dialog);
  for (int i = 0; i < fe()->dialogItemCount; ++i) {
    const TDialogItem& d = fe()->dialogItems[i];
    if (d.complement) continue;
    ADMItemRef it = sADMDialog->GetItem(dialog, d.item);
    if (d.field.type == kParmReal)
      SetReal(block, d.field, sADMItem->GetFloatValue(it));
    else if (d.field.type == kParmBool)
      SetFlag(block, d.field, sADMItem->GetBooleanValue(it) ? 1 : 0);
  }
  sADMItem->DefaultNotify(item, notifier);
}

// Writes the defaults over the block and shows them. A later Cancel still restores the copy that
// job_get_parms saved.
void DlgButtonCallBackProc(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  char* block = blockOf(dialog);
  fe()->SetDefaults(block);
  showBlock(dialog, block);
}

// A positive value that differs from the block is stored. The takasa item, and the scaled item if
// there is one, then show v / 100 of their nominal value: v 80 with a nominal height of 20 shows
// 16. Those items only change on screen; OK reads them back into the block.
void DlgKakudaiCallBackProc(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  char* block = blockOf(dialog);
  const TDialogRules& r = fe()->rules;
  const TDialogItem* kakudai = itemFor(r.kakudaiItem);
  float v = sADMItem->GetFloatValue(item);
  if (v > 0 && v != GetReal(block, kakudai->field)) {
    SetReal(block, kakudai->field, v);
    sADMItem->SetFloatValue(sADMDialog->GetItem(dialog, r.takasaItem), v / 100 * r.nominalHeight);
    if (r.scaledItem)
      sADMItem->SetFloatValue(sADMDialog->GetItem(dialog, r.scaledItem), v / 100 * r.scaledNominal);
  }
}

// A narrow or wide width the user typed. A value that is not positive, or
// the one the block holds, changes nothing: the item keeps what was typed and
// OK reads it back all the same.
void NarrowWideChanged(ADMItemRef item, bool narrow) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  char* block = blockOf(dialog);
  const TDialogRules& r = fe()->rules;
  const TDialogItem* own = itemFor(narrow ? r.hosoItem : r.futoItem);
  const float v = sADMItem->GetFloatValue(item);
  if (!(v > 0) || v == GetReal(block, own->field)) return;
  SetReal(block, own->field, v);
  // The ratio uses the other item's value as shown, not its field. Typing narrow 0.25 with wide
  // 0.75 on screen shows 3.
  const float other =
      sADMItem->GetFloatValue(sADMDialog->GetItem(dialog, narrow ? r.futoItem : r.hosoItem));
  sADMItem->SetFloatValue(sADMDialog->GetItem(dialog, r.ratioItem), narrow ? other / v : v / other);
}

void DlgHosoCallBackProc(ADMItemRef item, ADMNotifierRef) { NarrowWideChanged(item, true); }
void DlgFutoCallBackProc(ADMItemRef item, ADMNotifierRef) { NarrowWideChanged(item, false); }

// The bearer and tonbo check boxes exclude each other. Checking bearer enables the width and
// clears tonbo. Unchecking bearer disables the width. Checking tonbo clears bearer and disables
// the width. Within the exclusive pair, checking one clears the other and unchecking does nothing.
// A zero entry there is an unused slot, and id != 0 keeps it from matching.
void DlgCheckCallBackProc(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  const TDialogRules& r = fe()->rules;
  ASInt32 id = sADMItem->GetID(item);
  bool checked = sADMItem->GetBooleanValue(item);
  ADMItemRef width = sADMDialog->GetItem(dialog, r.bearerWidthItem);
  if (id == r.bearerCheckItem) {
    sADMItem->Enable(width, checked);
    if (checked) sADMItem->SetBooleanValue(sADMDialog->GetItem(dialog, r.tonboCheckItem), false);
  } else if (id == r.tonboCheckItem && checked) {
    sADMItem->SetBooleanValue(sADMDialog->GetItem(dialog, r.bearerCheckItem), false);
    sADMItem->Enable(width, false);
  } else if (checked && id != 0 &&
             (id == r.exclusiveCheckItems[0] || id == r.exclusiveCheckItems[1])) {
    const ASInt32 other =
        id == r.exclusiveCheckItems[0] ? r.exclusiveCheckItems[1] : r.exclusiveCheckItems[0];
    sADMItem->SetBooleanValue(sADMDialog->GetItem(dialog, other), false);
  }
}

ASErr PluginDlgInitProc(ADMDialogRef dialog) {
  // The block is shown before the filter's own DialogInit, so that init can change what is shown.
  // Item 1 gets the OK handler. Other handlers go only to items whose id in the rules is nonzero,
  // each wrapped in Guard.
  showBlock(dialog, blockOf(dialog));
  if (fe()->DialogInit) fe()->DialogInit(dialog, blockOf(dialog));
  const TDialogRules& r = fe()->rules;
  sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, 1), Guard<DlgOKButtonCallBackProc>);
  if (r.kakudaiItem)
    sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, r.kakudaiItem),
                            Guard<DlgKakudaiCallBackProc>);
  if (r.bearerCheckItem)
    sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, r.bearerCheckItem),
                            Guard<DlgCheckCallBackProc>);
  if (r.tonboCheckItem)
    sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, r.tonboCheckItem),
                            Guard<DlgCheckCallBackProc>);
  if (r.resetItem)
    sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, r.resetItem), Guard<DlgButtonCallBackProc>);
  for (ASInt32 id : r.exclusiveCheckItems)
    if (id) sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, id), Guard<DlgCheckCallBackProc>);
  if (r.futoItem)
    sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, r.futoItem), Guard<DlgFutoCallBackProc>);
  if (r.hosoItem)
    sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, r.hosoItem), Guard<DlgHosoCallBackProc>);
  return kNoErr;
}

// A new block in the message: defaults, then what the last successful run
// left in the preferences. A stored real of exactly 0.0 counts as absent.
ASErr newBlock(AIFilterMessage* message) {
  ASErr error = sAIMDMemory->MdMemoryNewHandle(fe()->blockSize, &message->parameters);
  if (error) return error;
  if (!message->parameters) return kOutOfMemoryErr;
  char* block = static_cast<char*>(*message->parameters);
  // Zeroed first, so any field SetDefaults leaves alone starts at 0.
  std::memset(block, 0, fe()->blockSize);
  fe()->SetDefaults(block);
  for (int i = 0; i < fe()->prefKeyCount; ++i) {
    const TPrefKey& p = fe()->prefKeys[i];
    if (p.field.type == kParmReal) {
      double value = 0.0;
      sAIPreference->GetRealPreference(fe()->prefSection, p.name, &value);
      // A read that fails also leaves value at 0.0, so the default stays.
      if (value != 0.0) SetReal(block, p.field, static_cast<float>(value));
    } else if (p.field.type == kParmBool) {
      // The stored boolean is read straight into the flag byte of the block.
      sAIPreference->GetBooleanPreference(fe()->prefSection, p.name,
                                          reinterpret_cast<ASBoolean*>(block + p.field.offset));
    }
  }
  return kNoErr;
}

}  // namespace

char* DialogBlock(ADMDialogRef dialog) {
  auto handle = static_cast<AIMdMemoryHandle>(sADMDialog->GetUserData(dialog));
  // The handle is dereferenced again on every call rather than the pointer being kept.
  return static_cast<char*>(*handle);
}

// Fields sit at byte offsets in the block, so reals and integers are copied with memcpy rather
// than read through a typed pointer.
float GetReal(const void* block, TParmRef f) {
  float v;
  std::memcpy(&v, static_cast<const char*>(block) + f.offset, sizeof v);
  return v;
}
void SetReal(void* block, TParmRef f, float v) {
  std::memcpy(static_cast<char*>(block) + f.offset, &v, sizeof v);
}
unsigned char GetFlag(const void* block, TParmRef f) {
  return static_cast<const unsigned char*>(block)[f.offset];
}
void SetFlag(void* block, TParmRef f, unsigned char v) {
  static_cast<unsigned char*>(block)[f.offset] = v;
}
// A kParmInt16 field is read as two bytes and sign-extended. Any other type is read as four bytes.
ASInt32 GetInteger(const void* block, TParmRef f) {
  const char* at = static_cast<const char*>(block) + f.offset;
  if (f.type == kParmInt16) {
    ASInt16 v;
    std::memcpy(&v, at, sizeof v);
    return v;
  }
  ASInt32 v;
  std::memcpy(&v, at, sizeof v);
  return v;
}
void SetInteger(void* block, TParmRef f, ASInt32 v) {
  char* at = static_cast<char*>(block) + f.offset;
  if (f.type == kParmInt16) {
    // Only the low 16 bits are stored: 70000 is stored as 4464.
    auto low = static_cast<ASInt16>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFF));
    std::memcpy(at, &low, sizeof low);
  } else {
    std::memcpy(at, &v, sizeof v);
  }
}
void GetText(const void* block, TParmRef f, char* text) {
  const auto* at = static_cast<const unsigned char*>(block) + f.offset;
  if (f.type == kParmName) {
    // A name field holds a length byte followed by its characters. The length is capped at
    // kNameFieldSize - 1, so the text always gets its terminator.
    size_t n = at[0] > kNameFieldSize - 1 ? kNameFieldSize - 1 : at[0];
    std::memcpy(text, at + 1, n);
    text[n] = '\0';
  } else {
    // A text field is read up to its terminator or up to kTextFieldSize - 1 bytes, whichever comes
    // first.
    size_t n = strnlen(reinterpret_cast<const char*>(at), kTextFieldSize - 1);
    std::memcpy(text, at, n);
    text[n] = '\0';
  }
}
ASErr SetText(void* block, TParmRef f, const char* text) {
  auto* at = static_cast<unsigned char*>(block) + f.offset;
  size_t n = std::strlen(text);
  if (f.type == kParmName) {
    // A longer name would name another file: refused, not cut.
    if (n > kNameFieldSize - 1) return kFSBadNameErr;
    at[0] = static_cast<unsigned char>(n);
    std::memcpy(at + 1, text, n);
  } else {
    // CopyMemo keeps at most kTagBufferSize - 1 bytes without splitting a two-byte character, and
    // zero-fills all kTagBufferSize bytes at the field.
    CopyMemo(reinterpret_cast<char*>(at), text);
  }
  return kNoErr;
}

ASErr job_get_parms(AIFilterMessage* message) {
  if (fe()->blockSize > kMaxBlockSize) return kHostBadParameterErr;
  if (!message->parameters) {
    if (ASErr error = newBlock(message)) return error;
  }
  char* block = static_cast<char*>(*message->parameters);
  char saved[kMaxBlockSize];
  // The callbacks write straight into the block, so this copy is what Cancel puts back. The same
  // copy restores the block for any other result, which is then reported as kCanceledErr.
  std::memcpy(saved, block, fe()->blockSize);
  ASInt32 result =
      sADMDialog->Modal(message->d.self, gPluginValues.pluginName, kParameterDialogID,
                        kADMModalDialogStyle, Guard<PluginDlgInitProc>, message->parameters, 0);
  if (result == kADMDialogOK) return kNoErr;
  std::memcpy(block, saved, fe()->blockSize);
  return kCanceledErr;
}

ASErr GetActionSetObj(AIFilterMessage*, AIArtHandle* art) {
  // Searches every text frame the document matches, not only the selection, for the first one that
  // carries a TB_ACTION tag. It returns kNoSelectionErr when none does. The match list is disposed
  // either way.
  AIMatchingArtSpec spec = {kTextFrameArt, 0, 0};
  AIArtHandle** matches = nullptr;
  ASInt32 count = 0;
  if (ASErr error = sAIMatch->GetMatchingArt(&spec, 1, &matches, &count)) return error;
  ASErr result = kNoSelectionErr;
  for (ASInt32 i = 0; i < count; ++i) {
    char value[kMaxTagValueLength];
    if (sAITag->GetTag((*matches)[i], "TB_ACTION", kTagString, value) == kNoErr) {
      *art = (*matches)[i];
      result = kNoErr;
      break;
    }
  }
  if (matches) sAIMDMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches));
  return result;
}

ASErr go_job(AIFilterMessage* message) {
  // "AI Go" without "AI Get Parameters" (repeating a filter whose block the
  // host never got) runs on the defaults and the preferences.
  if (!message->parameters) {
    if (ASErr error = newBlock(message)) return error;
  }
  // A filter with its own GoJob replaces everything below, including the saving of preferences.
  if (fe()->GoJob) return fe()->GoJob(message);
  if (ASErr error = CheckDrawableValues(message)) return error;
  AIArtHandle** selection = nullptr;
  ASInt32 count = 0;
  // The error of this call is not read. A failure leaves count at 0, and the run falls back to the
  // frame found by GetActionSetObj.
  sAIMatch->GetSelectedArt(&selection, &count);
  ASErr error;
  if (count != 0) {
    error = fe()->DoJob(message, selection, count);
  } else {
    AIArtHandle art = nullptr;
    if (GetActionSetObj(message, &art) == kNoErr) {
      // DoJob takes a pointer to an array of handles, so the one frame is passed as a one-element
      // list.
      AIArtHandle* one = &art;
      error = fe()->DoJob(message, &one, 1);
    } else {
      error = kNoSelectionErr;
    }
  }
  if (selection) sAIMDMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(selection));
  if (error) return error;

  // Preferences are written only after a run succeeds, so newBlock starts from the last successful
  // run. A real stored as 0 reads back as absent.
  const char* block = static_cast<const char*>(*message->parameters);
  for (int i = 0; i < fe()->prefKeyCount; ++i) {
    const TPrefKey& p = fe()->prefKeys[i];
    if (p.field.type == kParmReal)
      sAIPreference->PutRealPreference(fe()->prefSection, p.name, GetReal(block, p.field));
    else if (p.field.type == kParmBool)
      sAIPreference->PutBooleanPreference(fe()->prefSection, p.name, GetFlag(block, p.field));
  }
  return kNoErr;
}
