// Every suite function is a noexcept thunk: nothing thrown inside the host may
// cross into a plug-in, and every call passes the test layer first.
#pragma once

#include <new>
#include <stdexcept>
#include <string>

#include "ASTypes.h"
#include "Faults.h"

namespace host {

// A host failure with the code the suite call returns.
struct HostError : std::runtime_error {
  ASErr code;
  HostError(ASErr c, const std::string& what) : std::runtime_error(what), code(c) {}
};

// The test layer of the host that exists, or null; every suite call asks it
// first, so asking costs no call of its own.
extern Faults* gFaults;
inline ASErr checkFault(const char* suite, const char* function) noexcept {
  return gFaults ? gFaults->check(suite, function) : kHostInternalErr;
}
void noteInternalError(const char* suite, const char* function, const char* what) noexcept;
// A value refused because no document could hold it: the plug-in only sees
// the code, so the host says which value it was.
void noteRefusal(const char* suite, const char* function, const char* what) noexcept;

template <class F>
ASErr guarded(const char* suite, const char* function, F&& body) noexcept {
  if (ASErr e = checkFault(suite, function)) return e;
  try {
    return body();
  } catch (const HostError& e) {
    if (e.code == kHostOutOfRangeErr) noteRefusal(suite, function, e.what());
    return e.code;
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  } catch (const std::exception& e) {
    noteInternalError(suite, function, e.what());
    return kHostInternalErr;
  } catch (...) {
    noteInternalError(suite, function, "unknown exception");
    return kHostInternalErr;
  }
}

// For the few suite functions that return a value instead of a code: no fault
// injection (there is no way to report one), but still nothing escapes.
template <class R, class F>
R unguarded(const char* suite, const char* function, R fallback, F&& body) noexcept {
  try {
    return body();
  } catch (const std::exception& e) {
    noteInternalError(suite, function, e.what());
  } catch (...) {
    noteInternalError(suite, function, "unknown exception");
  }
  return fallback;
}

}  // namespace host
