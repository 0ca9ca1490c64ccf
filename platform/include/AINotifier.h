/* "AI Notifier Suite" v1002. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AINOTIFIER_H
#define QUENNET_AINOTIFIER_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAINotifierSuite "AI Notifier Suite"
#define kAINotifierSuiteVersion 1002

typedef struct AINotifierSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AINotifierSuite;

#ifdef __cplusplus
}
#endif

#endif
