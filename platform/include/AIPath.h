/* "AI Path Suite" v1007. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AIPATH_H
#define QUENNET_AIPATH_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIPathSuite "AI Path Suite"
#define kAIPathSuiteVersion 1007

typedef struct AIPathSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIPathSuite;

#ifdef __cplusplus
}
#endif

#endif
