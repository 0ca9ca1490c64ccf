/*
 * Builds the one host a process may have at a time and runs plug-ins through it. The constructor
 * wires the document model to the notifiers, publishes itself and its test layer in two globals,
 * and registers its suites; the SP Basic table sent in each message reaches the host only through
 * those globals. Plug-ins are loaded from a folder in a fixed order, started, sent messages
 * (possibly one inside another) and shut down in reverse. Each message is an event: due
 * notifications are delivered when the outermost event begins and ends, and what the host reports
 * goes to the transcript.
 */
#include "Host.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

#include "../dialogs/DialogManager.h"
#include "../dialogs/Resources.h"
#include "../actions/ActionManager.h"
#include "../files/FileSystem.h"
#include "../prefs/Preferences.h"
#include "../suites/Filters.h"
#include "../files/AtomicFile.h"
#include "../doc/Document.h"
#include "../doc/Documents.h"
#include "../suites/Menus.h"
#include "../suites/Notifiers.h"
#include "PluginFolders.h"
#include "AINotifier.h"
#include "Guard.h"

namespace host {
namespace {

// The host that exists, set at the end of the constructor and cleared by the destructor;
// current(), exists() and the two note functions read it.
Host* gCurrent = nullptr;

// The order in which the host starts the deliverables it knows.
const char* const kDeliverableOrder[] = {
    "Quennet_JAN_CS3",       "Quennet_JAN_OCR_CS3",    "Quennet_JAN_S_CS3",
    "Quennet_JAN_S_OCR_CS3", "Quennet_ISBN_CS3",       "Quennet_UPC-A_CS3",
    "Quennet_UPC-E_CS3",     "Quennet_CODE128_CS3",    "Quennet_CODE93_CS3",
    "Quennet_CODE39_CS3",    "Quennet_ITF_CS3",        "Quennet_DUC_CS3",
    "Quennet_NW7_CS3",       "Quennet_INDUST2OF5_CS3", "Quennet_COOP2OF5_CS3",
    "Quennet_ZIP_CS3",       "Quennet_BarAuto_CS3",    "Quennet_OutInfo_CS3",
    "Quennet_Memo_CS3",
};

// Returns the name's index in the list, or the list's length for any name not in it, so unknown
// modules sort after every known one.
size_t rank(const std::string& name) {
  for (size_t i = 0; i < std::size(kDeliverableOrder); ++i)
    if (name == kDeliverableOrder[i]) return i;
  return std::size(kDeliverableOrder);
}

// The SP Basic suite handed over in every message.
ASErr basicAcquire(const char* name, ASInt32 version, const void** suite) {
  // Goes through guarded(), so the fault check runs first and any exception becomes a code the
  // plug-in can read.
  return guarded("SP Basic Suite", "AcquireSuite", [&] {
    Host& h = Host::current();
    return h.suites().acquire(name, version, suite, h.activePlugin());
  });
}
ASErr basicRelease(const char* name, ASInt32 version) {
  return guarded("SP Basic Suite", "ReleaseSuite", [&] {
    Host& h = Host::current();
    return h.suites().release(name, version, h.activePlugin());
  });
}
// Not guarded: it returns a boolean, not a code. A null on either side, even both, counts as
// unequal.
ASBoolean basicIsEqual(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }
ASErr basicAllocate(size_t size, void** block) {
  return guarded("SP Basic Suite", "AllocateBlock", [&] {
    // A null out-pointer is refused before anything is allocated.
    if (!block) return kHostBadParameterErr;
    *block = Host::current().memory().allocateBlock(size);
    return kNoErr;
  });
}
ASErr basicFree(void* block) {
  return guarded("SP Basic Suite", "FreeBlock",
                 [&] { return Host::current().memory().freeBlock(block); });
}

// A single table; send() puts its address into the head of every message.
const SPBasicSuite kBasic = {basicAcquire, basicRelease, basicIsEqual, basicAllocate, basicFree};

}  // namespace

// Points at the live host's faults_ while one exists; while it is null, checkFault() makes every
// guarded call fail with kHostInternalErr.
Faults* gFaults = nullptr;

// Called from catch handlers inside noexcept thunks, so a throw from record() (allocation,
// flushing) is swallowed; with no host the note is dropped.
void noteInternalError(const char* suite, const char* function, const char* what) noexcept {
  if (!gCurrent) return;
  try {
    gCurrent->record(
        {"host", "", "internal error", {std::string(suite) + "/" + function + ": " + what}});
  } catch (...) {
  }
}

void noteRefusal(const char* suite, const char* function, const char* what) noexcept {
  if (!gCurrent) return;
  try {
    gCurrent->record({"host", "", "Refused", {std::string(suite) + "/" + function + ": " + what}});
  } catch (...) {
  }
}

Host::Host(HostOptions options)
    : options_(std::move(options)),
      suites_(faults_),
      dialogs_(std::make_unique<DialogManager>(*this)),
      menus_(std::make_unique<Menus>()),
      documents_(std::make_unique<doc::Documents>()) {
  // The members above are already built; if this throws they are destroyed again and gCurrent
  // keeps pointing at the existing host.
  if (gCurrent) throw std::logic_error("only one host may exist at a time");
  filters_ = std::make_unique<Filters>(*this);
  actions_ = std::make_unique<ActionManager>(*this);
  // What the preferences have to say lands in the transcript like any other host entry.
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
    // While the host is going away nothing is posted, and returning false asks the documents to
    // hold nothing back.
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
        // With lastDocument_ null, whichever document comes to the front next counts as new and
        // gets its selection posted.
        noteSelectionTold(nullptr);
        return false;
      case doc::HostDocumentEvent::Changed:
        notifiers_->post(kDocumentChanged);
        // Another document in front brings its own selection with it.
        if (&d != lastDocument_ && &d == documents_->current()) {
          notifiers_->post(kArtSelectionChanged);
          noteSelectionTold(&d);
        }
        // True only for the document whose selection was last told. Example: B comes to the front
        // while lastDocument_ is A; both notifications are posted, noteSelectionTold(&B) makes B
        // the last, and the listener returns true.
        return &d == lastDocument_;
    }
    return false;
  });
  documentHooks_.closeDocument = [this]() -> ASErr {
    // Closing with no document open fails with a code instead of reaching the model.
    if (!documents_->current()) return kHostNoDocumentErr;
    documents_->close();
    return kNoErr;
  };
  files_ = std::make_unique<FileSystem>();
  gCurrent = this;
  // Set just before registration, so the suites registered below already find a host and a test
  // layer.
  gFaults = &faults_;
  registerSPSuites(suites_);
  registerCoreSuites(suites_);
  registerMenuSuite(suites_);
  registerADMSuites(suites_);
  registerNotifierSuites(suites_);
  registerFilterSuite(suites_);
  registerPreferenceSuite(suites_);
  registerActionManagerSuite(suites_);
  registerTextSuites(suites_);
  registerDocumentSuites(suites_);
  registerFilePathSuite(suites_);
  registerEmptySuites(suites_);
}

