// The objects behind the text-engine references, shared by the text suites.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "ASTypes.h"
#include "ATETypes.h"
#include "Story.h"
#include "../loader/Guard.h"

struct _TextRange {
  std::shared_ptr<host::text::Story> story;
  size_t begin = 0, end = 0;
  // Features set while the range was empty: the text inserted into it takes them.
  std::optional<host::text::CharFeaturesPatch> pending{};
  long refs = 1;
};

struct _CharFeatures {
  host::text::CharFeaturesPatch patch{};
  long refs = 1;
};

struct _ParaFeatures {
  std::optional<host::text::Justification> justification{};
  long refs = 1;
};

struct _ParaInspector {
  std::vector<host::text::Justification> justifications{};
  long refs = 1;
};

struct _ArrayParagraphJustification {
  std::vector<host::text::Justification> items{};
  long refs = 1;
};

struct _Font {
  std::string postScriptName{};
  long refs = 1;
};

namespace host::text {

// Every object handed out and not yet released, by type, so that a stale or
// foreign pointer is refused with a code instead of being followed. What a
// plug-in never gives back (a release that failed, a module that was unloaded
// mid-call) is freed when the process ends.
template <class T>
struct LiveObjects : std::unordered_set<T*> {
  ~LiveObjects() {
    for (T* p : *this) delete p;
  }
};

template <class T>
std::unordered_set<T*>& live() {
  static LiveObjects<T> objects;
  return objects;
}

template <class T>
T* make(T value) {
  auto object = std::make_unique<T>(std::move(value));
  live<T>().insert(object.get());
  return object.release();
}

// The object behind a reference; kHostBadParameterErr when it is not live.
template <class T>
T& checked(T* p) {
  if (!p || !live<T>().count(p)) throw HostError(kHostBadParameterErr, "unknown text object");
  return *p;
}

template <class T>
void addRef(T* p) {
  ++checked(p).refs;
}

template <class T>
void release(T* p) {
  if (--checked(p).refs > 0) return;
  live<T>().erase(p);
  delete p;
}

template <class T>
T& out(T* p) {
  if (!p) throw HostError(kHostBadParameterErr, "null result pointer");
  return *p;
}

}  // namespace host::text

namespace host {
class SuiteRegistry;
namespace text {
void registerATESuites(SuiteRegistry& r);
}
}  // namespace host
