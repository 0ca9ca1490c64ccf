/* "AI Tag Suite" v1002. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AITAG_H
#define QUENNET_AITAG_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAITagSuite "AI Tag Suite"
#define kAITagSuiteVersion 1002

typedef struct AITagSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AITagSuite;

#ifdef __cplusplus
}
#endif

#endif
