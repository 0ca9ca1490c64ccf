/* "AI Text Frame Suite" v1001. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AITEXTFRAME_H
#define QUENNET_AITEXTFRAME_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAITextFrameSuite "AI Text Frame Suite"
#define kAITextFrameSuiteVersion 1001

typedef struct AITextFrameSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AITextFrameSuite;

#ifdef __cplusplus
}
#endif

#endif
