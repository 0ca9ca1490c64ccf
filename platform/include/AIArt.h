/* "AI Art Suite" v1013. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AIART_H
#define QUENNET_AIART_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIArtSuite "AI Art Suite"
#define kAIArtSuiteVersion 1013

typedef struct AIArtSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIArtSuite;

#ifdef __cplusplus
}
#endif

#endif
