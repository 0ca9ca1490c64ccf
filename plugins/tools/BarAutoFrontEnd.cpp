// The front end of automatic generation: its block of file choices, dialog
// 16100 and the action keys that carry the choices.
#include <cstddef>
#include <cstring>

#include "BarAuto.h"
#include "BarAutoFiles.h"
#include "Plugin.h"

#define KEY(a, b, c, d) static_cast<ActionParamKeyID>(AS_HOST_CODE(a, b, c, d))
#define FIELD(type, name) \
  TParmRef { type, offsetof(TFilterParms, name) }

namespace {

constexpr ActionParamKeyID kInFileVolume = KEY('a', 'a', '0', '1');
constexpr ActionParamKeyID kInFileFolder = KEY('a', 'a', '0', '2');
constexpr ActionParamKeyID kInFileName = KEY('a', 'a', '0', '3');
constexpr ActionParamKeyID kInFileShown = KEY('a', 'a', '0', '4');
constexpr ActionParamKeyID kOutFolderVolume = KEY('a', 'a', '0', '5');
constexpr ActionParamKeyID kOutFolderFolder = KEY('a', 'a', '0', '6');
constexpr ActionParamKeyID kOutFolderName = KEY('a', 'a', '0', '7');
constexpr ActionParamKeyID kOutFolderShown = KEY('a', 'a', '0', '8');
constexpr ActionParamKeyID kSaveKey = KEY('a', 'a', '0', '9');
constexpr ActionParamKeyID kFormatKey = KEY('a', 'a', '1', '0');
constexpr ActionParamKeyID kNameSourceKey = KEY('a', 'a', '1', '1');
constexpr ActionParamKeyID kAskOptionsKey = KEY('a', 'a', '1', '2');

// Registered in this order; the name copies aa04 and aa08 are the ones an
// action's list shows, the parts of the specifications stay hidden.
constexpr TActionKey kActionKeys[] = {
    {kInFileVolume, FIELD(kParmInteger, inFile.vRefNum), false},
    {kInFileFolder, FIELD(kParmInteger, inFile.parID), false},
    {kInFileName, FIELD(kParmString, inFile.name), false},
    {kInFileShown, FIELD(kParmString, inFile.name), true},
    {kOutFolderVolume, FIELD(kParmInteger, outFolder.vRefNum), false},
    {kOutFolderFolder, FIELD(kParmInteger, outFolder.parID), false},
    {kOutFolderName, FIELD(kParmString, outFolder.name), false},
    {kOutFolderShown, FIELD(kParmString, outFolder.name), true},
    {kSaveKey, FIELD(kParmBool, bSave), true},
    {kFormatKey, FIELD(kParmString, format), true},
    {kNameSourceKey, FIELD(kParmString, nameSource), true},
    {kAskOptionsKey, FIELD(kParmBool, bAskOptions), true},
};

// イラストレータ形式
constexpr char kFormatIllustratorText[] =
    "\x83"
    "C\x83\x89\x83X\x83g\x83\x8C\x81[\x83^\x8C`\x8E\xAE";
// EPS形式
constexpr char kFormatEPSText[] = "EPS\x8C`\x8E\xAE";
// PDF形式
constexpr char kFormatPDFText[] = "PDF\x8C`\x8E\xAE";
// コード
constexpr char kNamesFromDataText[] = "\x83R\x81[\x83h";
// メモ
constexpr char kNamesFromMemoText[] = "\x83\x81\x83\x82";
// ファイルを選択して下さい
constexpr char kChooseFileMessage[] =
    "\x83t\x83@\x83"
    "C\x83\x8B\x82\xF0\x91I\x91\xF0\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2";
// 保存するフォルダを指定
constexpr char kChooseFolderTitle[] =
    "\x95\xDB\x91\xB6\x82\xB7\x82\xE9\x83t\x83H\x83\x8B\x83_\x82\xF0\x8Ew\x92\xE8";

enum DialogItem : ASInt32 {
  kItemOK = 1,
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

// The items that only mean something while saving is on.
constexpr ASInt32 kSaveGroup[] = {14, 15, 16, 13, 11, 12, 8, 9, 17, 10};

const char* formatText(ASInt32 format) {
  return format == kFormatIllustrator ? kFormatIllustratorText
         : format == kFormatEPS       ? kFormatEPSText
                                      : kFormatPDFText;
}

TFilterParms* blockOf(ADMDialogRef dialog) {
  auto handle = static_cast<AIMdMemoryHandle>(sADMDialog->GetUserData(dialog));
  return static_cast<TFilterParms*>(*handle);
}

ADMItemRef itemOf(ADMDialogRef dialog, ASInt32 id) { return sADMDialog->GetItem(dialog, id); }

// A length-prefixed name as the zero-terminated text the host calls take.
void nameText(const unsigned char* name, char (&text)[256]) {
  std::memcpy(text, name + 1, name[0]);
  text[name[0]] = '\0';
}

void showName(ADMDialogRef dialog, ASInt32 id, const unsigned char* name) {
  char text[256];
  nameText(name, text);
  sADMItem->SetText(itemOf(dialog, id), text);
}

void enableSaveGroup(ADMDialogRef dialog, bool enable) {
  for (ASInt32 id : kSaveGroup) sADMItem->Enable(itemOf(dialog, id), enable);
}

void setOn(ADMDialogRef dialog, ASInt32 id, bool on) {
  sADMItem->SetBooleanValue(itemOf(dialog, id), on);
}

void DlgOKButtonCallBackProc(ADMItemRef item, ADMNotifierRef notifier) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  TFilterParms* p = blockOf(dialog);
  p->bSave = sADMItem->GetBooleanValue(itemOf(dialog, kItemSave)) ? 1 : 0;
  p->nameSource = sADMItem->GetBooleanValue(itemOf(dialog, kItemNamesFromData)) ? 1 : 0;
  p->bAskOptions = sADMItem->GetBooleanValue(itemOf(dialog, kItemAskOptions)) ? 1 : 0;
  p->format = sADMItem->GetBooleanValue(itemOf(dialog, kItemIllustrator)) ? kFormatIllustrator
              : sADMItem->GetBooleanValue(itemOf(dialog, kItemEPS))       ? kFormatEPS
                                                                          : kFormatPDF;
  sADMItem->DefaultNotify(item, notifier);
}

void DlgCheckCallBackProc(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  ASInt32 id = sADMItem->GetID(item);
  if (id == kItemIllustrator || id == kItemEPS || id == kItemPDF) {
    setOn(dialog, kItemIllustrator, id == kItemIllustrator);
    setOn(dialog, kItemEPS, id == kItemEPS);
    setOn(dialog, kItemPDF, id == kItemPDF);
  } else if (id == kItemSave) {
    enableSaveGroup(dialog, sADMItem->GetBooleanValue(item) != 0);
  }
}

void DlgFileButtonCallBackProc(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  TFileSpec chosen = {};
  if (!ChooseInfoFile(kChooseFileMessage, chosen)) return;
  TFilterParms* p = blockOf(dialog);
  p->inFile.vRefNum = chosen.vRefNum;
  p->inFile.parID = chosen.parID;
  SUpstrcpy(p->inFile.name, chosen.name);
  showName(dialog, kItemFileName, p->inFile.name);
}

void DlgFolderButtonCallBackProc(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  TFileSpec chosen = {};
  if (!ChooseFolder(kChooseFolderTitle, chosen)) return;
  TFilterParms* p = blockOf(dialog);
  p->outFolder.vRefNum = chosen.vRefNum;
  p->outFolder.parID = chosen.parID;
  SUpstrcpy(p->outFolder.name, chosen.name);
  showName(dialog, kItemFolderName, p->outFolder.name);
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

ASErr PluginDlgInitProc(ADMDialogRef dialog) {
  TFilterParms* p = blockOf(dialog);
  showName(dialog, kItemFileName, p->inFile.name);
  showName(dialog, kItemFolderName, p->outFolder.name);
  setOn(dialog, kItemNamesFromData, p->nameSource == 1);
  setOn(dialog, kItemNamesFromMemo, p->nameSource != 1);
  setOn(dialog, kItemIllustrator, p->format == kFormatIllustrator);
  setOn(dialog, kItemEPS, p->format == kFormatEPS);
  setOn(dialog, kItemPDF, p->format != kFormatIllustrator && p->format != kFormatEPS);
  setOn(dialog, kItemAskOptions, p->bAskOptions != 0);
  setOn(dialog, kItemSave, p->bSave != 0);
  enableSaveGroup(dialog, p->bSave == 1);
  sADMItem->SetNotifyProc(itemOf(dialog, kItemOK), DlgOKButtonCallBackProc);
  sADMItem->SetNotifyProc(itemOf(dialog, kItemFileButton), DlgFileButtonCallBackProc);
  sADMItem->SetNotifyProc(itemOf(dialog, kItemFolderButton), DlgFolderButtonCallBackProc);
  for (ASInt32 id : {kItemSave, kItemIllustrator, kItemEPS, kItemPDF})
    sADMItem->SetNotifyProc(itemOf(dialog, id), DlgCheckCallBackProc);
  for (ASInt32 id : {kItemNamesFromData, kItemNamesFromMemo})
    sADMItem->SetNotifyProc(itemOf(dialog, id), DlgRadioCallBackProc);
  return kNoErr;
}

// The host's block of the filter, made with the defaults at first use; there
// are no preferences to read.
ASErr ensureBlock(AIFilterMessage* message) {
  if (message->parameters) return kNoErr;
  if (ASErr error = sAIMDMemory->MdMemoryNewHandle(sizeof(TFilterParms), &message->parameters))
    return error;
  if (!message->parameters) return kOutOfMemoryErr;
  auto* p = static_cast<TFilterParms*>(*message->parameters);
  std::memset(p, 0, sizeof *p);
  BarAutoSetDefaults(p);
  return kNoErr;
}

ASErr GetParms(AIFilterMessage* message) {
  if (ASErr error = ensureBlock(message)) return error;
  auto* p = static_cast<TFilterParms*>(*message->parameters);
  // Cancel takes back the file and folder chosen in the dialog too.
  TFilterParms saved;
  std::memcpy(&saved, p, sizeof saved);
  ASInt32 result =
      sADMDialog->Modal(message->d.self, gPluginValues.pluginName, kParameterDialogID,
                        kADMModalDialogStyle, PluginDlgInitProc, message->parameters, 0);
  if (result == kADMDialogOK) return kNoErr;
  std::memcpy(p, &saved, sizeof saved);
  return kCanceledErr;
}

void recordSpec(AIActionParamValueRef value, const TFileSpec& spec, ActionParamKeyID volume,
                ActionParamKeyID folder, ActionParamKeyID name, ActionParamKeyID shown) {
  sAIActionManager->AIActionSetInteger(value, volume, spec.vRefNum);
  sAIActionManager->AIActionSetInteger(value, folder, spec.parID);
  char text[256];
  nameText(spec.name, text);
  sAIActionManager->AIActionSetString(value, name, text);
  sAIActionManager->AIActionSetString(value, shown, text);
}

void RecordKeys(AIActionParamValueRef value, void* block) {
  const auto* p = static_cast<const TFilterParms*>(block);
  recordSpec(value, p->inFile, kInFileVolume, kInFileFolder, kInFileName, kInFileShown);
  recordSpec(value, p->outFolder, kOutFolderVolume, kOutFolderFolder, kOutFolderName,
             kOutFolderShown);
  sAIActionManager->AIActionSetBoolean(value, kSaveKey, p->bSave);
  sAIActionManager->AIActionSetString(value, kFormatKey, formatText(p->format));
  sAIActionManager->AIActionSetString(value, kNameSourceKey,
                                      p->nameSource == 1 ? kNamesFromDataText : kNamesFromMemoText);
  sAIActionManager->AIActionSetBoolean(value, kAskOptionsKey, p->bAskOptions);
}

// A name longer than a specification holds would name another file if cut,
// so it is refused with the code of the file it was to name.
ASErr playSpec(AIActionParamValueRef value, TFileSpec& spec, ActionParamKeyID volume,
               ActionParamKeyID folder, ActionParamKeyID name, ASErr tooLong) {
  ASInt32 n = 0;
  if (ASErr error = sAIActionManager->AIActionGetInteger(value, volume, &n)) return error;
  spec.vRefNum = static_cast<ASInt16>(n);
  if (ASErr error = sAIActionManager->AIActionGetInteger(value, folder, &spec.parID)) return error;
  char text[257] = "";
  if (ASErr error = sAIActionManager->AIActionGetString(value, name, text, sizeof text))
    return error;
  size_t length = std::strlen(text);
  if (length > sizeof spec.name - 1) return tooLong;
  spec.name[0] = static_cast<unsigned char>(length);
  std::memcpy(spec.name + 1, text, length);
  return kNoErr;
}

ASErr PlayKeys(AIActionParamValueRef value, void* block) {
  auto* p = static_cast<TFilterParms*>(block);
  if (ASErr error = playSpec(value, p->inFile, kInFileVolume, kInFileFolder, kInFileName, kOpenErr))
    return error;
  if (ASErr error = playSpec(value, p->outFolder, kOutFolderVolume, kOutFolderFolder,
                             kOutFolderName, kNoFolderErr))
    return error;
  if (ASErr error = sAIActionManager->AIActionGetBoolean(value, kSaveKey, &p->bSave)) return error;
  char text[256] = "";
  if (ASErr error = sAIActionManager->AIActionGetString(value, kFormatKey, text, sizeof text))
    return error;
  p->format = std::strcmp(text, kFormatIllustratorText) == 0 ? kFormatIllustrator
              : std::strcmp(text, kFormatEPSText) == 0       ? kFormatEPS
                                                             : kFormatPDF;
  if (ASErr error = sAIActionManager->AIActionGetString(value, kNameSourceKey, text, sizeof text))
    return error;
  p->nameSource = std::strcmp(text, kNamesFromDataText) == 0 ? 1 : 0;
  return sAIActionManager->AIActionGetBoolean(value, kAskOptionsKey, &p->bAskOptions);
}

ASErr Go(AIFilterMessage* message) {
  if (ASErr error = ensureBlock(message)) return error;
  return CreateBarcode(message);
}

constexpr TToolSteps kToolSteps = {GetParms, Go, RecordKeys, PlayKeys, {0, 0, 0, 0, -1, 0}};

}  // namespace

void BarAutoSetDefaults(TFilterParms* p) {
  for (TFileSpec* spec : {&p->inFile, &p->outFolder}) {
    spec->vRefNum = 0;
    spec->parID = 0;
    std::memcpy(spec->name, "\x06NoName", 7);
  }
  p->bSave = 0;
  p->format = kFormatIllustrator;
  p->nameSource = 1;
  p->bAskOptions = 0;
}

extern const TFrontEnd kBarAutoFrontEnd = {
    sizeof(TFilterParms),
    0,
    nullptr,
    kActionKeys,
    static_cast<int>(sizeof kActionKeys / sizeof kActionKeys[0]),
    nullptr,
    0,
    nullptr,
    0,
    TDialogRules{},
    nullptr,
    nullptr,
    &kToolSteps,
};
