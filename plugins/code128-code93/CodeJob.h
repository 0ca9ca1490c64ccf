// The job of the Code 128 and Code 93 filters: the shared job frame with one
// set of steps; the two symbologies differ only in the values of
// `gCodeSymbology`, which each deliverable's job supplies.
#pragma once

#include "CodeLayout.h"

struct TCodeSymbology {
  int charModules;       // modules of one data character: sizes the human-readable line
  ASInt32 mostUnits;     // a frame holding more UTF-16 units is refused ("STRE")
  int textLimit;         // bytes of text input, a trailing line break included
  int codeLimit;         // bytes of code-value input, a trailing line break included
  int groupWidth;        // digits of one code value
  ASErr groupLengthErr;  // code-value input that does not split into whole groups
  // The whole symbol from n data bytes (EncodeCode128, EncodeCode93).
  ASErr (*encode)(float module, const char* text, int n, bool codeValues, TDrawBlock* list,
                  int* count, float* total);
};

extern const TCodeSymbology gCodeSymbology;

inline TFilterParms* CodeParms(AIFilterMessage* message) {
  return reinterpret_cast<TFilterParms*>(JobBlock(message));
}
