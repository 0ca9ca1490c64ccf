/* "ADM Entry Suite" v2. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_ADMENTRY_H
#define QUENNET_ADMENTRY_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kADMEntrySuite "ADM Entry Suite"
#define kADMEntrySuiteVersion 2

typedef struct ADMEntrySuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} ADMEntrySuite;

#ifdef __cplusplus
}
#endif

#endif
