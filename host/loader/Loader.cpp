/*
 * Loads plug-in modules with dlopen in a fixed order and sends them their messages through send.
 * send fills each message's head, marks the plug-in as active and opens an EventScope, so suite
 * calls made through SP Basic are charged to that plug-in. The SP Basic thunks are plain C
 * functions, so they reach the one standing Loader through gCurrent. The virtual hooks
 * (moduleFound, settle, pluginsStarted, shuttingDown, forget, aboutToTell) run at fixed points of
 * loading, startup, shutdown, recording and the end of the outermost event.
 */
#include "Loader.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

#include "PluginFolders.h"
#include "Guard.h"

namespace host {
namespace {

// The standing loader: set by the constructor and cleared by retire.
Loader* gCurrent = nullptr;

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

// Gives a deliverable's place in kDeliverableOrder, and the list's length for any other name, so
// unknown modules sort after all known ones; "Quennet_ITF_CS3" gives 10, "Other" gives 19.
size_t rank(const std::string& name) {
  for (size_t i = 0; i < std::size(kDeliverableOrder); ++i)
    if (name == kDeliverableOrder[i]) return i;
  return std::size(kDeliverableOrder);
}

// The SP Basic suite handed over in every message.
ASErr basicAcquire(const char* name, ASInt32 version, const void** suite) {
  // The acquisition is charged to the plug-in whose message is under way (null outside any
  // message), which lets the registry count what each plug-in still holds.
  return guarded("SP Basic Suite", "AcquireSuite", [&] {
    Loader& h = Loader::current();
    return h.suites().acquire(name, version, suite, h.activePlugin());
  });
}
ASErr basicRelease(const char* name, ASInt32 version) {
  return guarded("SP Basic Suite", "ReleaseSuite", [&] {
    Loader& h = Loader::current();
    return h.suites().release(name, version, h.activePlugin());
  });
}
// A null name never matches, not even another null.
ASBoolean basicIsEqual(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }
ASErr basicAllocate(size_t size, void** block) {
  return guarded("SP Basic Suite", "AllocateBlock", [&] {
    if (!block) return kHostBadParameterErr;
    *block = Loader::current().memory().allocateBlock(size);
    return kNoErr;
  });
}
// Memory::freeBlock returns kNoErr for null and kHostBadParameterErr for a block it did not hand
// out.
ASErr basicFree(void* block) {
  return guarded("SP Basic Suite", "FreeBlock",
                 [&] { return Loader::current().memory().freeBlock(block); });
}

// Aggregate initialisation, so the order must follow the fields of SPBasicSuite; every message
// gets this same table.
const SPBasicSuite kBasic = {basicAcquire, basicRelease, basicIsEqual, basicAllocate, basicFree};

}  // namespace

Faults* gFaults = nullptr;

// With no host standing the note is dropped, and any exception from record is swallowed because it
// must not escape a noexcept function.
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

// faults_ is declared before suites_, so it is built before the registry is given a reference to
// it.
Loader::Loader() : suites_(faults_) {
  // A second loader throws before it touches gCurrent or gFaults.
  if (gCurrent) throw std::logic_error("only one host may exist at a time");
  gCurrent = this;
  gFaults = &faults_;
}

Loader::~Loader() { retire(); }

void Loader::retire() {
  // Only the standing loader clears the globals, and a second call changes nothing, so the
  // destructor can call this after a derived host already has.
  if (gCurrent != this) return;
  gCurrent = nullptr;
  gFaults = nullptr;
}

Loader::EventScope::EventScope(Loader& host) : host_(host) {
  // What was due before this event is told before it.
  if (host_.eventDepth_ == 0) host_.idle();
  ++host_.eventDepth_;
}

Loader::EventScope::~EventScope() {
  // Only the end of the outermost scope settles; nested scopes only lower the depth.
  if (--host_.eventDepth_ == 0) host_.idle();
}

void Loader::idle() {
  if (eventDepth_ == 0) settle();
}

bool Loader::exists() { return gCurrent != nullptr; }

Loader& Loader::current() {
  // A plug-in may call after its host is gone (a module left loaded at exit):
  // it gets an error, not a crash.
  if (!gCurrent) throw std::logic_error("no host");
  return *gCurrent;
}

const SPBasicSuite* Loader::basic() const { return &kBasic; }

void Loader::openModule(SPPlugin& p) {
  // RTLD_NOW makes an unresolved symbol fail here rather than in the middle of a message, and
  // RTLD_LOCAL keeps each module's symbols apart, since every module exports the same entry
  // symbol.
  p.dl = dlopen(p.path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!p.dl)
    throw HostError(kHostIOErr, std::string("cannot load ") + p.path.string() + ": " + dlerror());
  p.main = reinterpret_cast<SPPluginMainProc>(dlsym(p.dl, kPluginMainSymbol));
  // Without an entry point the module is closed again, so the record never has dl set without
  // main.
  if (!p.main) {
    dlclose(p.dl);
    p.dl = nullptr;
    throw HostError(kHostIOErr, p.path.string() + " does not export " kPluginMainSymbol);
  }
}

void Loader::closeModule(SPPlugin& p) {
  if (p.dl) dlclose(p.dl);
  p.dl = nullptr;
  p.main = nullptr;
}

SPPlugin& Loader::loadPlugin(const std::filesystem::path& module) {
  auto p = std::make_unique<SPPlugin>();
  // "Quennet_ITF_CS3.so" gives the name "Quennet_ITF_CS3".
  p->name = module.stem().string();
  p->path = std::filesystem::absolute(module);
  // The hook runs before opening; if openModule throws, the record is destroyed and never joins
  // plugins_.
  moduleFound(*p, module);
  openModule(*p);
  plugins_.push_back(std::move(p));
  return *plugins_.back();
}

void Loader::loadPlugins(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> modules;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec)
    throw HostError(kHostBadParameterErr,
                    "cannot read the plug-in folder " + folder.string() + ": " + ec.message() +
                        " (choose another with --plugins DIR or $QUENNET_PLUGIN_DIR)");
  for (const auto& e : it)
    if (e.is_regular_file() && e.path().extension() == ".so") modules.push_back(e.path());
  // Ties of rank are broken by stem, so unknown modules "B" and "A" both rank 19 and load as A
  // then B, after every known deliverable.
  std::sort(modules.begin(), modules.end(), [](const auto& a, const auto& b) {
    auto ra = rank(a.stem().string()), rb = rank(b.stem().string());
    return ra != rb ? ra < rb : a.stem() < b.stem();
  });
  // The plug-ins' OCR font stands beside them.
  notePluginFolder(folder);
  // A module that fails to load throws here and leaves the ones before it loaded.
  for (const auto& m : modules) loadPlugin(m);
}

