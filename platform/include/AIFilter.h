/* "AI Filter Suite" v1002. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AIFILTER_H
#define QUENNET_AIFILTER_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIFilterSuite "AI Filter Suite"
#define kAIFilterSuiteVersion 1002

typedef struct AIFilterSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIFilterSuite;

#ifdef __cplusplus
}
#endif

#endif
