// "AI Action Manager Suite" over the host's action manager.
#include <algorithm>
#include <cstring>
#include <string>

#include "ActionManager.h"
#include "ActionSuite.h"
#include "../loader/Guard.h"

namespace host {
namespace {

// The suite's name, passed to guarded and unguarded with each function's own name.
constexpr const char* kSuite = kAIActionManagerSuite;

// Both pointers are set by registerActionManagerSuite before the suite is added. Every function
// below reaches them through am() and loaded().
Loader* gLoader = nullptr;
ActionManager* gActions = nullptr;

ActionManager& am() { return registered(gActions); }

// Only these four value types can be declared, so every key stored in a ParamType has a type
// ParamValue can hold.
bool knownTypeID(ActionParamTypeID t) {
  return t == actionTypeReal || t == actionTypeBool || t == actionTypeInteger ||
         t == actionTypeString;
}

// Compares the ref by identity against the loader's current plug-ins, so a pointer that names no
// loaded plug-in is refused.
bool loaded(SPPluginRef plugin) {
  for (SPPlugin* p : registered(gLoader).plugins())
    if (p == plugin) return true;
  return false;
}

// With the test hook armed, the plug-in gets a null ref and kNoErr, and the hook is used up.
ASErr NewActionParamType(AIActionParamTypeRef* type) {
  return guarded(kSuite, "AINewActionParamType", [&] {
    if (!type) return kHostBadParameterErr;
    *type = am().takeNullType() ? nullptr : am().newType();
    return kNoErr;
  });
}

ASErr DeleteActionParamType(AIActionParamTypeRef type) {
  return guarded(kSuite, "AIDeleteActionParamType", [&] {
    am().deleteType(type);
    return kNoErr;
  });
}

ASErr ActionSetTypeKey(AIActionParamTypeRef type, ActionParamKeyID key, const char* name,
                       ActionParamTypeID typeID, ASBoolean show) {
  return guarded(kSuite, "AIActionSetTypeKey", [&] {
    // The ref is resolved before the name and type are checked, so a bad ref is refused even when
    // the name is null too.
    ParamType& t = am().type(type);
    if (!name || !knownTypeID(typeID)) return kHostBadParameterErr;
    // The name is copied, and a key already in the type is replaced where it stands.
    t.set({key, name, typeID, show != 0});
    return kNoErr;
  });
}

ASErr RegisterActionEvent(const char* eventName, const char* localizedName, ASInt32 version,
                          ASInt32 flag, AIActionCallbackProc, SPPluginRef plugin, AIActionUserData,
                          AIActionParamTypeRef parameters) {
  return guarded(kSuite, "RegisterActionEvent", [&] {
    // The callback and user data are never kept: playing reaches the plug-in by message, not
    // through them.
    if (!eventName || !*eventName || !plugin || !loaded(plugin)) return kHostBadParameterErr;
    ActionEvent e;
    e.name = eventName;
    e.displayName = localizedName ? localizedName : "";
    e.version = version;
    e.flags = flag;
    e.plugin = plugin;
    // The plug-in deletes its type right after: keep a copy.
    if (parameters) e.parameters = am().type(parameters);
    // A second event under a name already taken is refused, and the plug-in's type copy is dropped
    // with it.
    am().registerEvent(std::move(e));
    return kNoErr;
  });
}

// Reads 1 while startRecording has run and stopRecording has not.
ASBoolean InRecordMode() {
  return unguarded<ASBoolean>(kSuite, "InRecordMode", 0,
                              [] { return am().recording() ? ASBoolean{1} : ASBoolean{0}; });
}

ASErr NewActionParamValue(AIActionParamValueRef* value) {
  return guarded(kSuite, "AINewActionParamValue", [&] {
    if (!value) return kHostBadParameterErr;
    *value = am().takeNullValue() ? nullptr : am().newValue();
    return kNoErr;
  });
}

ASErr DeleteActionParamValue(AIActionParamValueRef value) {
  return guarded(kSuite, "AIDeleteActionParamValue", [&] {
    am().deleteValue(value);
    return kNoErr;
  });
}

// Getters check everything before they write, so a failure leaves *out as the
// caller set it.
template <class T, class Out>
ASErr getter(const char* function, AIActionParamValueRef value, ActionParamKeyID key, Out* out) {
  return guarded(kSuite, function, [&] {
    // The ref is checked before the out pointer, so a bad ref is reported even when out is null.
    const ParamValue& v = am().value(value);
    if (!out) return kHostBadParameterErr;
    *out = static_cast<Out>(v.get<T>(key));
    return kNoErr;
  });
}

// ParamValue::set replaces the type as well, so setting an integer on a key that held a real
// leaves an integer there.
template <class T>
ASErr setter(const char* function, AIActionParamValueRef value, ActionParamKeyID key, T data) {
  return guarded(kSuite, function, [&] {
    am().value(value).set(key, std::move(data));
    return kNoErr;
  });
}

ASErr ActionGetReal(AIActionParamValueRef value, ActionParamKeyID key, AIReal* v) {
  return getter<float>("AIActionGetReal", value, key, v);
}
ASErr ActionSetReal(AIActionParamValueRef value, ActionParamKeyID key, AIReal v) {
  return setter("AIActionSetReal", value, key, static_cast<float>(v));
}
ASErr ActionGetBoolean(AIActionParamValueRef value, ActionParamKeyID key, ASBoolean* v) {
  return getter<bool>("AIActionGetBoolean", value, key, v);
}
ASErr ActionSetBoolean(AIActionParamValueRef value, ActionParamKeyID key, ASBoolean v) {
  return setter("AIActionSetBoolean", value, key, v != 0);
}
ASErr ActionGetInteger(AIActionParamValueRef value, ActionParamKeyID key, ASInt32* v) {
  return getter<int32_t>("AIActionGetInteger", value, key, v);
}
ASErr ActionSetInteger(AIActionParamValueRef value, ActionParamKeyID key, ASInt32 v) {
  return setter("AIActionSetInteger", value, key, static_cast<int32_t>(v));
}

ASErr ActionGetString(AIActionParamValueRef value, ActionParamKeyID key, char* buffer,
                      ASInt32 bufferSize) {
  return guarded(kSuite, "AIActionGetString", [&] {
    const ParamValue& v = am().value(value);
    // At least one byte is needed for the terminating NUL.
    if (!buffer || bufferSize <= 0) return kHostBadParameterErr;
    const std::string& s = v.get<std::string>(key);
    // The copy is cut to fit. For example, "abcdef" with bufferSize 4 gives "abc" plus NUL, and
    // still returns kNoErr.
    size_t n = std::min(s.size(), static_cast<size_t>(bufferSize - 1));
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
    return kNoErr;
  });
}

ASErr ActionSetString(AIActionParamValueRef value, ActionParamKeyID key, const char* v) {
  return guarded(kSuite, "AIActionSetString", [&] {
    ParamValue& pv = am().value(value);
    if (!v) return kHostBadParameterErr;
    pv.set(key, std::string(v));
    return kNoErr;
  });
}

// A null value stands for an empty one (the host's own events take none).
ParamValue valueOrEmpty(AIActionParamValueRef value) {
  // The value is copied, so the plug-in may delete its ref as soon as the call returns.
  return value ? am().value(value) : ParamValue{};
}

ASErr RecordActionEvent(const char* eventName, ActionDialogStatus dialogStatus,
                        AIActionParamValueRef parameters) {
  return guarded(kSuite, "RecordActionEvent", [&] {
    if (!eventName) return kHostBadParameterErr;
    // The value is resolved before the recording check, so a bad ref is refused even when nothing
    // is being recorded.
    ParamValue copy = valueOrEmpty(parameters);
    if (!am().recording()) return kNoErr;
    // An unknown event name is refused only while recording; otherwise the call is a no-op.
    if (!am().event(eventName)) return kHostNoSuchEventErr;
    am().record(eventName, dialogStatus, copy);
    return kNoErr;
  });
}

ASErr PlayActionEvent(const char* eventName, ActionDialogStatus dialogStatus,
                      AIActionParamValueRef parameters) {
  return guarded(kSuite, "PlayActionEvent", [&] {
    if (!eventName) return kHostBadParameterErr;
    // Only kDialogOn asks for the dialog; every other status plays unattended.
    return am().play(eventName, dialogStatus == kDialogOn, valueOrEmpty(parameters));
  });
}

// The pointers must follow the field order of AIActionManagerSuite.
const AIActionManagerSuite kActionManagerSuite = {
    NewActionParamType, DeleteActionParamType, ActionSetTypeKey,       RegisterActionEvent,
    InRecordMode,       NewActionParamValue,   DeleteActionParamValue, ActionGetReal,
    ActionSetReal,      ActionGetBoolean,      ActionSetBoolean,       ActionGetInteger,
    ActionSetInteger,   ActionGetString,       ActionSetString,        RecordActionEvent,
    PlayActionEvent,
};

}  // namespace

// The globals are set before the suite is published, so no plug-in can call it while they are
// still null.
void registerActionManagerSuite(SuiteRegistry& r, Loader& loader, ActionManager& actions) {
  gLoader = &loader;
  gActions = &actions;
  r.add(kAIActionManagerSuite, kAIActionManagerSuiteVersion, &kActionManagerSuite);
}

}  // namespace host
