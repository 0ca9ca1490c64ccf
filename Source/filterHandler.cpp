// Filter and action registration, the filter run with its recording, and
// action playback. What differs between filters comes from the deliverable's
// front-end record.
#include <cstring>

#include "BarTags.h"
#include "FrontEnd.h"
#include "Plugin.h"

namespace {

// May be null; each entry point then returns kNoErr and does nothing.
const TFrontEnd* frontEnd() { return gPluginValues.frontEnd; }

// Each action key k is registered under display string k+1 of kActionStringsID, and the event name
// is the string after them; flag keys become strings, 16- and 32-bit integers become integers, and
// any other type a string.
ASErr registerActionEvent(SPInterfaceMessage* message) {
  const TFrontEnd* fe = frontEnd();
  AIActionParamTypeRef type = nullptr;
  sAIActionManager->AINewActionParamType(&type);
  // Without a type or a plug-in reference nothing is registered and no error is returned.
  if (!type || !message->d.self) return kNoErr;
  for (int k = 0; k < fe->actionKeyCount; ++k) {
    const TActionKey& key = fe->actionKeys[k];
    char name[256] = "";
    sADMBasic->GetIndexString(message->d.self, kActionStringsID, k + 1, name, 256);
    ActionParamTypeID id = key.flagTexts                  ? actionTypeString
                           : key.field.type == kParmReal  ? actionTypeReal
                           : key.field.type == kParmBool  ? actionTypeBool
                           : key.field.type == kParmInt16 ? actionTypeInteger
                           : key.field.type == kParmInt32 ? actionTypeInteger
                                                          : actionTypeString;
    sAIActionManager->AIActionSetTypeKey(type, key.key, name, id, key.shown);
  }
  char eventName[256] = "";
  sADMBasic->GetIndexString(message->d.self, kActionStringsID, fe->actionKeyCount + 1, eventName,
                            256);
  ASErr error = sAIActionManager->RegisterActionEvent(gPluginValues.pluginName, eventName, 1, 0,
                                                      nullptr, message->d.self, nullptr, type);
  // The type is deleted once the event is registered with it.
  sAIActionManager->AIDeleteActionParamType(type);
  return error;
}

}  // namespace

// Filter strings come in pairs, category at 2i+1 and title at 2i+2 (i 0 reads 1 and 2, i 1 reads 3
// and 4); the first missing or empty category ends the loop, so at most kMaxFilters are added.
ASErr addFilters(SPInterfaceMessage* message) {
  if (!frontEnd()) return kNoErr;
  for (int i = 0; i < kMaxFilters; ++i) {
    char category[65] = "";
    char title[65] = "";
    if (sADMBasic->GetIndexString(message->d.self, kFilterStringsID, 2 * i + 1, category, 65))
      category[0] = '\0';
    if (category[0] == '\0') break;
    if (sADMBasic->GetIndexString(message->d.self, kFilterStringsID, 2 * i + 2, title, 65))
      title[0] = '\0';
    PlatformAddFilterData data = {SUctopstr(category), SUctopstr(title)};
    ASErr error = sFilter->AddFilter(message->d.self, gPluginValues.pluginName, &data, 0,
                                     &g->filterHandle[i]);
    if (error) return error;
    AIMenuItemHandle item = nullptr;
    error = sFilter->GetFilterMenuItem(g->filterHandle[i], &item);
    if (error) return error;
    // Used when the front end gives no criteria of its own; the six values go to the menu call in
    // order.
    static constexpr ASInt32 kWithSelection[6] = {0, 0, -1, 0, 0, 0};
    const ASInt32* c = frontEnd()->menuCriteria ? frontEnd()->menuCriteria : kWithSelection;
    error = sMenu->UpdateMenuItemAutomatically(item, kAutoEnableMenuItemAction, c[0], c[1], c[2],
                                               c[3], c[4], c[5]);
    if (error) return error;
  }
  // Filters are added even when the host offers no action manager; only the action event is then
  // left out.
  if (!sAIActionManager) return kNoErr;
  return registerActionEvent(message);
}

ASErr filterGetParms(AIFilterMessage* message) {
  // Only the first filter asks for parameters; the others run with the block they are given.
  if (!frontEnd() || message->filter != g->filterHandle[0]) return kNoErr;
  return job_get_parms(message);
}

