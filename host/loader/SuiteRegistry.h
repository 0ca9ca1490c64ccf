// The suites the host publishes, by exact name and version.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ASTypes.h"

namespace host {

class Faults;

class SuiteRegistry {
 public:
  explicit SuiteRegistry(Faults& faults) : faults_(faults) {}

  // table must outlive the registry (suite tables are static records).
  void add(const std::string& name, int32_t version, const void* table);
  bool has(const std::string& name, int32_t version) const;

  // owner: who holds the acquisition (the plug-in in whose message it came),
  // for outstandingBy.
  ASErr acquire(const char* name, int32_t version, const void** suite, const void* owner = nullptr);
  ASErr release(const char* name, int32_t version, const void* owner = nullptr);

  // Outstanding acquisitions of one suite, and of all suites together.
  long outstanding(const std::string& name, int32_t version) const;
  long outstanding() const;
  // Outstanding acquisitions made on behalf of one owner, of all suites.
  long outstandingBy(const void* owner) const;
  std::vector<std::pair<std::string, int32_t>> names() const;

 private:
  struct Entry {
    const void* table;
    long acquired = 0;
    std::map<const void*, long> byOwner;
  };
  Faults& faults_;
  std::map<std::pair<std::string, int32_t>, Entry> suites_;
};

}  // namespace host
