// The suites the host publishes, by exact name and version.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ASTypes.h"
#include "SuiteKey.h"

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
    // The owner counted last and its count (nodes of the map stay where
    // they are): a plug-in acquires and releases its suites in a row.
    const void* lastOwner = nullptr;
    long* lastHeld = nullptr;
    long& heldBy(const void* owner) {
      if (!lastHeld || lastOwner != owner) {
        lastHeld = &byOwner[owner];
        lastOwner = owner;
      }
      return *lastHeld;
    }
  };
  using Suites = std::map<SuiteKey, Entry, SuiteKeyLess>;
  // Plug-ins pass the same name literal at every acquire and release: where
  // each pointer led, checked by one comparison of the name before use (a
  // module loaded later may hold other text at the same address). Two
  // plug-ins at work hold over a hundred names between them, so the table
  // has room for all the names of every plug-in loaded; a slot is taken over
  // only once its few neighbours are taken too.
  struct Recent {
    const char* name = nullptr;
    int32_t version = 0;
    Suites::value_type* suite = nullptr;
  };
  // The suite of that name and version, or null.
  Suites::value_type* find(const char* name, int32_t version);
  // find's work when the name's slot does not hold it; slot: where its home
  // slot's probes ended (null: all taken).
  Suites::value_type* findAndKeep(const char* name, int32_t version, size_t home, Recent* slot);

  Faults& faults_;
  Suites suites_;
  static constexpr int kRecentBits = 10;
  static constexpr int kRecentProbes = 8;
  std::vector<Recent> recent_ = std::vector<Recent>(size_t{1} << kRecentBits);
};

}  // namespace host
