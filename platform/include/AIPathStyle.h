/* "AI Path Style Suite" v1009. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AIPATHSTYLE_H
#define QUENNET_AIPATHSTYLE_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIPathStyleSuite "AI Path Style Suite"
#define kAIPathStyleSuiteVersion 1009

typedef struct AIPathStyleSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIPathStyleSuite;

#ifdef __cplusplus
}
#endif

#endif
