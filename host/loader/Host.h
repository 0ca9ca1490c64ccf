// The host stand-in: owns the suites, the loaded plug-ins and everything the
// suites work on. One Host exists at a time; suite thunks reach it through
// Host::current() because C function pointers carry no context.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ASTypes.h"
#include "Faults.h"
#include "Memory.h"
#include "SPMessages.h"
#include "SuiteRegistry.h"

namespace host {

class Resources;
class DialogManager;
class Menus;
class Filters;
class ActionManager;
class Preferences;
class Notifiers;
class FileSystem;
namespace doc {
class Documents;
}

struct HostOptions {
  int majorVersion = 14;
  std::filesystem::path pluginDir;  // empty: load nothing
  std::filesystem::path prefsFile;  // empty: $QUENNET_PREFS, else the XDG config folder
};

// What the menus and the host's own actions need from the document model,
// which installs these. Unset: no document is open and nothing is selected.
struct DocumentHooks {
  std::function<bool()> documentOpen;
  std::function<bool()> anySelected;
  // The host event "adobe_closeDocument". Unset: kHostNoDocumentErr.
  std::function<ASErr()> closeDocument;
};

}  // namespace host

// The host's record of one loaded module (opaque to plug-ins as SPPluginRef).
struct SPPlugin {
  std::string name;  // the deliverable's name: the module's file name without extension
  std::filesystem::path path;
  void* dl = nullptr;
  SPPluginMainProc main = nullptr;
  void* globals = nullptr;  // what the plug-in last left in the message's globals field
  bool started = false;
  ASErr startupResult = 0;
  int accessRefs = 0;  // held SP Access references keep it loaded
  std::unique_ptr<host::Resources> resources;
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

class Host {
 public:
  explicit Host(HostOptions options = {});
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host& current();
  static bool exists();

  // For a program that ends with its host: the plug-ins are still told to
  // shut down, but their modules stay loaded for the operating system to
  // take back, instead of being unmapped one by one (on the machines
  // measured each unmapping costs a flush of the process's page tables).
  // Only once the host is destroyed; sanitizer builds do not call this.
  static void leaveModulesAtExit() { leaveModulesAtExit_ = true; }

  const HostOptions& options() const { return options_; }
  int majorVersion() const { return options_.majorVersion; }
  void setMajorVersion(int v) { options_.majorVersion = v; }

  SuiteRegistry& suites() { return suites_; }
  Faults& faults() { return faults_; }
  Memory& memory() { return memory_; }
  DialogManager& dialogs() { return *dialogs_; }
  Menus& menus() { return *menus_; }
  Filters& filters() { return *filters_; }
  ActionManager& actions() { return *actions_; }
  Preferences& preferences() { return *prefs_; }
  Notifiers& notifiers() { return *notifiers_; }
  FileSystem& files() { return *files_; }
  DocumentHooks& documentHooks() { return documentHooks_; }
  // The open documents (tests and commands open, create and close them here).
  doc::Documents& documents() { return *documents_; }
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
  // The user chooses an item of the host's menus: a filter's item runs the
  // filter (see Filters::run), any other sends "AI Menu"/"AI Go" to its owner.
  // A disabled item cannot be chosen (kHostBadParameterErr).
  ASErr chooseMenuItem(AIMenuItemHandle item);
  // Before a menu opens: "AI Menu"/"AI Update" to the owner of every item
  // added with kMenuItemWantsUpdateOption. Returns the first non-zero code.
  ASErr updateMenuItems();
  // Whether the item is enabled now (automatic enabling by the document state).
  bool menuItemEnabled(AIMenuItemHandle item);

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
    explicit EventScope(Host& host);
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

   private:
    Host& host_;
  };
  // Sends the notifications that are due, unless an event is under way.
  void idle();

 private:
  void openModule(SPPlugin& p);
  void noteSelectionTold(const void* document);
  void closeModule(SPPlugin& p);
  void shutdownPlugins(bool unload);

  HostOptions options_;
  Faults faults_;
  SuiteRegistry suites_;
  Memory memory_;
  std::unique_ptr<DialogManager> dialogs_;
  std::unique_ptr<Menus> menus_;
  std::unique_ptr<Filters> filters_;
  std::unique_ptr<ActionManager> actions_;
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<Notifiers> notifiers_;
  int eventDepth_ = 0;
  bool quitting_ = false;
  static inline bool leaveModulesAtExit_ = false;
  const void* lastDocument_ = nullptr;  // the document the selection was last told for
  std::unique_ptr<FileSystem> files_;
  DocumentHooks documentHooks_;
  std::unique_ptr<doc::Documents> documents_;
  std::vector<std::unique_ptr<SPPlugin>> plugins_;
  std::vector<SPPlugin*> active_;
  std::vector<TranscriptEntry> transcript_;
  std::ostream* echo_ = nullptr;
};

// Registration of each suite family; called by the Host constructor.
void registerSPSuites(SuiteRegistry&);
void registerCoreSuites(SuiteRegistry&);  // MdMemory, Runtime, User
void registerMenuSuite(SuiteRegistry&);
void registerADMSuites(SuiteRegistry&);
void registerNotifierSuites(SuiteRegistry&);  // AI Notifier and AI Context
void registerFilterSuite(SuiteRegistry&);
void registerPreferenceSuite(SuiteRegistry&);
void registerActionManagerSuite(SuiteRegistry&);
void registerTextSuites(SuiteRegistry&);
void registerFilePathSuite(SuiteRegistry&);  // the host's files and the File Manager calls  // text
                                             // engine, AI Font, AI Unicode String
// Art, Group, Path, Path Style, Tag, Matching Art, Text Frame, Layer,
// Document and Document View.
void registerDocumentSuites(SuiteRegistry&);
// Every suite of the plug-ins' tables that no family above publishes gets an
// empty table, so that it can be acquired.
void registerEmptySuites(SuiteRegistry&);

}  // namespace host
