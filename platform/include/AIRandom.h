/* "AI Random Suite" v1003. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AIRANDOM_H
#define QUENNET_AIRANDOM_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIRandomSuite "AI Random Suite"
#define kAIRandomSuiteVersion 1003

typedef struct AIRandomSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIRandomSuite;

#ifdef __cplusplus
}
#endif

#endif
