// The front end of automatic generation: its block of file choices, dialog
// 16100 and the action keys that carry the choices.
#include <cstddef>
#include <cstring>
#include <iterator>

#include "Guard.h"
#include "BarAuto.h"
#include "BarAutoFiles.h"
#include "Plugin.h"

namespace {

// イラストレータ形式
constexpr char kFormatIllustratorText[] =
    "\x83"
    "C\x83\x89\x83X\x83g\x83\x8C\x81[\x83^\x8C`\x8E\xAE";
// EPS形式
constexpr char kFormatEPSText[] = "EPS\x8C`\x8E\xAE";
// PDF形式
constexpr char kFormatPDFText[] = "PDF\x8C`\x8E\xAE";
// メモ, コード: the name source's two values, the one that sets it last.
constexpr const char* kNameSourceTexts[2] = {"\x83\x81\x83\x82", "\x83R\x81[\x83h"};
// ファイルを選択して下さい
constexpr char kChooseFileMessage[] =
    "\x83t\x83@\x83"
    "C\x83\x8B\x82\xF0\x91I\x91\xF0\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2";
// 保存するフォルダを指定
constexpr char kChooseFolderTitle[] =
    "\x95\xDB\x91\xB6\x82\xB7\x82\xE9\x83t\x83H\x83\x8B\x83_\x82\xF0\x8Ew\x92\xE8";

// Registered, recorded and played in this order. The name copies aa04 and
// aa08 are the ones an action's list shows; the other parts of the
// file specs stay hidden. Playback takes the names from aa03 and aa07 alone:
// the shown copies are never read, so an edited copy cannot change the file.
constinit const TActionKey kActionKeys[] = {
    {.key = ActionKey("aa01"),
     .field = Field(&TFilterParms::inFile, &TFileSpec::vRefNum),
     .shown = false},
    {.key = ActionKey("aa02"),
     .field = Field(&TFilterParms::inFile, &TFileSpec::parID),
     .shown = false},
    {.key = ActionKey("aa03"),
     .field = Field(&TFilterParms::inFile, &TFileSpec::name),
     .shown = false},
    {.key = ActionKey("aa04"),
     .field = Field(&TFilterParms::inFile, &TFileSpec::name),
     .shown = true,
     .recordedOnly = true},
    {.key = ActionKey("aa05"),
     .field = Field(&TFilterParms::outFolder, &TFileSpec::vRefNum),
     .shown = false},
    {.key = ActionKey("aa06"),
     .field = Field(&TFilterParms::outFolder, &TFileSpec::parID),
     .shown = false},
    {.key = ActionKey("aa07"),
     .field = Field(&TFilterParms::outFolder, &TFileSpec::name),
     .shown = false},
    {.key = ActionKey("aa08"),
     .field = Field(&TFilterParms::outFolder, &TFileSpec::name),
     .shown = true,
     .recordedOnly = true},
    {.key = ActionKey("aa09"), .field = Field(&TFilterParms::bSave), .shown = true},
    {.key = ActionKey("aa10"), .field = Field(&TFilterParms::formatText), .shown = true},
    {.key = ActionKey("aa11"),
     .field = Field(&TFilterParms::nameSource),
     .shown = true,
     .flagTexts = kNameSourceTexts},
    {.key = ActionKey("aa12"), .field = Field(&TFilterParms::bAskOptions), .shown = true},
};

enum DialogItem : ASInt32 {
  kItemFileButton = 5,
  kItemFileName = 6,
  kItemSave = 7,
  kItemFolderButton = 8,
  kItemFolderName = 9,
  kItemNamesFromData = 11,
  kItemNamesFromMemo = 12,
  kItemIllustrator = 14,
  kItemEPS = 15,
  kItemPDF = 16,
  kItemAskOptions = 17,
};

// What OK reads back; the format and the names are in the block as soon as
// they are clicked or chosen (Cancel takes the whole block back).
constinit const TDialogItem kDialogItems[] = {
    {kItemFileName, Field(&TFilterParms::inFile, &TFileSpec::name)},
    {kItemFolderName, Field(&TFilterParms::outFolder, &TFileSpec::name)},
    {kItemSave, Field(&TFilterParms::bSave)},
    {kItemNamesFromData, Field(&TFilterParms::nameSource)},
    {kItemNamesFromMemo, Field(&TFilterParms::nameSource), true},
    {kItemAskOptions, Field(&TFilterParms::bAskOptions)},
};

// The items that only mean something while saving is on.
constexpr ASInt32 kSaveGroup[] = {14, 15, 16, 13, 11, 12, 8, 9, 17, 10};

constexpr ASInt32 kWithDocument[6] = {0, 0, 0, 0, -1, 0};

TFilterParms* blockOf(ADMDialogRef dialog) {
  return reinterpret_cast<TFilterParms*>(DialogBlock(dialog));
}

ADMItemRef itemOf(ADMDialogRef dialog, ASInt32 id) { return sADMDialog->GetItem(dialog, id); }

void setOn(ADMDialogRef dialog, ASInt32 id, bool on) {
  sADMItem->SetBooleanValue(itemOf(dialog, id), on);
}

void enableSaveGroup(ADMDialogRef dialog, bool enable) {
  for (ASInt32 id : kSaveGroup) sADMItem->Enable(itemOf(dialog, id), enable);
}

// The format and the text its action key carries, always together: any
// value but the first two is PDF.
void setFormat(TFilterParms* p, ASInt32 format) {
  p->format = format == kFormatIllustrator || format == kFormatEPS ? format : kFormatPDF;
  const char* text = p->format == kFormatIllustrator ? kFormatIllustratorText
                     : p->format == kFormatEPS       ? kFormatEPSText
                                                     : kFormatPDFText;
  std::strcpy(p->formatText, text);
}

void showFormat(ADMDialogRef dialog, ASInt32 format) {
  setOn(dialog, kItemIllustrator, format == kFormatIllustrator);
  setOn(dialog, kItemEPS, format == kFormatEPS);
  setOn(dialog, kItemPDF, format != kFormatIllustrator && format != kFormatEPS);
}

void chooseSpec(ADMDialogRef dialog, TFileSpec& spec, const TFileSpec& chosen, ASInt32 nameItem) {
  spec.vRefNum = chosen.vRefNum;
  spec.parID = chosen.parID;
  SUpstrcpy(spec.name, chosen.name);
  char text[kTextFieldSize];
  GetText(&spec, Field(&TFileSpec::name), text);
  sADMItem->SetText(itemOf(dialog, nameItem), text);
}

void DlgFileButtonCallBackProc(ADMItemRef item, ADMNotifierRef) {
  TFileSpec chosen = {};
  if (!ChooseInfoFile(kChooseFileMessage, chosen)) return;
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  chooseSpec(dialog, blockOf(dialog)->inFile, chosen, kItemFileName);
}

void DlgFolderButtonCallBackProc(ADMItemRef item, ADMNotifierRef) {
  TFileSpec chosen = {};
  if (!ChooseFolder(kChooseFolderTitle, chosen)) return;
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  chooseSpec(dialog, blockOf(dialog)->outFolder, chosen, kItemFolderName);
}

// Clicking a format leaves exactly that one on; the save check box enables
// the save group.
void DlgCheckCallBackProc(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  ASInt32 id = sADMItem->GetID(item);
  if (id == kItemIllustrator || id == kItemEPS || id == kItemPDF) {
    ASInt32 format = id == kItemIllustrator ? kFormatIllustrator
                     : id == kItemEPS       ? kFormatEPS
                                            : kFormatPDF;
    showFormat(dialog, format);
    setFormat(blockOf(dialog), format);
  } else if (id == kItemSave) {
    enableSaveGroup(dialog, sADMItem->GetBooleanValue(item) != 0);
  }
}

// Exactly one of the two name sources is on, whichever way the click went.
void DlgRadioCallBackProc(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  ASInt32 id = sADMItem->GetID(item);
  bool on = sADMItem->GetBooleanValue(item) != 0;
  bool data = id == kItemNamesFromData ? on : !on;
  setOn(dialog, kItemNamesFromData, data);
  setOn(dialog, kItemNamesFromMemo, !data);
}

void DialogInit(ADMDialogRef dialog, void* block) {
  auto* p = static_cast<TFilterParms*>(block);
  showFormat(dialog, p->format);
  enableSaveGroup(dialog, p->bSave == 1);
  sADMItem->SetNotifyProc(itemOf(dialog, kItemFileButton), Guard<DlgFileButtonCallBackProc>);
  sADMItem->SetNotifyProc(itemOf(dialog, kItemFolderButton), Guard<DlgFolderButtonCallBackProc>);
  for (ASInt32 id : {kItemSave, kItemIllustrator, kItemEPS, kItemPDF})
    sADMItem->SetNotifyProc(itemOf(dialog, id), Guard<DlgCheckCallBackProc>);
  for (ASInt32 id : {kItemNamesFromData, kItemNamesFromMemo})
    sADMItem->SetNotifyProc(itemOf(dialog, id), Guard<DlgRadioCallBackProc>);
}

// The played format text chooses the format byte for byte; what is recorded
// again is that format's own text.
ASErr AfterPlayback(void* block) {
  auto* p = static_cast<TFilterParms*>(block);
  setFormat(p, std::strcmp(p->formatText, kFormatIllustratorText) == 0 ? kFormatIllustrator
               : std::strcmp(p->formatText, kFormatEPSText) == 0       ? kFormatEPS
                                                                       : kFormatPDF);
  return kNoErr;
}

void SetDefaults(void* block) {
  auto* p = static_cast<TFilterParms*>(block);
  for (TFileSpec* spec : {&p->inFile, &p->outFolder}) {
    spec->vRefNum = 0;
    spec->parID = 0;
    std::memcpy(spec->name, "\x06NoName", 7);
  }
  p->bSave = 0;
  setFormat(p, kFormatIllustrator);
  p->nameSource = 1;
  p->bAskOptions = 0;
}

}  // namespace

extern const TFrontEnd kBarAutoFrontEnd = {
    .blockSize = sizeof(TFilterParms),
    .actionKeys = kActionKeys,
    .actionKeyCount = static_cast<int>(std::size(kActionKeys)),
    .dialogItems = kDialogItems,
    .dialogItemCount = static_cast<int>(std::size(kDialogItems)),
    .SetDefaults = SetDefaults,
    .GoJob = CreateBarcode,
    .AfterPlayback = AfterPlayback,
    .DialogInit = DialogInit,
    .menuCriteria = kWithDocument,
};
