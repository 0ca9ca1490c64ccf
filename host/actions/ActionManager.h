// The host's action manager: parameter types and values, the action events the
// plug-ins register, recording, and playback.
//
// Refs handed to plug-ins (AIActionParamTypeRef, AIActionParamValueRef) are
// opaque tokens, never addresses: each is a fresh number that is never reused,
// so a ref that was deleted, or a type passed where a value belongs, is
// recognised and refused instead of being followed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "AIActionManager.h"
#include "SPMessages.h"

namespace host {

class Loader;

// The keys an event takes, in registration order.
struct ParamType {
  struct Key {
    ActionParamKeyID key = 0;
    std::string name;  // display name, platform bytes
    ActionParamTypeID type = 0;
    bool shown = true;
  };
  std::vector<Key> keys;

  // Adds the key, or replaces it where it stands.
  void set(Key k);
};

// Typed values by key, in the order the keys were first set.
struct ParamValue {
  using Data = std::variant<float, bool, int32_t, std::string>;
  struct Entry {
    ActionParamKeyID key = 0;
    Data data;
  };
  std::vector<Entry> entries;

  // Replaces the key's value (and type) where it stands, or appends it.
  void set(ActionParamKeyID key, Data data);
  const Entry* find(ActionParamKeyID key) const;
  // The value as T; throws HostError kHostNoSuchKeyErr / kHostWrongTypeErr.
  template <class T>
  const T& get(ActionParamKeyID key) const;
};

// An event anyone may play by name.
struct ActionEvent {
  std::string name;
  std::string displayName;  // platform bytes
  int32_t version = 0;
  int32_t flags = 0;
  SPPlugin* plugin = nullptr;  // null for the host's own events
  ParamType parameters;
};

// One step of a recorded action.
struct RecordedStep {
  std::string event;
  ActionDialogStatus status = kDialogNone;  // as the plug-in recorded it
  // The step's dialog switch: replay asks the plug-in for its dialog only when
  // it is on. Recording leaves it off, so a replay runs unattended.
  bool showDialog = false;
  ParamValue value;  // the host's own copy
};

struct RecordedAction {
  std::vector<RecordedStep> steps;
};

class ActionManager {
 public:
  // The host's own event "adobe_closeDocument" runs closeDocument, which the
  // document model installs (unset: kHostNoDocumentErr).
  ActionManager(Loader& host, const std::function<ASErr()>& closeDocument);
  ~ActionManager();

  // --- Types and values handed to plug-ins ---------------------------------
  AIActionParamTypeRef newType();
  void deleteType(AIActionParamTypeRef ref);
  // The live type behind a ref; throws HostError(kHostBadParameterErr) for a
  // null, deleted or foreign ref.
  ParamType& type(AIActionParamTypeRef ref);

  AIActionParamValueRef newValue(ParamValue initial = {}, bool hostOwned = false);
  // Refuses (kHostBadParameterErr) values the host lent to a plug-in.
  void deleteValue(AIActionParamValueRef ref);
  ParamValue& value(AIActionParamValueRef ref);
  std::size_t liveValues() const { return values_.size(); }
  std::size_t liveTypes() const { return types_.size(); }

  // Test hooks: the next newType / newValue gives a null ref with no error.
  void nullNextType() { nullNextType_ = true; }
  void nullNextValue() { nullNextValue_ = true; }
  bool takeNullType();
  bool takeNullValue();

  // --- Events ----------------------------------------------------------------
  // Throws HostError(kHostBadParameterErr) when the name is taken.
  void registerEvent(ActionEvent event);
  const ActionEvent* event(const std::string& name) const;
  // Events a plug-in registered, in registration order.
  std::vector<const ActionEvent*> eventsOf(const SPPlugin* plugin) const;
  // Drops the events of a plug-in that is going away.
  void forget(const SPPlugin* plugin);

  // Plays an event now: sends "Action Manager"/"Do Action" to its plug-in with
  // a copy of `value` and returns the plug-in's code (the host's own events run
  // their handler). kHostNoSuchEventErr for an unknown name.
  ASErr play(const std::string& name, bool showDialog, const ParamValue& value);
  // How many plays a running plug-in has started (automatic generation
  // playing one line's filter), and whether the last of them failed.
  size_t nestedPlays() const { return nestedPlays_; }
  bool lastNestedPlayFailed() const { return lastNestedPlayFailed_; }

  // --- Recording --------------------------------------------------------------
  void startRecording();
  // Ends the recording; the action is kept (see actions()) and returned.
  const RecordedAction& stopRecording();
  bool recording() const { return recording_.has_value(); }
  // Appends a step when recording and no play started by a plug-in is under
  // way; otherwise does nothing.
  void record(const std::string& event, ActionDialogStatus status, const ParamValue& value);
  // Every action recorded so far, oldest first.
  const std::vector<RecordedAction>& actions() const { return actions_; }
  std::vector<RecordedAction>& actions() { return actions_; }

  // Plays the steps in order; the first non-zero code ends the replay and is
  // returned.
  ASErr replay(const RecordedAction& action);

 private:
  Loader& host_;
  const std::function<ASErr()>& closeDocument_;
  uintptr_t nextRef_ = 0x1000;
  std::unordered_map<uintptr_t, std::unique_ptr<ParamType>> types_;
  struct LiveValue {
    ParamValue value;
    bool hostOwned = false;
  };
  std::unordered_map<uintptr_t, std::unique_ptr<LiveValue>> values_;
  bool nullNextType_ = false;
  bool nullNextValue_ = false;
  std::vector<std::unique_ptr<ActionEvent>> events_;
  std::optional<RecordedAction> recording_;
  // Plays a plug-in started and still under way: what they do belongs to
  // the step of the plug-in that played them.
  int playing_ = 0;
  size_t nestedPlays_ = 0;
  bool lastNestedPlayFailed_ = false;
  std::vector<RecordedAction> actions_;
};

// The host's own event that closes the current document.
inline constexpr const char* kCloseDocumentEvent = "adobe_closeDocument";

}  // namespace host
