/* "AI Matching Art Suite" v1005. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AIMATCHINGART_H
#define QUENNET_AIMATCHINGART_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIMatchingArtSuite "AI Matching Art Suite"
#define kAIMatchingArtSuiteVersion 1005

typedef struct AIMatchingArtSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIMatchingArtSuite;

#ifdef __cplusplus
}
#endif

#endif
