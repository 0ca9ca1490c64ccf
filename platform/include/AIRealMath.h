/* "AI Real Math Suite" v1001. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AIREALMATH_H
#define QUENNET_AIREALMATH_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIRealMathSuite "AI Real Math Suite"
#define kAIRealMathSuiteVersion 1001

typedef struct AIRealMathSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIRealMathSuite;

#ifdef __cplusplus
}
#endif

#endif
