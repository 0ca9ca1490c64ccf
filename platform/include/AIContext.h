/* "AI Context Suite" v1004. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AICONTEXT_H
#define QUENNET_AICONTEXT_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIContextSuite "AI Context Suite"
#define kAIContextSuiteVersion 1004

typedef struct AIContextSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIContextSuite;

#ifdef __cplusplus
}
#endif

#endif
