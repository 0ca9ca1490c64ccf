// How large a text's type may be set. The text suites refuse anything beyond
// these where it enters, and the document, which reads and writes the same
// texts, holds to them through its own limits.
#pragma once

#include <string>

#include "../loader/Guard.h"

namespace host::text::limits {

inline constexpr double kMaxFontSize = 10000;  // points
inline constexpr int kMaxTracking = 100000;    // 1/1000 em, either way
inline constexpr double kMaxLeading = 100000;  // points

// NaN fails every one of these.
constexpr bool fontSizeOk(double v) { return v > 0 && v <= kMaxFontSize; }
constexpr bool trackingOk(double v) { return v >= -kMaxTracking && v <= kMaxTracking; }
constexpr bool leadingOk(double v) { return v >= -kMaxLeading && v <= kMaxLeading; }

// Thrown where a value beyond these enters the model through a suite call.
[[noreturn]] inline void refuse(const std::string& what) {
  throw HostError(kHostOutOfRangeErr, what + " is beyond what a document can hold");
}

}  // namespace host::text::limits
