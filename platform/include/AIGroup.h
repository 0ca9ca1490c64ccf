/* "AI Group Suite" v1003. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AIGROUP_H
#define QUENNET_AIGROUP_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIGroupSuite "AI Group Suite"
#define kAIGroupSuiteVersion 1003

typedef struct AIGroupSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIGroupSuite;

#ifdef __cplusplus
}
#endif

#endif
