// The ground floor of the host: loads the plug-ins' modules, sends them their
// messages with SP Basic in hand, keeps the transcript and marks the events
// a message or callback makes. What the rooms above make of those moments
// (deliver notifications, read a module's resources, drop what a plug-in
// left) is told through the hooks the assembled host fills in.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ASTypes.h"
#include "Faults.h"
#include "Memory.h"
#include "SPMessages.h"
#include "SuiteRegistry.h"

namespace host {
class Resources;
}

// The host's record of one loaded module (opaque to plug-ins as SPPluginRef).
struct SPPlugin {
  std::string name;  // the deliverable's name: the module's file name without extension
  std::filesystem::path path;
  void* dl = nullptr;
  SPPluginMainProc main = nullptr;
  void* globals = nullptr;  // what the plug-in last left in the message's globals field
  bool started = false;
  ASErr startupResult = 0;
  int accessRefs = 0;                          // held SP Access references keep it loaded
  std::shared_ptr<host::Resources> resources;  // read when the module is found
};

namespace host {

// One line of what the user would have seen: alerts, dialogs, about boxes.
struct TranscriptEntry {
  std::string kind;                // "alert", "dialog", "about", "host"
  std::string plugin;              // the plug-in that caused it, if known
  std::string title;               // dialog name or about title (UTF-8)
  std::vector<std::string> lines;  // UTF-8 texts
  int result = 0;                  // a dialog's modal result
};

class Loader {
 public:
  Loader(const Loader&) = delete;
  Loader& operator=(const Loader&) = delete;

  // Whether a host stands (suite calls answer for it until it retires).
  static bool exists();
  // The loader that stands; std::logic_error("no host") when none does.
  static Loader& current();

  // For a program that ends with its host: the plug-ins are still told to
  // shut down, but their modules stay loaded for the operating system to
  // take back, instead of being unmapped one by one (on the machines
  // measured each unmapping costs a flush of the process's page tables).
  // Only once the host is destroyed; sanitizer builds do not call this.
  static void leaveModulesAtExit() { leaveModulesAtExit_ = true; }

  SuiteRegistry& suites() { return suites_; }
  Faults& faults() { return faults_; }
  Memory& memory() { return memory_; }
  const SPBasicSuite* basic() const;

  // Plug-ins ---------------------------------------------------------------
  // Loads every module of the folder (known deliverables in their fixed order,
  // then any others by name). Throws HostError when a module cannot be loaded.
  void loadPlugins(const std::filesystem::path& folder);
  SPPlugin& loadPlugin(const std::filesystem::path& module);
  // Sends "SP Interface"/"Startup" to every loaded plug-in that has not
  // started, then tells them the application has started.
  void startPlugins();
  // The host quits: its palettes are destroyed, then "Shutdown" goes to every
  // started plug-in, last loaded first, then all are unloaded.
  void shutdownPlugins() { shutdownPlugins(true); }
  std::vector<SPPlugin*> plugins();
  SPPlugin* findPlugin(const std::string& name);

  // Sends one message; fills its head (check word, plug-in, globals, SP Basic)
  // and keeps the globals the plug-in leaves there. The message must start
  // with SPMessageData.
  ASErr send(SPPlugin& plugin, const char* caller, const char* selector, void* message);
  // "SP Access"/"Unload" then the module is closed; "Reload" opens it again
  // and hands the globals back. Refused for a plug-in holding access refs.
  ASErr unloadPlugin(SPPlugin& plugin);
  ASErr reloadPlugin(SPPlugin& plugin);

  // Transcript ---------------------------------------------------------------
  void record(TranscriptEntry entry);
  const std::vector<TranscriptEntry>& transcript() const { return transcript_; }
  void clearTranscript() { transcript_.clear(); }
  // Where the transcript is echoed as it grows (null: nowhere).
  void setEcho(std::ostream* out) { echo_ = out; }
  // The plug-in whose message is being handled (innermost), or null.
  SPPlugin* activePlugin() const { return active_.empty() ? nullptr : active_.back(); }

  // Host events ---------------------------------------------------------------
  // A plug-in message or a dialog manager callback is under way while a
  // scope lives; once the outermost ends, the notifications its changes
  // caused are sent.
  class EventScope {
   public:
    explicit EventScope(Loader& host);
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

   private:
    Loader& host_;
  };
  // Settles what is due, unless an event is under way.
  void idle();

 protected:
  // One loader at a time; the assembled host is the only kind.
  Loader();
  virtual ~Loader();

  // The hooks, each at its moment:
  // a module was found, as the caller named it, and is about to be opened
  // (its resources are read);
  virtual void moduleFound(SPPlugin&, const std::filesystem::path& /*module*/) {}
  // no event is under way: what is due is delivered;
  virtual void settle() {}
  // every plug-in has been started;
  virtual void pluginsStarted() {}
  // the plug-ins are about to be told to shut down;
  virtual void shuttingDown() {}
  // a plug-in is going: what the host keeps for it is dropped;
  virtual void forget(const SPPlugin*) {}
  // the user is about to be told something.
  virtual void aboutToTell() {}

  void shutdownPlugins(bool unload);
  static inline bool leaveModulesAtExit_ = false;
  // No suite call reaches this host any more (it is being taken apart).
  void retire();

 private:
  void openModule(SPPlugin& p);
  void closeModule(SPPlugin& p);

  Faults faults_;
  SuiteRegistry suites_;
  Memory memory_;
  int eventDepth_ = 0;
  std::vector<std::unique_ptr<SPPlugin>> plugins_;
  std::vector<SPPlugin*> active_;
  std::vector<TranscriptEntry> transcript_;
  std::ostream* echo_ = nullptr;
};

// What a suite family was handed when it was registered, for its C thunks.
// Asked for while no host stands, it is a fault of the caller.
template <class T>
T& registered(T* service) {
  if (!service || !Loader::exists()) throw std::logic_error("no host");
  return *service;
}

}  // namespace host
