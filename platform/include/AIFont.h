/* "AI Font Suite" v1003. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AIFONT_H
#define QUENNET_AIFONT_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIFontSuite "AI Font Suite"
#define kAIFontSuiteVersion 1003

typedef struct AIFontSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIFontSuite;

#ifdef __cplusplus
}
#endif

#endif
