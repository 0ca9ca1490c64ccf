/*
 * Keeps action parameter types and values, action events and recorded actions for the host. Types
 * and values live in maps keyed by one counter whose numbers are handed out cast to opaque refs,
 * so a deleted or foreign ref fails lookup with kHostBadParameterErr. play runs the host's own
 * close event through a callback, or sends DoAction to the owning plug-in with a lent copy of the
 * value. record adds steps only while recording and outside nested plays. replay plays steps in
 * order and stops at the first error.
 */
#include "ActionManager.h"

#include <algorithm>

#include "../loader/Guard.h"
#include "../loader/Loader.h"

namespace host {

// A key already present is replaced in place, keeping its position; otherwise it is appended, so
// keys stay unique.
void ParamType::set(Key k) {
  for (auto& existing : keys)
    if (existing.key == k.key) {
      existing = std::move(k);
      return;
    }
  keys.push_back(std::move(k));
}

void ParamValue::set(ActionParamKeyID key, Data data) {
  for (auto& e : entries)
    if (e.key == key) {
      e.data = std::move(data);
      return;
    }
  entries.push_back({key, std::move(data)});
}

const ParamValue::Entry* ParamValue::find(ActionParamKeyID key) const {
  for (const auto& e : entries)
    if (e.key == key) return &e;
  return nullptr;
}

// get_if needs the stored alternative to be exactly T. A float read as int32_t throws
// kHostWrongTypeErr and is not converted.
template <class T>
const T& ParamValue::get(ActionParamKeyID key) const {
  const Entry* e = find(key);
  if (!e) throw HostError(kHostNoSuchKeyErr, "no such key");
  const T* v = std::get_if<T>(&e->data);
  if (!v) throw HostError(kHostWrongTypeErr, "key of another type");
  return *v;
}

// The template is defined in this file, so other files can use only these four types.
template const float& ParamValue::get<float>(ActionParamKeyID) const;
template const bool& ParamValue::get<bool>(ActionParamKeyID) const;
template const int32_t& ParamValue::get<int32_t>(ActionParamKeyID) const;
template const std::string& ParamValue::get<std::string>(ActionParamKeyID) const;

ActionManager::ActionManager(Loader& host, const std::function<ASErr()>& closeDocument)
    : host_(host), closeDocument_(closeDocument) {
  // The close event has no plug-in, so play sends it to closeDocument_. registerEvent then refuses
  // any plug-in's event of the same name.
  ActionEvent close;
  close.name = kCloseDocumentEvent;
  close.displayName = "Close";
  close.version = 1;
  registerEvent(std::move(close));
}

ActionManager::~ActionManager() = default;

AIActionParamTypeRef ActionManager::newType() {
  // One counter serves both types and values, so no id is issued twice across the two maps.
  uintptr_t id = ++nextRef_;
  types_.emplace(id, std::make_unique<ParamType>());
  return reinterpret_cast<AIActionParamTypeRef>(id);
}

void ActionManager::deleteType(AIActionParamTypeRef ref) {
  if (!types_.erase(reinterpret_cast<uintptr_t>(ref)))
    throw HostError(kHostBadParameterErr, "not a live parameter type");
}

ParamType& ActionManager::type(AIActionParamTypeRef ref) {
  auto it = types_.find(reinterpret_cast<uintptr_t>(ref));
  if (it == types_.end()) throw HostError(kHostBadParameterErr, "not a live parameter type");
  return *it->second;
}

AIActionParamValueRef ActionManager::newValue(ParamValue initial, bool hostOwned) {
  uintptr_t id = ++nextRef_;
  values_.emplace(id, std::make_unique<LiveValue>(LiveValue{std::move(initial), hostOwned}));
  return reinterpret_cast<AIActionParamValueRef>(id);
}

void ActionManager::deleteValue(AIActionParamValueRef ref) {
  auto it = values_.find(reinterpret_cast<uintptr_t>(ref));
  // Host-owned values are the copies lent by play. A plug-in cannot delete them; play's guard
  // erases them.
  if (it == values_.end() || it->second->hostOwned)
    throw HostError(kHostBadParameterErr, "not a parameter value of the caller");
  values_.erase(it);
}

ParamValue& ActionManager::value(AIActionParamValueRef ref) {
  auto it = values_.find(reinterpret_cast<uintptr_t>(ref));
  if (it == values_.end()) throw HostError(kHostBadParameterErr, "not a live parameter value");
  return it->second->value;
}

// exchange returns the flag and clears it, so a set flag affects only the next call.
bool ActionManager::takeNullType() { return std::exchange(nullNextType_, false); }
bool ActionManager::takeNullValue() { return std::exchange(nullNextValue_, false); }

void ActionManager::registerEvent(ActionEvent event) {
  if (event.name.empty() || this->event(event.name))
    throw HostError(kHostBadParameterErr, "event name empty or taken: " + event.name);
  events_.push_back(std::make_unique<ActionEvent>(std::move(event)));
}

const ActionEvent* ActionManager::event(const std::string& name) const {
  for (const auto& e : events_)
    if (e->name == name) return e.get();
  return nullptr;
}

std::vector<const ActionEvent*> ActionManager::eventsOf(const SPPlugin* plugin) const {
  std::vector<const ActionEvent*> out;
  // A null plugin yields an empty list, even though the host's own event has a null plugin.
  for (const auto& e : events_)
    if (plugin && e->plugin == plugin) out.push_back(e.get());
  return out;
}

void ActionManager::forget(const SPPlugin* plugin) {
  if (!plugin) return;
  // A null plugin is ignored, which keeps the host's close event from being erased.
  std::erase_if(events_, [&](const auto& e) { return e->plugin == plugin; });
}

ASErr ActionManager::play(const std::string& name, bool showDialog, const ParamValue& value) {
  const ActionEvent* e = event(name);
  if (!e) {
    host_.record(
        {"host", "", "action", {"no loaded plug-in plays the action event \"" + name + "\""}});
    return kHostNoSuchEventErr;
  }
  if (!e->plugin) {
    // The host's own event; the document model supplies what it does.
    return closeDocument_ ? closeDocument_() : kHostNoDocumentErr;
  }
  SPPlugin* plugin = e->plugin;
  // The plug-in gets its own copy, lent for the call: what it does to it
  // cannot reach the caller's value or a recorded step.
  AIActionParamValueRef lent = newValue(value, true);
  // The destructor erases the lent value on every way out, including an exception from send.
  struct Return {
    ActionManager& m;
    uintptr_t id;
    ~Return() { m.values_.erase(id); }
  } giveBack{*this, reinterpret_cast<uintptr_t>(lent)};
  DoActionMessage msg{};
  msg.showDialog = showDialog ? 1 : 0;
  msg.param = lent;
  // A plug-in playing another's event (automatic generation playing a
  // filter) records only its own step; a play the user starts records as
  // a run from the menu would.
  const int nested = host_.activePlugin() ? 1 : 0;
  // playing_ is raised by nested (0 or 1) for this call and lowered on exit. record checks it, so
  // steps taken inside a nested play are not recorded. nestedPlays_ only ever grows here.
  struct Playing {
    int& depth;
    int add;
    ~Playing() { depth -= add; }
  } playing{playing_ += nested, nested};
  nestedPlays_ += nested;
  const ASErr result = host_.send(*plugin, kActionCaller, kDoActionSelector, &msg);
  // Only nested plays update this flag; a top-level play leaves it as it was.
  if (nested) lastNestedPlayFailed_ = result != kNoErr;
  return result;
}

void ActionManager::startRecording() { recording_.emplace(); }

const RecordedAction& ActionManager::stopRecording() {
  // Stopping without a start stores an empty action.
  actions_.push_back(recording_ ? std::move(*recording_) : RecordedAction{});
  recording_.reset();
  return actions_.back();
}

void ActionManager::record(const std::string& event, ActionDialogStatus status,
                           const ParamValue& value) {
  if (!recording_ || playing_) return;
  RecordedStep step;
  step.event = event;
  step.status = status;
  step.value = value;
  recording_->steps.push_back(std::move(step));
}

ASErr ActionManager::replay(const RecordedAction& action) {
  // A copy: the steps may be recorded into, or the list of actions may grow,
  // while the plug-ins run.
  const std::vector<RecordedStep> steps = action.steps;
  // The first nonzero error is returned, and later steps are not played.
  for (const auto& s : steps)
    if (ASErr e = play(s.event, s.showDialog, s.value)) return e;
  return kNoErr;
}

}  // namespace host
