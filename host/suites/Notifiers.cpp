// AI Notifier and AI Context over the host's notifiers.
#include "Notifiers.h"

#include <algorithm>
#include <cstring>

#include "AIContext.h"
#include "AINotifier.h"
#include "Suites.h"
#include "../doc/Documents.h"
#include "../loader/Guard.h"
#include "../loader/Loader.h"

struct _AIAppContext {
  SPPlugin* plugin;
};

namespace host {

namespace {

constexpr const char* kTypes[] = {kAIApplicationStartedNotifier,   kAIArtSelectionChangedNotifier,
                                  kAIArtPropertiesChangedNotifier, kAIDocumentClosedNotifier,
                                  kAIDocumentChangedNotifier,      nullptr};
static_assert(std::string_view(kTypes[kArtSelectionChanged]) == kAIArtSelectionChangedNotifier &&
              std::string_view(kTypes[kArtPropertiesChanged]) == kAIArtPropertiesChangedNotifier &&
              std::string_view(kTypes[kDocumentClosed]) == kAIDocumentClosedNotifier &&
              std::string_view(kTypes[kDocumentChanged]) == kAIDocumentChangedNotifier);

// A subscriber that keeps changing what it is told about must not hold the
// host forever; a real cycle ends after this many rounds.
constexpr int kMaxRounds = 64;

}  // namespace

const char* const* notifierTypes() { return kTypes; }

_AINotifier* Notifiers::add(SPPlugin* owner, const std::string& name, const std::string& type) {
  bool sent = false;
  for (const char* const* t = kTypes; *t; ++t) sent = sent || type == *t;
  if (!sent) return nullptr;
  subs_.push_back(std::make_unique<_AINotifier>(_AINotifier{owner, name, type}));
  return subs_.back().get();
}

bool Notifiers::known(AINotifierHandle notifier) const {
  return std::any_of(subs_.begin(), subs_.end(),
                     [&](const auto& s) { return s.get() == notifier; });
}

std::vector<_AINotifier*> Notifiers::subscriptions() const {
  std::vector<_AINotifier*> out;
  for (const auto& s : subs_) out.push_back(s.get());
  return out;
}

void Notifiers::removeOwnedBy(const SPPlugin* owner) {
  std::erase_if(subs_, [&](const auto& s) { return s->owner == owner; });
}

namespace {
// The bit of one of the host's types, 0 for any other.
uint32_t hostBit(std::string_view type) {
  for (size_t i = 0; kTypes[i]; ++i)
    if (type == kTypes[i]) return uint32_t{1} << i;
  return 0;
}
}  // namespace

void Notifiers::post(std::string_view type) {
  if (std::find(pending_.begin(), pending_.end(), type) == pending_.end())
    pending_.emplace_back(type);
  hostDue_ |= hostBit(type);
}

void Notifiers::post(size_t hostType) {
  if (hostDue_ & (uint32_t{1} << hostType)) return;
  post(std::string_view(kTypes[hostType]));
}

void Notifiers::deliver() {
  if (delivering_) return;
  delivering_ = true;
  for (int round = 0; round < kMaxRounds && !pending_.empty(); ++round) {
    std::string type = pending_.front();
    pending_.erase(pending_.begin());
    hostDue_ &= ~hostBit(type);
    // Changes the documents kept to themselves while this type was due must
    // be told again.
    doc::Documents::unsettle();
    // A subscriber may subscribe or be dropped while it is told: walk a copy
    // and ask again before each message.
    for (_AINotifier* n : subscriptions()) {
      // A plug-in that failed to start is in no state to be told anything.
      if (!known(n) || n->type != type || !n->owner || !n->owner->started || !n->owner->main ||
          n->owner->startupResult != kNoErr)
        continue;
      AINotifierMessage msg{};
      msg.notifier = n;
      msg.type = n->type.c_str();
      host_.send(*n->owner, kCallerAINotify, kSelectorAINotify, &msg);
    }
  }
  if (!pending_.empty()) {
    host_.record({"host", "", "notifiers", {"notifications kept changing; the rest were dropped"}});
    pending_.clear();
    hostDue_ = 0;
    doc::Documents::unsettle();
  }
  delivering_ = false;
}

namespace {

Notifiers* gNotifiers = nullptr;

// --- AI Notifier -------------------------------------------------------------

ASErr AddNotifier(SPPluginRef self, const char* name, const char* type,
                  AINotifierHandle* notifier) {
  return guarded(kAINotifierSuite, "AddNotifier", [&] {
    if (!self || !name || !type || !notifier) return kHostBadParameterErr;
    _AINotifier* n = registered(gNotifiers).add(self, name, type);
    if (!n) return kHostBadParameterErr;
    *notifier = n;
    return kNoErr;
  });
}

const AINotifierSuite kNotifier = {AddNotifier};

// --- AI Context --------------------------------------------------------------

// Contexts nest: each push is matched by the pop of the context it gave.
std::vector<std::unique_ptr<_AIAppContext>>& contexts() {
  static std::vector<std::unique_ptr<_AIAppContext>> stack;
  return stack;
}

ASErr PushAppContext(SPPluginRef plugin, AIAppContextHandle* appContext) {
  return guarded(kAIContextSuite, "PushAppContext", [&] {
    if (!plugin || !appContext) return kHostBadParameterErr;
    contexts().push_back(std::make_unique<_AIAppContext>(_AIAppContext{plugin}));
    *appContext = contexts().back().get();
    return kNoErr;
  });
}

ASErr PopAppContext(AIAppContextHandle appContext) {
  return guarded(kAIContextSuite, "PopAppContext", [&] {
    auto& stack = contexts();
    if (!appContext || stack.empty() || stack.back().get() != appContext)
      return kHostBadParameterErr;
    stack.pop_back();
    return kNoErr;
  });
}

const AIContextSuite kContext = {PushAppContext, PopAppContext};

}  // namespace

size_t openAppContexts() { return contexts().size(); }

void registerNotifierSuites(SuiteRegistry& r, Notifiers& notifiers) {
  gNotifiers = &notifiers;
  r.add(kAINotifierSuite, kAINotifierSuiteVersion, &kNotifier);
  r.add(kAIContextSuite, kAIContextSuiteVersion, &kContext);
}

}  // namespace host
