// The entry point: load/unload messages, suite acquisition around every other
// message, dispatch and error reporting.
#include <cstdio>

#include "Guard.h"
#include "Plugin.h"

TPluginGlobals* g = nullptr;
ASInt16 gAcquireCount = 0;
const SPBasicSuite* sSPBasic = nullptr;

ASErr acquireSuiteTable() {
  ASErr error = kNoErr;
  for (const ImportSuites* row = imports; row->name; ++row) {
    if (!row->suite) continue;
    error = sSPBasic->AcquireSuite(row->name, row->version, row->suite);
    // Before the dialog manager is held there is no way to tell the user, and
    // a later suite may still make the message workable.
    if (error && sADMBasic) {
      char text[256];
      std::snprintf(text, sizeof text, "Error: %d, suite: %s, version: %d!",
                    static_cast<int>(error), row->name, static_cast<int>(row->version));
      sADMBasic->ErrorAlert(text);
      return error;
    }
  }
  return error;
}

namespace {

void releaseSuites() {
  for (const ImportSuites* row = imports; row->name; ++row) {
    // A suite that was passed over at acquisition was never acquired; asking
    // the host to release it would fail and strand every suite after it.
    if (!row->suite || !*row->suite) continue;
    if (sSPBasic->ReleaseSuite(row->name, row->version)) return;
    *row->suite = nullptr;
  }
}

// The message itself, once the suites are held; whatever it throws is
// stopped in PluginMain.
ASErr dispatch(const char* caller, const char* selector, void* message) {
  auto* head = static_cast<SPMessageData*>(message);
  if (!sSPBasic->IsEqual(caller, kSPInterfaceCaller))
    return handlePluginCaller(caller, selector, message);
  auto* msg = static_cast<SPInterfaceMessage*>(message);
  if (sSPBasic->IsEqual(selector, kSPInterfaceStartupSelector)) {
    void* block = nullptr;
    ASErr error = sSPBasic->AllocateBlock(sizeof(TPluginGlobals), &block);
    if (error) return error;
    g = static_cast<TPluginGlobals*>(block);
    *g = TPluginGlobals{};
    return pluginStartup(msg);
  }
  if (sSPBasic->IsEqual(selector, kSPInterfaceAboutSelector)) {
    goAbout(msg);  // what the dialog returns is of no interest
  } else if (sSPBasic->IsEqual(selector, kSPInterfaceShutdownSelector)) {
    pluginShutdown(msg);
    sSPBasic->FreeBlock(g);
    g = nullptr;
    head->globals = nullptr;
  }
  return kNoErr;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) ASErr PluginMain(const char* caller,
                                                                   const char* selector,
                                                                   void* message) {
  auto* head = static_cast<SPMessageData*>(message);
  sSPBasic = head->basic;

  if (sSPBasic->IsEqual(caller, kSPAccessCaller)) {
    if (sSPBasic->IsEqual(selector, kSPAccessUnloadSelector)) {
      unloadPluginSuiteFunctions(static_cast<SPAccessMessage*>(message));
      head->globals = g;
      return kNoErr;
    }
    if (sSPBasic->IsEqual(selector, kSPAccessReloadSelector)) {
      ASErr error = reloadPluginSuiteFunctions(static_cast<SPAccessMessage*>(message));
      g = static_cast<TPluginGlobals*>(head->globals);
      gAcquireCount = 0;
      return error;
    }
    return kNoErr;
  }

  ASErr error = kNoErr;
  if (gAcquireCount == 0) error = Guarded([] { return acquireSuiteTable(); });
  ++gAcquireCount;

  // The suites are given back whatever the message threw.
  if (!error) error = Guarded([&] { return dispatch(caller, selector, message); });

  if (error && error != kSPAlreadyReported && error != 1)
    Guarded([&] {
      report_error(static_cast<SPInterfaceMessage*>(message), error);
      return kNoErr;
    });

  if (gAcquireCount == 1) releaseSuites();
  --gAcquireCount;
  return error;
}
