/* "AI Transform Art Suite" v1001. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AITRANSFORMART_H
#define QUENNET_AITRANSFORMART_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAITransformArtSuite "AI Transform Art Suite"
#define kAITransformArtSuiteVersion 1001

typedef struct AITransformArtSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AITransformArtSuite;

#ifdef __cplusplus
}
#endif

#endif
