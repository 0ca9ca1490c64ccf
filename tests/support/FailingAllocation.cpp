#include "FailingAllocation.h"

#include <link.h>
#include <unwind.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// Address ranges of the loaded segments of one object.
struct Ranges {
  static constexpr int kMax = 16;
  uintptr_t begin[kMax];
  uintptr_t end[kMax];
  int count = 0;
  bool contains(uintptr_t a) const {
    for (int i = 0; i < count; ++i)
      if (a >= begin[i] && a < end[i]) return true;
    return false;
  }
};

Ranges gModule;   // the module whose allocations may fail
Ranges gProgram;  // this program, the host included
std::atomic<bool> gArmed{false};
long gFailAt = 0;
long gCount = 0;
bool gFired = false;
thread_local bool tInside = false;

struct Search {
  std::string name;
  bool found = false;
};

void addSegments(const dl_phdr_info* info, Ranges& r) {
  r.count = 0;
  for (int i = 0; i < info->dlpi_phnum && r.count < Ranges::kMax; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD) continue;
    r.begin[r.count] = info->dlpi_addr + ph.p_vaddr;
    r.end[r.count] = info->dlpi_addr + ph.p_vaddr + ph.p_memsz;
    ++r.count;
  }
}

int findObjects(dl_phdr_info* info, size_t, void* data) {
  auto* s = static_cast<Search*>(data);
  const char* path = info->dlpi_name ? info->dlpi_name : "";
  // The program itself comes first, under an empty name.
  if (path[0] == '\0' && gProgram.count == 0) addSegments(info, gProgram);
  const size_t n = std::strlen(path);
  if (n >= s->name.size() && s->name == path + n - s->name.size() &&
      (n == s->name.size() || path[n - s->name.size() - 1] == '/')) {
    addSegments(info, gModule);
    s->found = true;
  }
  return 0;
}

// Which code asked: walking out from operator new past the C++ and C
// libraries, the first frame in the module or in this program decides.
struct Walk {
  int depth = 0;
  int verdict = 0;  // 1 the module, -1 the program
};

_Unwind_Reason_Code step(_Unwind_Context* context, void* data) {
  auto* w = static_cast<Walk*>(data);
  const uintptr_t ip = _Unwind_GetIP(context);
  // Frames 0 and 1 are failThisOne and operator new.
  if (w->depth++ < 2) return _URC_NO_REASON;
  if (gModule.contains(ip)) {
    w->verdict = 1;
    return _URC_END_OF_STACK;
  }
  if (gProgram.contains(ip)) {
    w->verdict = -1;
    return _URC_END_OF_STACK;
  }
  return w->depth > 32 ? _URC_END_OF_STACK : _URC_NO_REASON;
}

__attribute__((noinline)) bool failThisOne() {
  if (!gArmed.load(std::memory_order_relaxed) || tInside) return false;
  tInside = true;
  Walk w;
  _Unwind_Backtrace(step, &w);
  bool fail = false;
  if (w.verdict == 1) {
    ++gCount;
    fail = gFailAt > 0 && gCount == gFailAt;
    if (fail) gFired = true;
  }
  tInside = false;
  return fail;
}

}  // namespace

// Each calls failThisOne itself, so that the caller is always two frames out.
void* operator new(std::size_t size) {
  if (failThisOne()) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (failThisOne()) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace testsupport {

ModuleAllocationFault::ModuleAllocationFault(const std::filesystem::path& module) {
  Search s{module.filename().string()};
  gProgram.count = 0;
  dl_iterate_phdr(findObjects, &s);
  if (!s.found || gProgram.count == 0) throw std::runtime_error("not loaded: " + s.name);
}

ModuleAllocationFault::~ModuleAllocationFault() { gArmed = false; }

void ModuleAllocationFault::failNth(long n) {
  gArmed = false;
  gFailAt = n;
  gCount = 0;
  gFired = false;
  gArmed = true;
}

long ModuleAllocationFault::count() const { return gCount; }
bool ModuleAllocationFault::fired() const { return gFired; }

}  // namespace testsupport
