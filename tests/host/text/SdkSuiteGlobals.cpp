// The suite globals a plug-in module defines, here filled straight from the
// host's registry so that the SDK classes run as they do inside a module.
#include "SdkSuiteGlobals.h"

#include "SuiteGlobals.h"

#include "../../../Source/suiteGlobals.inc"

#define QN_DEFINE_ATE_GLOBAL(X) const X##Suite* s##X = nullptr;
ATE_SUITE_LIST(QN_DEFINE_ATE_GLOBAL)
#undef QN_DEFINE_ATE_GLOBAL

namespace {
template <class T>
void take(host::Host& h, const char* name, int32_t version, const T*& global) {
  const void* p = nullptr;
  if (h.suites().acquire(name, version, &p) == kNoErr) global = static_cast<const T*>(p);
}
}  // namespace

void acquireSdkSuites(host::Host& h) {
  take(h, kAIFontSuite, kAIFontSuiteVersion, sAIFont);
  take(h, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, sAIUnicodeString);
  take(h, kAIFilePathSuite, kAIFilePathSuiteVersion, sAIFilePath);
  take(h, kAIUserSuite, kAIUserSuiteVersion, sAIUser);
#define QN_TAKE_ATE(X) take(h, "ATE " #X " Suite", kATESuiteVersion, s##X);
  ATE_SUITE_LIST(QN_TAKE_ATE)
#undef QN_TAKE_ATE
}

void clearSdkSuites() {
  sAIFont = nullptr;
  sAIUnicodeString = nullptr;
  sAIFilePath = nullptr;
  sAIUser = nullptr;
#define QN_CLEAR_ATE(X) s##X = nullptr;
  ATE_SUITE_LIST(QN_CLEAR_ATE)
#undef QN_CLEAR_ATE
}
