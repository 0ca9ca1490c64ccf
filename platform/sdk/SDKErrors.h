// The exceptions the SDK helper classes throw; every plug-in function that
// calls them catches both and returns the code they carry.
#pragma once

#include "ASTypes.h"

namespace ai {
struct Error {
  ASErr code;
  explicit Error(ASErr c) : code(c) {}
  operator ASErr() const { return code; }
};
}  // namespace ai

namespace ATE {
struct Exception {
  ASErr error;
  explicit Exception(ASErr c) : error(c) {}
  operator ASErr() const { return error; }
};
}  // namespace ATE

// Throws ai::Error for a non-zero code from a suite call.
inline void sdkCheck(ASErr e) {
  if (e) throw ai::Error(e);
}
