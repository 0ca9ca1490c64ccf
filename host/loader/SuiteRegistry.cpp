#include "SuiteRegistry.h"

#include "Faults.h"

namespace host {

void SuiteRegistry::add(const std::string& name, int32_t version, const void* table) {
  suites_[{name, version}] = Entry{table, 0, {}};
}

bool SuiteRegistry::has(const std::string& name, int32_t version) const {
  return suites_.count({name, version}) != 0;
}

ASErr SuiteRegistry::acquire(const char* name, int32_t version, const void** suite,
                             const void* owner) {
  if (!name || !suite) return kHostBadParameterErr;
  auto it = suites_.find({name, version});
  if (it == suites_.end() || faults_.isWithheld(name, version)) return kHostSuiteMissingErr;
  ++it->second.acquired;
  ++it->second.byOwner[owner];
  *suite = it->second.table;
  return kNoErr;
}

ASErr SuiteRegistry::release(const char* name, int32_t version, const void* owner) {
  if (!name) return kHostBadParameterErr;
  auto it = suites_.find({name, version});
  if (it == suites_.end() || it->second.acquired == 0) return kHostBadParameterErr;
  if (faults_.releaseFails(name, version)) return kHostInjectedErr;
  --it->second.acquired;
  auto h = it->second.byOwner.find(owner);
  if (h != it->second.byOwner.end() && h->second > 0) --h->second;
  return kNoErr;
}

long SuiteRegistry::outstanding(const std::string& name, int32_t version) const {
  auto it = suites_.find({name, version});
  return it == suites_.end() ? 0 : it->second.acquired;
}

long SuiteRegistry::outstanding() const {
  long n = 0;
  for (const auto& [key, e] : suites_) n += e.acquired;
  return n;
}

long SuiteRegistry::outstandingBy(const void* owner) const {
  long n = 0;
  for (const auto& [key, e] : suites_) {
    auto h = e.byOwner.find(owner);
    if (h != e.byOwner.end()) n += h->second;
  }
  return n;
}

std::vector<std::pair<std::string, int32_t>> SuiteRegistry::names() const {
  std::vector<std::pair<std::string, int32_t>> out;
  for (const auto& [key, e] : suites_) out.push_back(key);
  return out;
}

}  // namespace host
