// Memory running out inside one module: while a fault is armed, the nth
// allocation that the module's own code asks for throws std::bad_alloc.
// Allocations the host (this program) makes are never failed, so the throw
// starts in plug-in code, where only the module's own boundary can stop it.
//
// The replacement operator new lives in FailingAllocation.cpp: link that
// file only into the test program that uses it.
#pragma once

#include <filesystem>

namespace testsupport {

class ModuleAllocationFault {
 public:
  // The module must be loaded already (its file name is looked up among the
  // loaded objects).
  explicit ModuleAllocationFault(const std::filesystem::path& module);
  ~ModuleAllocationFault();
  ModuleAllocationFault(const ModuleAllocationFault&) = delete;
  ModuleAllocationFault& operator=(const ModuleAllocationFault&) = delete;

  // Counts the module's allocations from now on and fails the nth (1-based);
  // 0 only counts.
  void failNth(long n);
  // The module's allocations counted since failNth.
  long count() const;
  bool fired() const;
};

}  // namespace testsupport