void Loader::startPlugins() {
  for (auto& p : plugins_) {
    if (p->started || !p->dl) continue;
    SPInterfaceMessage msg{};
    p->startupResult = send(*p, kSPInterfaceCaller, kSPInterfaceStartupSelector, &msg);
    // A plug-in counts as started even when Startup failed; the code is kept in startupResult, and
    // it will still get Shutdown.
    p->started = true;
  }
  pluginsStarted();
  idle();
}

void Loader::shutdownPlugins(bool unload) {
  shuttingDown();
  // The plug-ins are shut down in the reverse of their load order.
  for (auto it = plugins_.rbegin(); it != plugins_.rend(); ++it) {
    SPPlugin& p = **it;
    if (p.started && p.dl) {
      SPInterfaceMessage msg{};
      send(p, kSPInterfaceCaller, kSPInterfaceShutdownSelector, &msg);
    }
    p.started = false;
  }
  // The hooks drop per-plug-in state only after every Shutdown has been sent.
  for (auto& p : plugins_) forget(p.get());
  // With unload false the modules stay mapped, and only the records go.
  if (unload)
    for (auto& p : plugins_) closeModule(*p);
  // Every pointer handed out by plugins() or findPlugin is invalid from here on.
  plugins_.clear();
}

std::vector<SPPlugin*> Loader::plugins() {
  std::vector<SPPlugin*> out;
  for (auto& p : plugins_) out.push_back(p.get());
  return out;
}

SPPlugin* Loader::findPlugin(const std::string& name) {
  for (auto& p : plugins_)
    if (p->name == name) return p.get();
  return nullptr;
}

ASErr Loader::send(SPPlugin& plugin, const char* caller, const char* selector, void* message) {
  // A closed module (main null) gets nothing, and its globals are left untouched.
  if (!plugin.main) return kHostBadParameterErr;
  auto* head = static_cast<SPMessageData*>(message);
  head->SPCheck = kSPValidSPMessageData;
  head->self = &plugin;
  head->globals = plugin.globals;
  head->basic = &kBasic;
  // The scope is opened before the plug-in becomes active and ends at return, after the globals
  // are read back, so what settles then sees no active plug-in and the new globals.
  EventScope event(*this);
  active_.push_back(&plugin);
  ASErr result = plugin.main(caller, selector, message);
  active_.pop_back();
  plugin.globals = head->globals;
  return result;
}

ASErr Loader::unloadPlugin(SPPlugin& plugin) {
  if (plugin.accessRefs > 0 || !plugin.dl) return kHostBadParameterErr;
  SPAccessMessage msg{};
  // The module is closed whatever Unload returned; that code is passed back to the caller.
  ASErr e = send(plugin, kSPAccessCaller, kSPAccessUnloadSelector, &msg);
  closeModule(plugin);
  return e;
}

ASErr Loader::reloadPlugin(SPPlugin& plugin) {
  if (plugin.dl) return kHostBadParameterErr;
  openModule(plugin);
  SPAccessMessage msg{};
  // send hands back the globals kept from before the unload.
  return send(plugin, kSPAccessCaller, kSPAccessReloadSelector, &msg);
}

void Loader::record(TranscriptEntry entry) {
  // The hook runs before the entry is echoed or stored.
  aboutToTell();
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
