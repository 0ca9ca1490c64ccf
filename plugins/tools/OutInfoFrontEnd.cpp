// The tool's parameter block, action keys and dialog: the output file is
// chosen with the save-file dialog behind item 4 and recorded by its folder
// id and name.
#include <cstddef>
#include <cstring>

#include "Guard.h"
#include "OutInfo.h"
#include "Plugin.h"

namespace {

// 保存するファイルを指定
constexpr const char* kPutFileMessage =
    "\x95\xDB\x91\xB6\x82\xB7\x82\xE9\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x8E\x77\x92\xE8";
constexpr const char* kNoName = "NoName";
constexpr ASInt32 kFileButton = 4;
constexpr ASInt32 kFileNameText = 5;

constinit const TActionKey kActionKeys[] = {
    {.key = ActionKey("aa01"),
     .field = Field(&TOutInfoParms::file, &SPPlatformFileSpecification::vRefNum),
     .shown = false},
    {.key = ActionKey("aa02"),
     .field = Field(&TOutInfoParms::file, &SPPlatformFileSpecification::parID),
     .shown = false},
    {.key = ActionKey("aa03"), .field = Field(&TOutInfoParms::fileName), .shown = true},
};

constinit const TDialogItem kDialogItems[] = {
    {kFileNameText, Field(&TOutInfoParms::fileName)},
};

void SetDefaults(void* block) {
  auto* p = static_cast<TOutInfoParms*>(block);
  p->file.vRefNum = 0;
  p->file.parID = 0;
  std::strcpy(p->fileName, kNoName);
  p->file.name[0] = static_cast<unsigned char>(std::strlen(kNoName));
  std::memcpy(p->file.name + 1, kNoName, std::strlen(kNoName));
}

void DlgFileButtonCallBackProc(ADMItemRef item, ADMNotifierRef) {
  SPPlatformFileSpecification chosen{};
  if (!sADMBasic->StandardPutFileDialog(kPutFileMessage, nullptr, nullptr, &chosen) ||
      chosen.name[0] > sizeof chosen.name - 1)
    return;
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  auto* p = reinterpret_cast<TOutInfoParms*>(DialogBlock(dialog));
  p->file.vRefNum = chosen.vRefNum;
  p->file.parID = chosen.parID;
  SUpstrcpy(p->file.name, chosen.name);
  size_t n = chosen.name[0];
  std::memcpy(p->fileName, chosen.name + 1, n);
  p->fileName[n] = '\0';
  sADMItem->SetText(sADMDialog->GetItem(dialog, kFileNameText), p->fileName);
}

void DialogInit(ADMDialogRef dialog, void*) {
  sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kFileButton),
                          Guard<DlgFileButtonCallBackProc>);
}

// The played name names the file written: it becomes the file spec's
// name. One that a file spec cannot hold is refused rather than cut,
// which would write another file than the recorded one.
ASErr AfterPlayback(void* block) {
  auto* p = static_cast<TOutInfoParms*>(block);
  size_t n = strnlen(p->fileName, sizeof p->fileName);
  if (n > sizeof p->file.name - 1) return kFSBadNameErr;
  std::memcpy(p->file.name, p->fileName, n + 1);
  SUctopstr(reinterpret_cast<char*>(p->file.name));
  return kNoErr;
}

template <class T, size_t N>
constexpr int Count(const T (&)[N]) {
  return static_cast<int>(N);
}

}  // namespace

const TFrontEnd kOutInfoFrontEnd = {
    .blockSize = sizeof(TOutInfoParms),
    .actionKeys = kActionKeys,
    .actionKeyCount = Count(kActionKeys),
    .dialogItems = kDialogItems,
    .dialogItemCount = Count(kDialogItems),
    .SetDefaults = SetDefaults,
    .GoJob = OutInfoGoJob,
    .AfterPlayback = AfterPlayback,
    .DialogInit = DialogInit,
};
