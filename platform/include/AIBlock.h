/* "AI Block Suite" v1002. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AIBLOCK_H
#define QUENNET_AIBLOCK_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIBlockSuite "AI Block Suite"
#define kAIBlockSuiteVersion 1002

typedef struct AIBlockSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIBlockSuite;

#ifdef __cplusplus
}
#endif

#endif
