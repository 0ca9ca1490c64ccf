/* "AI Preference Suite" v1004. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AIPREFERENCE_H
#define QUENNET_AIPREFERENCE_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIPreferenceSuite "AI Preference Suite"
#define kAIPreferenceSuiteVersion 1004

typedef struct AIPreferenceSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIPreferenceSuite;

#ifdef __cplusplus
}
#endif

#endif
