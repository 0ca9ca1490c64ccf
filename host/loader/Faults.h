// Test layer over every suite call: withhold suites, fail the Nth call, log calls.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ASTypes.h"
#include "SuiteKey.h"

namespace host {

class Faults {
 public:
  // Every guarded suite function reports here before it does anything.
  // Returns the code to fail with, or 0 to go on.
  ASErr check(const char* suite, const char* function) {
    ++calls_;
    // Every suite call passes here; nearly always nothing is planned or logged.
    if (!logging_ && !plan_) return kNoErr;
    return checkPlanned(suite, function);
  }

  // Fail the nth guarded call (1-based, counted from now) whose suite name
  // contains `suiteFilter` (empty: any suite) with `code`. One shot.
  void failNth(long n, ASErr code = kHostInjectedErr, std::string suiteFilter = {});
  void clearFailure() { plan_.reset(); }
  bool failureFired() const { return fired_; }

  // Calls counted since the last reset (all suites).
  long calls() const { return calls_; }
  void resetCount() { calls_ = 0; }

  // When on, keeps "suite/function" of every guarded call.
  void setLogging(bool on) { logging_ = on; }
  const std::vector<std::string>& log() const { return log_; }

  // Acquisition of a withheld suite fails as if the host lacked it.
  void withhold(const std::string& name, int32_t version) { withheld_.insert({name, version}); }
  void restore(const std::string& name, int32_t version) { withheld_.erase({name, version}); }
  bool isWithheld(std::string_view name, int32_t version) const {
    return !withheld_.empty() && withheld_.count(SuiteLookup{name, version}) != 0;
  }
  // ReleaseSuite of that suite fails.
  void failRelease(const std::string& name, int32_t version) {
    badRelease_.insert({name, version});
  }
  bool releaseFails(std::string_view name, int32_t version) const {
    return !badRelease_.empty() && badRelease_.count(SuiteLookup{name, version}) != 0;
  }

  void reset();

 private:
  struct Plan {
    long remaining;
    ASErr code;
    std::string filter;
  };
  ASErr checkPlanned(const char* suite, const char* function);
  std::optional<Plan> plan_;
  bool fired_ = false;
  long calls_ = 0;
  bool logging_ = false;
  std::vector<std::string> log_;
  std::set<SuiteKey, SuiteKeyLess> withheld_;
  std::set<SuiteKey, SuiteKeyLess> badRelease_;
};

}  // namespace host
