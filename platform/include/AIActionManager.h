/* "AI Action Manager Suite" v1003. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AIACTIONMANAGER_H
#define QUENNET_AIACTIONMANAGER_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIActionManagerSuite "AI Action Manager Suite"
#define kAIActionManagerSuiteVersion 1003

typedef struct AIActionManagerSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIActionManagerSuite;

#ifdef __cplusplus
}
#endif

#endif
