#include "Host.h"

#include "AINotifier.h"
#include "../actions/ActionManager.h"
#include "../actions/ActionSuite.h"
#include "../dialogs/DialogManager.h"
#include "../dialogs/Resources.h"
#include "../doc/Document.h"
#include "../doc/Documents.h"
#include "../files/AtomicFile.h"
#include "../files/FilePathSuite.h"
#include "../files/FileSystem.h"
#include "../prefs/PreferenceSuite.h"
#include "../prefs/Preferences.h"
#include "../suites/Filters.h"
#include "../suites/Menus.h"
#include "../suites/Notifiers.h"
#include "../suites/Suites.h"
#include "../text/Layout.h"
#include "../text/TextSuites.h"

namespace host {

Host::Host(HostOptions options)
    : options_(std::move(options)),
      dialogs_(std::make_unique<DialogManager>(*this)),
      menus_(std::make_unique<Menus>()),
      documents_(std::make_unique<doc::Documents>()) {
  filters_ = std::make_unique<Filters>(*this, *menus_);
  actions_ = std::make_unique<ActionManager>(*this, documentHooks_.closeDocument);
  text::FontCatalogue::instance().onOpened([](const std::filesystem::path& font, bool bundled) {
    noteInput(font, bundled ? "a plug-in's font" : "a font the text uses", FileKind::Other);
  });
  prefs_ = std::make_unique<Preferences>(Preferences::defaultFile(options_.prefsFile),
                                         [this](const std::string& message) {
                                           record({"host", "", "preferences", {message}});
                                         });
  // The menus and the host's close event ask the document model.
  documentHooks_.documentOpen = [this] { return documents_->current() != nullptr; };
  documentHooks_.anySelected = [this] {
    const doc::Document* d = documents_->current();
    return d && d->selectedCount() != 0;
  };
  notifiers_ = std::make_unique<Notifiers>(*this);
  // Once a notification is due, more of the same change adds nothing until
  // it is delivered (the notifiers unsettle the documents then), so the
  // documents are told to keep such changes to themselves meanwhile.
  documents_->addListener([this](doc::HostDocumentEvent e, doc::Document& d) {
    if (quitting_) return false;
    switch (e) {
      case doc::HostDocumentEvent::SelectionChanged:
        notifiers_->post(kArtSelectionChanged);
        return true;
      case doc::HostDocumentEvent::ArtPropertiesChanged:
        notifiers_->post(kArtPropertiesChanged);
        return true;
      case doc::HostDocumentEvent::Closed:
        notifiers_->post(kDocumentClosed);
        noteSelectionTold(nullptr);
        return false;
      case doc::HostDocumentEvent::Changed:
        notifiers_->post(kDocumentChanged);
        // Another document in front brings its own selection with it.
        if (&d != lastDocument_ && &d == documents_->current()) {
          notifiers_->post(kArtSelectionChanged);
          noteSelectionTold(&d);
        }
        return &d == lastDocument_;
    }
    return false;
  });
  documentHooks_.closeDocument = [this]() -> ASErr {
    if (!documents_->current()) return kHostNoDocumentErr;
    documents_->close();
    return kNoErr;
  };
  files_ = std::make_unique<FileSystem>();
  // Each family gets what it works on.
  SuiteRegistry& r = suites();
  registerSPSuites(r, *this);
  registerCoreSuites(r, *this, options_.majorVersion, *dialogs_, *files_);
  registerMenuSuite(r, *menus_);
  registerADMSuites(r, *this, *dialogs_, *files_);
  registerNotifierSuites(r, *notifiers_);
  registerFilterSuite(r, *this, *filters_);
  registerPreferenceSuite(r, *prefs_);
  registerActionManagerSuite(r, *this, *actions_);
  registerTextSuites(r);
  registerDocumentSuites(r, *this, *documents_);
  registerFilePathSuite(r, *this, *files_);
  registerEmptySuites(r);
}

void Host::noteSelectionTold(const void* document) {
  if (document == lastDocument_) return;
  lastDocument_ = document;
  // A change the document told before had settled is news again: its
  // selection now needs telling when it comes back to the front.
  doc::Documents::unsettle();
}

Host::~Host() {
  try {
    shutdownPlugins(!leaveModulesAtExit_);
  } catch (...) {
  }
  // Closing what is left open tells nobody.
  quitting_ = true;
  retire();
  text::FontCatalogue::instance().onOpened(nullptr);
}

void Host::moduleFound(SPPlugin& p, const std::filesystem::path& module) {
  // The plug-ins' own files are inputs of the run: one written over would
  // fail every later run.
  noteInput(module, "a plug-in's module", FileKind::Other);
  auto res = module.parent_path() / "resources" / (p.name + ".xml");
  noteInput(res, "a plug-in's resource file", FileKind::Other);
  if (std::filesystem::exists(res)) p.resources = std::make_shared<Resources>(Resources::load(res));
}

void Host::settle() {
  if (!quitting_ && notifiers_->pending()) notifiers_->deliver();
}

void Host::pluginsStarted() { notifiers_->post(kAIApplicationStartedNotifier); }

void Host::shuttingDown() {
  // The palettes go while their plug-ins can still answer; after that
  // nobody is told anything.
  dialogs_->destroyPalettes();
  notifiers_->clear();
}

void Host::forget(const SPPlugin* p) {
  // What the host kept for the plug-in goes with it: its filters' blocks
  // are freed, its events and menu items dropped.
  filters_->forget(p);
  actions_->forget(p);
  menus_->removeOwnedBy(p);
  notifiers_->removeOwnedBy(p);
}

void Host::aboutToTell() {
  // Whatever the user is told next (the end of a run, an error), the files
  // written so far are on the disk by then; a failure is said when the
  // command ends.
  host::flushDeferredWritesForLater();
}

bool Host::menuItemEnabled(AIMenuItemHandle item) {
  if (!item) return false;
  MenuContext context;
  context.documentOpen = documentHooks_.documentOpen && documentHooks_.documentOpen();
  context.anySelected = documentHooks_.anySelected && documentHooks_.anySelected();
  return autoEnabled(*item, context);
}

ASErr Host::updateMenuItems() {
  ASErr first = kNoErr;
  for (_AIMenuItem* item : menus_->all()) {
    if (!(item->options & kMenuItemWantsUpdateOption) || !item->owner || !item->owner->main)
      continue;
    AIMenuMessage msg{};
    msg.menuItem = item;
    ASErr e = send(*item->owner, kCallerAIMenu, kSelectorAIUpdateMenuItem, &msg);
    if (!first) first = e;
  }
  return first;
}

ASErr Host::chooseMenuItem(AIMenuItemHandle item) {
  SPPlugin* owner = menus_->owner(item);
  if (!owner || !menuItemEnabled(item)) return kHostBadParameterErr;
  if (_AIFilter* filter = filters_->byMenuItem(item)) return filters_->run(filter);
  AIMenuMessage msg{};
  msg.menuItem = item;
  return send(*owner, kCallerAIMenu, kSelectorAIGoMenuItem, &msg);
}

}  // namespace host
