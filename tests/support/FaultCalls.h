// What a filter run ends with when one host call fails: the classification
// the fault sweeps over the filters share.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ASTypes.h"

namespace testsupport {

// Suite acquisition and release have their own rules, tested with the shell.
inline bool IsSuiteAcquisition(const std::string& call) {
  return call.rfind("SP Basic Suite/AcquireSuite", 0) == 0 ||
         call.rfind("SP Basic Suite/ReleaseSuite", 0) == 0;
}

// A call that gives something back: its failure is not worth stopping for,
// and what it failed to give back stays live.
inline bool GivesBack(const std::string& call) {
  return call.find("/Release") != std::string::npos ||
         call.find("DisposeHandle") != std::string::npos ||
         call.find("/FreeBlock") != std::string::npos;
}

// The run's code for that failed call: a tag read failing counts as absent; a
// preference or action write and a release are not worth stopping for; only
// the count of the selection is used; the OCR font may be reported as FONT;
// anything else comes back unchanged.
inline void ExpectResultOfFailedCall(const std::string& call, ASErr result) {
  const ASErr fontErr = AS_MEMORY_CODE('F', 'O', 'N', 'T');
  const ASErr selErr = AS_MEMORY_CODE('!', 's', 'e', 'l');
  if (call.find("GetTag") != std::string::npos || call.find("Preference") != std::string::npos ||
      call.find("Action Manager") != std::string::npos || GivesBack(call))
    EXPECT_EQ(result, 0) << "a tag read failing counts as absent; a preference write and a "
                            "release are not worth stopping for";
  else if (call.find("GetSelectedArt") != std::string::npos)
    EXPECT_EQ(result, selErr) << "only the count of the selection is used";
  else if (call == "AI Font Suite/FindFont" && result == fontErr)
    SUCCEED() << "the OCR font is reported as FONT";
  else
    EXPECT_EQ(result, kHostInjectedErr) << "the code comes back unchanged";
}

}  // namespace testsupport
