/* "AI Layer Suite" v1011. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AILAYER_H
#define QUENNET_AILAYER_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAILayerSuite "AI Layer Suite"
#define kAILayerSuiteVersion 1011

typedef struct AILayerSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AILayerSuite;

#ifdef __cplusplus
}
#endif

#endif
