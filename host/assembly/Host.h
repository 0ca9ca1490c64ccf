// The host stand-in, assembled: the loader below, and over it the rooms the
// suites work on (dialogs, menus, filters, actions, preferences, notifiers,
// files, documents). Each suite family is registered with the services it
// uses; one Host exists at a time. The host runs on one thread, as plug-ins
// expect, one message at a time: the documents and the caches behind them
// (names, styles, fonts) take no locks, and neither do the files it writes
// and the run's inputs (AtomicFile.h says what a signal handler shares).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "AIMenu.h"
#include "../loader/Loader.h"

namespace host {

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

// What the menus and the host's own actions need from the document model;
// the host sets them over its documents. Unset: no document is open and
// nothing is selected.
struct DocumentHooks {
  std::function<bool()> documentOpen;
  std::function<bool()> anySelected;
  // The host event "adobe_closeDocument". Unset: kHostNoDocumentErr.
  std::function<ASErr()> closeDocument;
};

class Host : public Loader {
 public:
  explicit Host(HostOptions options = {});
  ~Host() override;
  // The host quits as at its end (see shutdownPlugins) while the rest of it
  // stands: what the plug-ins store as they go (a palette's place) then
  // joins the run's other preferences. The end has nothing left to shut.
  void quit() { shutdownPlugins(!leaveModulesAtExit_); }

  const HostOptions& options() const { return options_; }
  int majorVersion() const { return options_.majorVersion; }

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

  // The user chooses an item of the host's menus: a filter's item runs the
  // filter (see Filters::run), any other sends "AI Menu"/"AI Go" to its owner.
  // A disabled item cannot be chosen (kHostBadParameterErr).
  ASErr chooseMenuItem(AIMenuItemHandle item);
  // Before a menu opens: "AI Menu"/"AI Update" to the owner of every item
  // added with kMenuItemWantsUpdateOption. Returns the first non-zero code.
  ASErr updateMenuItems();
  // Whether the item is enabled now (automatic enabling by the document state).
  bool menuItemEnabled(AIMenuItemHandle item);

 private:
  void moduleFound(SPPlugin& p, const std::filesystem::path& module) override;
  void settle() override;
  void pluginsStarted() override;
  void shuttingDown() override;
  void forget(const SPPlugin* p) override;
  void aboutToTell() override;
  void noteSelectionTold(const void* document);

  HostOptions options_;
  std::unique_ptr<DialogManager> dialogs_;
  std::unique_ptr<Menus> menus_;
  std::unique_ptr<Filters> filters_;
  std::unique_ptr<ActionManager> actions_;
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<Notifiers> notifiers_;
  bool quitting_ = false;
  const void* lastDocument_ = nullptr;  // the document the selection was last told for
  std::unique_ptr<FileSystem> files_;
  DocumentHooks documentHooks_;
  std::unique_ptr<doc::Documents> documents_;
};

}  // namespace host
