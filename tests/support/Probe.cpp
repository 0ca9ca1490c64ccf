// The probe plug-in (see ProbeProtocol.h). Written like a plug-in: it reaches
// the host only through the suites handed over in each message.
#include <cstring>

#include "AIActionManager.h"
#include "AIFilter.h"
#include "AIMdMemory.h"
#include "AIMenu.h"
#include "ProbeProtocol.h"

namespace {

// Each message's suites are held only while gDepth is above zero: PluginMain acquires them on
// entry at depth zero and releases them when the outermost message returns.
const SPBasicSuite* sBasic;
const AIFilterSuite* sFilter;
const AIMenuSuite* sMenu;
const AIActionManagerSuite* sAction;
const AIMdMemorySuite* sMemory;
int gDepth;  // messages under way: nested ones reuse the suites the outer one holds

// One suite to acquire: its name and version, and the global that receives the suite pointer.
struct Row {
  const char* name;
  ASInt32 version;
  const void** global;
};
const Row kSuites[] = {
    {kAIFilterSuite, kAIFilterSuiteVersion, reinterpret_cast<const void**>(&sFilter)},
    {kAIMenuSuite, kAIMenuSuiteVersion, reinterpret_cast<const void**>(&sMenu)},
    {kAIActionManagerSuite, kAIActionManagerSuiteVersion, reinterpret_cast<const void**>(&sAction)},
    {kAIMdMemorySuite, kAIMdMemorySuiteVersion, reinterpret_cast<const void**>(&sMemory)},
};

// Stops at the first failing acquire and returns its error, so suites earlier in kSuites stay
// held; the caller releases them.
ASErr acquire() {
  for (const Row& r : kSuites)
    if (ASErr e = sBasic->AcquireSuite(r.name, r.version, r.global)) return e;
  return kNoErr;
}

// Releases only the rows whose global is set and then clears it, so this is correct after a
// partial acquire and harmless when called twice.
void release() {
  for (const Row& r : kSuites)
    if (*r.global) {
      sBasic->ReleaseSuite(r.name, r.version);
      *r.global = nullptr;
    }
}

// Copies at most size - 1 characters and always terminates, so size must be at least 1: a
// 40-character string into 32 bytes keeps its first 31 characters and a NUL.
void copy(char* to, size_t size, const char* from) {
  const size_t n = ::strnlen(from, size - 1);
  std::memcpy(to, from, n);
  to[n] = '\0';
}

// Returns the next slot, zeroed and filled with caller, selector and the current record mode, or
// nullptr once all kProbeMaxReceived slots are used, which every caller checks.
ProbeReceived* note(ProbeGlobals* g, const char* caller, const char* selector) {
  // A call past the last slot is still counted and asks what it asks, but
  // is kept nowhere.
  if (g->count >= kProbeMaxReceived) {
    ++g->count;
    sAction->InRecordMode();
    return nullptr;
  }
  ProbeReceived* r = &g->received[g->count++];
  std::memset(r, 0, sizeof *r);
  copy(r->caller, sizeof r->caller, caller);
  copy(r->selector, sizeof r->selector, selector);
  r->inRecordMode = sAction->InRecordMode();
  return r;
}

ASErr startup(SPInterfaceMessage* m) {
  void* block = nullptr;
  // The globals block is zeroed, so all test-set results start as kNoErr. The host hands it back
  // as head->globals in later messages; if allocation fails, no globals are set and PluginMain
  // ignores every later filter or action message.
  if (ASErr e = sBasic->AllocateBlock(sizeof(ProbeGlobals), &block)) return e;
  std::memset(block, 0, sizeof(ProbeGlobals));
  m->d.globals = block;
  auto* g = static_cast<ProbeGlobals*>(block);

  // Length-prefixed strings: the first byte is the length of the text, 4 for "Test" and 5 for
  // "Probe".
  unsigned char category[] = "\x04" kProbeCategory;
  unsigned char title[] = "\x05" kProbeTitle;
  PlatformAddFilterData data = {category, title};
  ASErr e = sFilter->AddFilter(m->d.self, kProbeName, &data, 0, &g->filter);
  AIMenuItemHandle item = nullptr;
  if (!e) e = sFilter->GetFilterMenuItem(g->filter, &item);
  if (!e)
    e = sMenu->UpdateMenuItemAutomatically(item, kAutoEnableMenuItemAction, 0, 0, -1, 0, 0, 0);

  AIActionParamTypeRef type = nullptr;
  if (!e) e = sAction->AINewActionParamType(&type);
  // A successful call that leaves type null skips registration with e still kNoErr. The type is
  // deleted after RegisterActionEvent whether or not registration succeeded.
  if (!e && type) {
    sAction->AIActionSetTypeKey(type, kProbeKeyReal, "Real", actionTypeReal, 1);
    sAction->AIActionSetTypeKey(type, kProbeKeyBool, "Flag", actionTypeBool, 1);
    sAction->AIActionSetTypeKey(type, kProbeKeyInteger, "Integer", actionTypeInteger, 1);
    sAction->AIActionSetTypeKey(type, kProbeKeyString, "Memo", actionTypeString, 0);
    e = sAction->RegisterActionEvent(kProbeEvent, "Probe event", 1, 0, nullptr, m->d.self, nullptr,
                                     type);
    sAction->AIDeleteActionParamType(type);
  }
  // Kept so the test can read why start-up failed.
  g->startupResult = e;
  return e;
}

ASErr getParameters(ProbeGlobals* g, AIFilterMessage* m) {
  ProbeReceived* r = note(g, kCallerAIFilter, kSelectorAIGetFilterParameters);
  // The filter and block are noted as they arrived, before a block is made below, so the first
  // call notes a null block.
  if (r) {
    r->filter = m->filter;
    r->parameters = m->parameters;
  }
  // A block that is already present is kept as it is, so runs keeps counting across every "AI Go"
  // that gets this block.
  if (!m->parameters) {
    if (ASErr e = sMemory->MdMemoryNewHandle(sizeof(ProbeBlock), &m->parameters)) return e;
    if (!m->parameters) return kOutOfMemoryErr;
    auto* b = static_cast<ProbeBlock*>(*m->parameters);
    b->magic = kProbeBlockMagic;
    b->runs = 0;
  }
  return g->getParametersResult;
}

// What the filter fronts do after every run: while the host records, record
// the event with the run's values, then delete the value at once.
void recordRun(AIReal real, ASBoolean flag, ASInt32 integer, const char* text) {
  if (!sAction->InRecordMode()) return;
  AIActionParamValueRef v = nullptr;
  if (sAction->AINewActionParamValue(&v) || !v) return;
  sAction->AIActionSetReal(v, kProbeKeyReal, real);
  sAction->AIActionSetBoolean(v, kProbeKeyBool, flag);
  sAction->AIActionSetInteger(v, kProbeKeyInteger, integer);
  sAction->AIActionSetString(v, kProbeKeyString, text);
  sAction->RecordActionEvent(kProbeEvent, kDialogOn, v);
  // Gone before the host replays anything: the host must have copied it.
  sAction->AIDeleteActionParamValue(v);
}

ASErr go(ProbeGlobals* g, AIFilterMessage* m) {
  ProbeReceived* r = note(g, kCallerAIFilter, kSelectorAIGoFilter);
  if (r) {
    r->filter = m->filter;
    r->parameters = m->parameters;
  }
  // No block yet (Go before Get Parameters) means no count to raise.
  if (m->parameters) ++static_cast<ProbeBlock*>(*m->parameters)->runs;
  recordRun(g->recordReal, g->recordFlag, g->recordInteger, g->recordText);
  return g->goResult;
}

ASErr doAction(ProbeGlobals* g, DoActionMessage* m) {
  // With the log full, scratch still receives the reads, so the keys are still read and the run
  // still recorded as usual.
  ProbeReceived scratch{};
  ProbeReceived* r = note(g, kActionCaller, kDoActionSelector);
  if (!r) r = &scratch;
  r->showDialog = m->showDialog;
  // Keys are read in key order and reading stops at the first failure; the run is recorded only
  // when all four reads succeeded.
  ASErr e = sAction->AIActionGetReal(m->param, kProbeKeyReal, &r->real);
  if (!e) e = sAction->AIActionGetBoolean(m->param, kProbeKeyBool, &r->flag);
  if (!e) e = sAction->AIActionGetInteger(m->param, kProbeKeyInteger, &r->integer);
  if (!e) e = sAction->AIActionGetString(m->param, kProbeKeyString, r->text, sizeof r->text);
  r->readResult = e;
  if (!e) recordRun(r->real, r->flag, r->integer, r->text);
  // The event name is copied and the request cleared before playing, so a Do Action nested inside
  // the play finds it empty and does not play again.
  if (g->playFromDoAction[0]) {
    char event[sizeof g->playFromDoAction];
    copy(event, sizeof event, g->playFromDoAction);
    g->playFromDoAction[0] = '\0';
    g->nestedPlayResult = sAction->PlayActionEvent(event, kDialogOff, m->param);
  }
  if (g->deleteHostValue) g->deleteHostValueResult = sAction->AIDeleteActionParamValue(m->param);
  // A failed key read takes precedence over the result the test asked for.
  return e ? e : g->doActionResult;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) ASErr PluginMain(const char* caller,
                                                                   const char* selector,
                                                                   void* message) {
  auto* head = static_cast<SPMessageData*>(message);
  // Taken from every message, since acquire and release use it.
  sBasic = head->basic;
  auto is = [](const char* a, const char* b) { return std::strcmp(a, b) == 0; };
  // Answered before any suite is acquired or gDepth changes.
  if (is(caller, kSPAccessCaller)) return kNoErr;
  // A nested message at depth above zero reuses the suites already held. After a failed acquire,
  // release drops the suites acquired so far.
  if (gDepth == 0) {
    if (ASErr e = acquire()) {
      release();
      return e;
    }
  }
  ++gDepth;
  auto* g = static_cast<ProbeGlobals*>(head->globals);
  ASErr result = kNoErr;
  if (is(caller, kSPInterfaceCaller) && is(selector, kSPInterfaceStartupSelector)) {
    result = startup(static_cast<SPInterfaceMessage*>(message));
  } else if (is(caller, kSPInterfaceCaller) && is(selector, kSPInterfaceShutdownSelector)) {
    // The globals are freed and cleared here, so the g checks below ignore any later filter or
    // action message.
    sBasic->FreeBlock(head->globals);
    head->globals = nullptr;
  } else if (g && is(caller, kCallerAIFilter) && is(selector, kSelectorAIGetFilterParameters)) {
    result = getParameters(g, static_cast<AIFilterMessage*>(message));
  } else if (g && is(caller, kCallerAIFilter) && is(selector, kSelectorAIGoFilter)) {
    result = go(g, static_cast<AIFilterMessage*>(message));
  } else if (g && is(caller, kActionCaller) && is(selector, kDoActionSelector)) {
    result = doAction(g, static_cast<DoActionMessage*>(message));
  }
  // Only the outermost message releases, leaving the suites in place for the message that called
  // in.
  if (--gDepth == 0) release();
  return result;
}
