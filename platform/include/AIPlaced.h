/* "AI Placed Suite" v1006. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AIPLACED_H
#define QUENNET_AIPLACED_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIPlacedSuite "AI Placed Suite"
#define kAIPlacedSuiteVersion 1006

typedef struct AIPlacedSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIPlacedSuite;

#ifdef __cplusplus
}
#endif

#endif
