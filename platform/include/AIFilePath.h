/* "AI File Path Suite" v1002. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AIFILEPATH_H
#define QUENNET_AIFILEPATH_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIFilePathSuite "AI File Path Suite"
#define kAIFilePathSuiteVersion 1002

typedef struct AIFilePathSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIFilePathSuite;

#ifdef __cplusplus
}
#endif

#endif
