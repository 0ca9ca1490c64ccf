// A suite is known by its name and version.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace host {

// Orders (name, version) keys, and finds them by a name the caller holds
// (a plug-in's `const char*`) without copying it into a string: suites are
// acquired and released around nearly every plug-in message.
struct SuiteKeyLess {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    const int order = std::string_view(a.first).compare(std::string_view(b.first));
    return order < 0 || (order == 0 && a.second < b.second);
  }
};
using SuiteKey = std::pair<std::string, int32_t>;
using SuiteLookup = std::pair<std::string_view, int32_t>;

}  // namespace host
