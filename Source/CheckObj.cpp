// The memo palette's text item: what the user types becomes the memo of the
// selected art, and the memo the selected art shares is what it shows.
#include <cstring>

#include "BarTags.h"
#include "Palette.h"

namespace {

// 現在の選択範囲には、異なるメモが含まれています。
const char TAG_DIFF_MESSAGE[] =
    "\x8C\xBB\x8D\xDD\x82\xCC\x91I\x91\xF0\x94\xCD\x88\xCD\x82\xC9\x82\xCD\x81"
    "A\x88\xD9\x82\xC8\x82\xE9\x83\x81\x83\x82\x82\xAA\x8A\xDC\x82\xDC\x82\xEA\x82\xC4\x82\xA2\x82"
    "\xDC\x82\xB7\x81"
    "B";

const char kCR = 13;
// Line breaks are kept as VT so that no memo holds the byte that ends a line
// of a barcode information file.
const char kVT = 11;

// Groups and compound paths carry no memo of their own: the filters tag
// their parts.
bool passedOver(ASInt16 type) { return type == kGroupArt || type == kCompoundPathArt; }

// The memo of one object: its first tag whose name begins with "TB_MEMO", or
// the empty memo.
ASErr GetMemo(AIArtHandle art, char* memo) {
  memo[0] = '\0';
  ASInt32 count = 0;
  ASErr error = sAITag->CountTags(art, &count);
  if (error) return error;
  for (ASInt32 i = 0; i < count; ++i) {
    const char* name = nullptr;
    error = sAITag->GetNthTag(art, i, &name);
    if (error) return error;
    if (name && std::strncmp(name, kTagMemo, 7) == 0)
      return sAITag->GetTag(art, name, kTagString, memo);
  }
  return kNoErr;
}

ASErr compareSelection(ADMItemRef item, AIArtHandle** list, ASInt32 count) {
  char shown[kTagBufferSize] = "";
  bool compared = false;
  for (ASInt32 i = 0; i < count; ++i) {
    AIArtHandle art = (*list)[i];
    ASInt16 type = 0;
    ASErr error = sAIArt->GetArtType(art, &type);
    if (error) return error;
    if (passedOver(type)) continue;
    char memo[kTagBufferSize];
    error = GetMemo(art, memo);
    if (error) return error;
    if (!compared) {
      std::strcpy(shown, memo);
      compared = true;
    }
    if (std::strcmp(memo, shown) != 0) {
      sADMItem->SetText(item, TAG_DIFF_MESSAGE);
      return kNoErr;
    }
  }
  strrep(shown, kVT, kCR);
  sADMItem->SetText(item, shown);
  return kNoErr;
}

}  // namespace

void release_selection(AIArtHandle** list) {
  if (list) sAIMDMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(list));
}

void ItemNotify(ADMItemRef item, ADMNotifierRef notifier) {
  sADMItem->DefaultNotify(item, notifier);
  if (!sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier)) return;

  char typed[kTagBufferSize] = "";
  sADMItem->GetText(item, typed, kTagBufferSize);
  // A text longer than the buffer was cut after 255 bytes, possibly between
  // the two bytes of a character: such a half is not stored.
  char memo[kTagBufferSize];
  CopyMemo(memo, typed);
  strrep(memo, kCR, kVT);

  AIArtHandle** list = nullptr;
  ASInt32 count = 0;
  if (sAIMatch->GetSelectedArt(&list, &count) || count == 0) {
    release_selection(list);
    return;
  }
  for (ASInt32 i = 0; i < count; ++i) {
    AIArtHandle art = (*list)[i];
    ASInt16 type = 0;
    if (sAIArt->GetArtType(art, &type)) break;
    if (passedOver(type)) continue;
    if (sAITag->SetTag(art, kTagMemo, kTagString, memo)) break;
  }
  release_selection(list);
}

ASErr checkSelectObj() {
  if (!g->palette) return kNoErr;
  ADMItemRef item = sADMDialog->GetItem(g->palette, 1);
  sADMItem->SetText(item, "");
  AIArtHandle** list = nullptr;
  ASInt32 count = 0;
  ASErr error = sAIMatch->GetSelectedArt(&list, &count);
  if (!error && count > 0) error = compareSelection(item, list, count);
  release_selection(list);
  return error;
}