void Host::noteSelectionTold(const void* document) {
  // A repeated call for the same document does nothing, so unsettle() runs only when the told
  // document really changes.
  if (document == lastDocument_) return;
  lastDocument_ = document;
  // A change the document told before had settled is news again: its
  // selection now needs telling when it comes back to the front.
  doc::Documents::unsettle();
}

Host::~Host() {
  // A destructor must not throw; a failing plug-in shutdown is dropped so the globals below are
  // still cleared.
  try {
    shutdownPlugins(!leaveModulesAtExit_);
  } catch (...) {
  }
  // Closing what is left open tells nobody.
  quitting_ = true;
  gCurrent = nullptr;
  // Any suite call after this fails with kHostInternalErr through checkFault().
  gFaults = nullptr;
}

// Events nest. Example: a plug-in sends a message inside its own; depth goes 0, 1, 2 and back, and
// notifications are delivered only on entering from 0 and on returning to 0.
Host::EventScope::EventScope(Host& host) : host_(host) {
  // What was due before this event is told before it.
  if (host_.eventDepth_ == 0) host_.idle();
  ++host_.eventDepth_;
}

Host::EventScope::~EventScope() {
  if (--host_.eventDepth_ == 0) host_.idle();
}

void Host::idle() {
  // Nothing is delivered inside an event, after quitting starts, or when nothing is pending.
  if (eventDepth_ == 0 && !quitting_ && notifiers_->pending()) notifiers_->deliver();
}

