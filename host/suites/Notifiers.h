// The host's notifiers: plug-ins subscribe to what happens (the application
// has started, the selection or art changed, a document changed or closed),
// and the host tells them once the event that caused it is over.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "SPMessages.h"

struct _AINotifier {
  SPPlugin* owner = nullptr;
  std::string name;  // the subscriber's name, for the record
  std::string type;
};

namespace host {

class Loader;

class Notifiers {
 public:
  explicit Notifiers(Loader& host) : host_(host) {}

  // Null for a type the host does not send.
  _AINotifier* add(SPPlugin* owner, const std::string& name, const std::string& type);
  bool known(AINotifierHandle notifier) const;
  std::vector<_AINotifier*> subscriptions() const;
  // Drops every subscription (the host quits) or a plug-in's.
  void clear() { subs_.clear(); }
  void removeOwnedBy(const SPPlugin* owner);

  // Notes that the type is due; a type due already is not noted twice.
  void post(std::string_view type);
  // One of the host's own types, by its place in notifierTypes(). Art edits
  // post on every call; while the type is due this costs a bit test.
  void post(size_t hostType);
  bool pending() const { return !pending_.empty(); }
  // Sends what is due, oldest first, to every subscriber of each type; what
  // the subscribers change on the way is sent too. Does nothing when called
  // again from inside a delivery.
  void deliver();

 private:
  Loader& host_;
  std::vector<std::unique_ptr<_AINotifier>> subs_;
  std::vector<std::string> pending_;
  uint32_t hostDue_ = 0;  // bit i: notifierTypes()[i] is in pending_
  bool delivering_ = false;
};

// The types the host sends, null-terminated, in this order.
const char* const* notifierTypes();
enum HostNotifier : size_t {
  kApplicationStarted,
  kArtSelectionChanged,
  kArtPropertiesChanged,
  kDocumentClosed,
  kDocumentChanged
};
// Application contexts pushed and not yet popped.
size_t openAppContexts();

}  // namespace host