// The run's own code always wins over an error from recording, and recording happens only in
// record mode.
ASErr goFilter(AIFilterMessage* message) {
  const TFrontEnd* fe = frontEnd();
  if (!fe) return kNoErr;
  ASErr result = go_job(message);
  if (!sAIActionManager || !sAIActionManager->InRecordMode()) return result;
  // No block means the run could not make one: there are no values to record,
  // and the allocation's code is the run's.
  if (!message->parameters) return result;

  AIActionParamValueRef value = nullptr;
  ASErr error = sAIActionManager->AINewActionParamValue(&value);
  // Without a value object nothing is recorded; the run's code is returned if non-zero, else the
  // allocation's.
  if (!value) return result ? result : error;
  const char* block = static_cast<const char*>(*message->parameters);
  for (int k = 0; k < fe->actionKeyCount; ++k) {
    const TActionKey& key = fe->actionKeys[k];
    if (key.flagTexts) {
      sAIActionManager->AIActionSetString(value, key.key,
                                          key.flagTexts[GetFlag(block, key.field) != 0]);
      continue;
    }
    switch (key.field.type) {
      case kParmReal:
        sAIActionManager->AIActionSetReal(value, key.key, GetReal(block, key.field));
        break;
      case kParmBool:
        sAIActionManager->AIActionSetBoolean(value, key.key, GetFlag(block, key.field));
        break;
      case kParmString:
        // The memo belongs to the text frame, not to the action.
        sAIActionManager->AIActionSetString(value, key.key, "");
        break;
      case kParmInt16:
      case kParmInt32:
        sAIActionManager->AIActionSetInteger(value, key.key, GetInteger(block, key.field));
        break;
      case kParmText:
      case kParmName: {
        char text[kTextFieldSize];
        GetText(block, key.field, text);
        sAIActionManager->AIActionSetString(value, key.key, text);
        break;
      }
    }
  }
  sAIActionManager->RecordActionEvent(gPluginValues.pluginName, kDialogOn, value);
  sAIActionManager->AIDeleteActionParamValue(value);
  return result ? result : error;
}

// Builds a zeroed block of the front end's size, fills it from the played values, runs
// AfterPlayback and the dialog when asked, then goFilter, which also records when the host is
// recording.
ASErr DoAction(DoActionMessage* message) {
  const TFrontEnd* fe = frontEnd();
  if (!fe) return kNoErr;
  AIFilterMessage filter{};
  filter.d = message->d;
  if (sAIMDMemory->MdMemoryNewHandle(fe->blockSize, &filter.parameters) || !filter.parameters)
    return kOutOfMemoryErr;
  char* block = static_cast<char*>(*filter.parameters);
  // Zeroed so keys marked recordedOnly, and any field no key fills, start at 0.
  std::memset(block, 0, fe->blockSize);

  ASErr error = kNoErr;
  // The first failing read stops the loop, and no step after it runs.
  for (int k = 0; k < fe->actionKeyCount && !error; ++k) {
    const TActionKey& key = fe->actionKeys[k];
    if (key.recordedOnly) continue;
    if (key.flagTexts) {
      // Anything but the exact text of a set flag, a longer text cut to the
      // buffer included, clears it.
      char text[256] = "";
      error = sAIActionManager->AIActionGetString(message->param, key.key, text, sizeof text);
      if (!error) SetFlag(block, key.field, std::strcmp(text, key.flagTexts[1]) == 0 ? 1 : 0);
      continue;
    }
    switch (key.field.type) {
      case kParmReal: {
        AIReal v = 0;
        error = sAIActionManager->AIActionGetReal(message->param, key.key, &v);
        if (!error) SetReal(block, key.field, v);
        break;
      }
      case kParmBool:
        // Read straight into the block at the field's offset as an ASBoolean.
        error = sAIActionManager->AIActionGetBoolean(
            message->param, key.key, reinterpret_cast<ASBoolean*>(block + key.field.offset));
        break;
      case kParmString: {
        // One byte more than the field holds, to see whether the played text
        // is longer and cut it where a character ends.
        char text[257] = "";
        error = sAIActionManager->AIActionGetString(message->param, key.key, text, sizeof text);
        if (!error) CopyMemo(block + key.field.offset, text);
        break;
      }
      case kParmInt16:
      case kParmInt32: {
        ASInt32 v = 0;
        error = sAIActionManager->AIActionGetInteger(message->param, key.key, &v);
        if (!error) SetInteger(block, key.field, v);
        break;
      }
      case kParmText:
      case kParmName: {
        char text[kTextFieldSize + 1] = "";
        error = sAIActionManager->AIActionGetString(message->param, key.key, text, sizeof text);
        if (!error) error = SetText(block, key.field, text);
        break;
      }
    }
  }
  if (!error && fe->AfterPlayback) error = fe->AfterPlayback(block);
  if (!error && message->showDialog) error = job_get_parms(&filter);
  if (!error) error = goFilter(&filter);
  // The handle is disposed whichever step failed.
  sAIMDMemory->MdMemoryDisposeHandle(filter.parameters);
  return error;
}
