/*
 * Holds the test layer's slow path: each guarded call is logged if asked, then counts down a
 * planned failure that fires once.
 */
#include "Faults.h"

namespace host {

ASErr Faults::checkPlanned(const char* suite, const char* function) {
  if (logging_) log_.push_back(std::string(suite) + "/" + function);
  if (!plan_) return kNoErr;
  if (!plan_->filter.empty() && std::string(suite).find(plan_->filter) == std::string::npos)
    return kNoErr;
  // failNth(3) leaves 2, 1, then 0, so the third matching call fails; an n of 1 or less fails the
  // first.
  if (--plan_->remaining > 0) return kNoErr;
  ASErr code = plan_->code;
  plan_.reset();
  fired_ = true;
  return code;
}

void Faults::failNth(long n, ASErr code, std::string suiteFilter) {
  plan_ = Plan{n, code, std::move(suiteFilter)};
  fired_ = false;
}

void Faults::reset() {
  plan_.reset();
  fired_ = false;
  calls_ = 0;
  log_.clear();
  withheld_.clear();
  badRelease_.clear();
}

}  // namespace host
