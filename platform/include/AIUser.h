/* "AI User Suite" (published as v1008 and as v1006): number/text conversions
 * and user interaction helpers. */
#ifndef QUENNET_AIUSER_H
#define QUENNET_AIUSER_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIUserSuite "AI User Suite"
#define kAIUserSuiteVersion 1008
#define kAIUserSuiteVersion6 1006

typedef struct AIUserSuite {
  /* Writes value with at most `precision` decimals as a length-prefixed ASCII
   * string into text (at least 256 bytes). Trailing zeros and a bare point are
   * dropped: 100.0 at precision 4 gives "100", -108 at precision 0 "-108". */
  ASErr (*AIRealToString)(AIReal value, ASInt16 precision, unsigned char* text);
  /* Parses a length-prefixed decimal ("-108", "70000", "2.5"): optional sign,
   * digits, optional fraction, nothing else. kHostBadParameterErr otherwise. */
  ASErr (*StringToAIReal)(const unsigned char* text, AIReal* value);
  /* The choose-folder dialog with a title (platform encoding). On a choice
   * writes the folder's full path (UTF-16, at most capacity units) and its
   * length; kCanceledErr on Cancel; kHostBadParameterErr, writing only
   * *length, when the path does not fit. ai::FilePath wraps it
   * (IAIFilePath.h, GetDirectoryDialog). */
  ASErr (*GetDirectoryDialog)(const char* title, ASUnicode* path, ASInt32 capacity,
                              ASInt32* length);
} AIUserSuite;

#ifdef __cplusplus
}
#endif

#endif
