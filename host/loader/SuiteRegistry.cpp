/*
 * Keeps the suite tables by (name, version) with counts of what is acquired, in total and per
 * owner. Lookups go first through recent_, a small table keyed by the address of the caller's name
 * string, and fall back to the ordered map only on a miss. acquire and release consult Faults,
 * which can withhold a suite or fail a release.
 */
#include "SuiteRegistry.h"

#include <cstring>

#include "Faults.h"

namespace host {

// The slot key mixes the name's address with the version; its top kRecentBits bits pick the home
// slot, and up to kRecentProbes slots after it are tried.
SuiteRegistry::Suites::value_type* SuiteRegistry::find(const char* name, int32_t version) {
  const uint64_t key =
      (reinterpret_cast<uintptr_t>(name) ^ (uint64_t{static_cast<uint32_t>(version)} << 40)) *
      0x9E3779B97F4A7C15ull;
  const size_t mask = recent_.size() - 1;
  const size_t home = static_cast<size_t>(key >> (64 - kRecentBits));
  // Slots are only ever overwritten, never emptied, so a name's slot is
  // never behind an empty one.
  for (size_t i = 0; i < kRecentProbes; ++i) {
    Recent& r = recent_[(home + i) & mask];
    // A cached slot is matched by address; the text is compared as well because the same address
    // may now hold a different name, and a mismatch refreshes that slot.
    if (r.name == name && r.version == version) {
      if (std::strcmp(name, r.suite->first.first.c_str()) == 0) return r.suite;
      return findAndKeep(name, version, home, &r);
    }
    // The first unused slot reached is filled with this lookup.
    if (!r.name) return findAndKeep(name, version, home, &r);
  }
  // With every probed slot taken by other names, the home slot is overwritten.
  return findAndKeep(name, version, home, nullptr);
}

SuiteRegistry::Suites::value_type* SuiteRegistry::findAndKeep(const char* name, int32_t version,
                                                              size_t home, Recent* slot) {
  auto it = suites_.find(SuiteLookup{name, version});
  // A name that is not registered is not cached.
  if (it == suites_.end()) return nullptr;
  *(slot ? slot : &recent_[home]) = {name, version, &*it};
  return &*it;
}

void SuiteRegistry::add(const std::string& name, int32_t version, const void* table) {
  // Adding a suite again replaces its table and resets its counts to zero.
  suites_[{name, version}] = Entry{table, 0, {}};
}

bool SuiteRegistry::has(const std::string& name, int32_t version) const {
  return suites_.count(SuiteLookup{name, version}) != 0;
}

ASErr SuiteRegistry::acquire(const char* name, int32_t version, const void** suite,
                             const void* owner) {
  if (!name || !suite) return kHostBadParameterErr;
  auto* found = find(name, version);
  // A withheld suite is reported as missing even though it is registered.
  if (!found || faults_.isWithheld(name, version)) return kHostSuiteMissingErr;
  ++found->second.acquired;
  ++found->second.heldBy(owner);
  *suite = found->second.table;
  return kNoErr;
}

ASErr SuiteRegistry::release(const char* name, int32_t version, const void* owner) {
  if (!name) return kHostBadParameterErr;
  auto* found = find(name, version);
  if (!found || found->second.acquired == 0) return kHostBadParameterErr;
  // An injected failure leaves both counts unchanged.
  if (faults_.releaseFails(name, version)) return kHostInjectedErr;
  --found->second.acquired;
  long& held = found->second.heldBy(owner);
  // An owner's count stops at zero when it releases more than it acquired, while the total still
  // falls.
  if (held > 0) --held;
  return kNoErr;
}

long SuiteRegistry::outstanding(const std::string& name, int32_t version) const {
  auto it = suites_.find(SuiteLookup{name, version});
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