Host& Host::current() {
  if (!gCurrent) throw std::logic_error("no host");
  return *gCurrent;
}

bool Host::exists() { return gCurrent != nullptr; }

const SPBasicSuite* Host::basic() const { return &kBasic; }

void Host::openModule(SPPlugin& p) {
  // RTLD_NOW makes a module with an unresolved symbol fail here instead of in the middle of a
  // call; RTLD_LOCAL keeps its symbols from serving other modules.
  p.dl = dlopen(p.path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!p.dl)
    throw HostError(kHostIOErr, std::string("cannot load ") + p.path.string() + ": " + dlerror());
  p.main = reinterpret_cast<SPPluginMainProc>(dlsym(p.dl, kPluginMainSymbol));
  if (!p.main) {
    // The module is closed again so that a plug-in without an entry point is left unloaded, with
    // dl null.
    dlclose(p.dl);
    p.dl = nullptr;
    // kPluginMainSymbol is joined to the literal before it by the compiler, so it must itself be a
    // string literal.
    throw HostError(kHostIOErr, p.path.string() + " does not export " kPluginMainSymbol);
  }
}

void Host::closeModule(SPPlugin& p) {
  if (p.dl) dlclose(p.dl);
  p.dl = nullptr;
  p.main = nullptr;
}

SPPlugin& Host::loadPlugin(const std::filesystem::path& module) {
  // If the resources or the module fail to load, the exception leaves here and the plug-in is
  // freed, not added.
  auto p = std::make_unique<SPPlugin>();
  p->name = module.stem().string();
  p->path = std::filesystem::absolute(module);
  auto res = module.parent_path() / "resources" / (p->name + ".xml");
  if (std::filesystem::exists(res))
    p->resources = std::make_unique<Resources>(Resources::load(res));
  openModule(*p);
  plugins_.push_back(std::move(p));
  return *plugins_.back();
}

void Host::loadPlugins(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> modules;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  // A folder that cannot be read fails the whole load and names the ways to choose another.
  if (ec)
    throw HostError(kHostBadParameterErr,
                    "cannot read the plug-in folder " + folder.string() + ": " + ec.message() +
                        " (choose another with --plugins DIR or $QUENNET_PLUGIN_DIR)");
  // Only regular .so files directly in the folder count; subfolders are not searched.
  for (const auto& e : it)
    if (e.is_regular_file() && e.path().extension() == ".so") modules.push_back(e.path());
  std::sort(modules.begin(), modules.end(), [](const auto& a, const auto& b) {
    auto ra = rank(a.stem().string()), rb = rank(b.stem().string());
    // Same rank only for names outside the list, which then go in order of their stems.
    return ra != rb ? ra < rb : a.stem() < b.stem();
  });
  // The plug-ins' OCR font stands beside them.
  notePluginFolder(folder);
  // A module that fails to load stops the rest; those already loaded stay.
  for (const auto& m : modules) loadPlugin(m);
}

void Host::startPlugins() {
  for (auto& p : plugins_) {
    // Already started or unloaded plug-ins are skipped, so calling this again starts only
    // newcomers.
    if (p->started || !p->dl) continue;
    SPInterfaceMessage msg{};
    p->startupResult = send(*p, kSPInterfaceCaller, kSPInterfaceStartupSelector, &msg);
    // Marked started even when startup failed, so the failure stays in startupResult and startup
    // is not sent twice.
    p->started = true;
  }
  notifiers_->post(kAIApplicationStartedNotifier);
  idle();
}

