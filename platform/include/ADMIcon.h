/* "ADM Icon Suite" v1. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_ADMICON_H
#define QUENNET_ADMICON_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kADMIconSuite "ADM Icon Suite"
#define kADMIconSuiteVersion 1

typedef struct ADMIconSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} ADMIconSuite;

#ifdef __cplusplus
}
#endif

#endif
