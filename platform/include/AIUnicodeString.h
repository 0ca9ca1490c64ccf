/* "AI Unicode String Suite" v1006. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AIUNICODESTRING_H
#define QUENNET_AIUNICODESTRING_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIUnicodeStringSuite "AI Unicode String Suite"
#define kAIUnicodeStringSuiteVersion 1006

typedef struct AIUnicodeStringSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIUnicodeStringSuite;

#ifdef __cplusplus
}
#endif

#endif