void Host::shutdownPlugins(bool unload) {
  // The palettes go while their plug-ins can still answer; after that
  // nobody is told anything.
  dialogs_->destroyPalettes();
  notifiers_->clear();
  // Reverse load order: a plug-in is shut down before those loaded ahead of it.
  for (auto it = plugins_.rbegin(); it != plugins_.rend(); ++it) {
    SPPlugin& p = **it;
    if (p.started && p.dl) {
      SPInterfaceMessage msg{};
      send(p, kSPInterfaceCaller, kSPInterfaceShutdownSelector, &msg);
    }
    p.started = false;
  }
  // What the host kept for the plug-ins goes with them: the filters' blocks
  // are freed, their events and menu items dropped.
  for (auto& p : plugins_) {
    filters_->forget(p.get());
    actions_->forget(p.get());
    menus_->removeOwnedBy(p.get());
    notifiers_->removeOwnedBy(p.get());
  }
  // Without unloading, the modules stay mapped while their records are still dropped below.
  if (unload)
    for (auto& p : plugins_) closeModule(*p);
  plugins_.clear();
}

std::vector<SPPlugin*> Host::plugins() {
  std::vector<SPPlugin*> out;
  for (auto& p : plugins_) out.push_back(p.get());
  return out;
}

SPPlugin* Host::findPlugin(const std::string& name) {
  for (auto& p : plugins_)
    if (p->name == name) return p.get();
  return nullptr;
}

ASErr Host::send(SPPlugin& plugin, const char* caller, const char* selector, void* message) {
  if (!plugin.main) return kHostBadParameterErr;
  auto* head = static_cast<SPMessageData*>(message);
  // Every message begins with the same head, filled here so no caller can leave it out.
  head->SPCheck = kSPValidSPMessageData;
  head->self = &plugin;
  head->globals = plugin.globals;
  head->basic = &kBasic;
  // Built before the plug-in goes on active_, so what was due is delivered before this plug-in
  // runs.
  EventScope event(*this);
  active_.push_back(&plugin);
  ASErr result = plugin.main(caller, selector, message);
  active_.pop_back();
  // The plug-in may replace its globals pointer in the message; the new one is kept for its next
  // message.
  plugin.globals = head->globals;
  return result;
}

ASErr Host::unloadPlugin(SPPlugin& plugin) {
  // Refused while someone holds access to the plug-in or when it is already unloaded.
  if (plugin.accessRefs > 0 || !plugin.dl) return kHostBadParameterErr;
  SPAccessMessage msg{};
  ASErr e = send(plugin, kSPAccessCaller, kSPAccessUnloadSelector, &msg);
  // The module is closed whatever the unload message returned; that result is passed back.
  closeModule(plugin);
  return e;
}

ASErr Host::reloadPlugin(SPPlugin& plugin) {
  // Only an unloaded plug-in can be reloaded; a failing load throws HostError from openModule().
  if (plugin.dl) return kHostBadParameterErr;
  openModule(plugin);
  SPAccessMessage msg{};
  return send(plugin, kSPAccessCaller, kSPAccessReloadSelector, &msg);
}

bool Host::menuItemEnabled(AIMenuItemHandle item) {
  if (!item) return false;
  MenuContext context;
  // A hook that is not set counts as false.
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
    // Keeps the first nonzero code and still updates every later item: codes 0, 5, 7 return 5.
    if (!first) first = e;
  }
  return first;
}

ASErr Host::chooseMenuItem(AIMenuItemHandle item) {
  SPPlugin* owner = menus_->owner(item);
  if (!owner || !menuItemEnabled(item)) return kHostBadParameterErr;
  // Items that belong to a filter run through the filters instead of receiving a menu message.
  if (_AIFilter* filter = filters_->byMenuItem(item)) return filters_->run(filter);
  AIMenuMessage msg{};
  msg.menuItem = item;
  return send(*owner, kCallerAIMenu, kSelectorAIGoMenuItem, &msg);
}

void Host::record(TranscriptEntry entry) {
  // Whatever the user is told next (the end of a run, an error), the files
  // written so far are on the disk by then; a failure is said when the
  // command ends.
  host::flushDeferredWritesForLater();
  if (echo_) {
    *echo_ << (entry.title.empty() ? entry.kind : entry.title);
    if (!entry.plugin.empty()) *echo_ << " (" << entry.plugin << ")";
    *echo_ << "\n";
    for (const auto& l : entry.lines) *echo_ << "  " << l << "\n";
    echo_->flush();
  }
  transcript_.push_back(std::move(entry));
}

}  // namespace host
