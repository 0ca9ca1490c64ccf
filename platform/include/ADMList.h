/* "ADM List Suite" v1. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_ADMLIST_H
#define QUENNET_ADMLIST_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kADMListSuite "ADM List Suite"
#define kADMListSuiteVersion 1

typedef struct ADMListSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} ADMListSuite;

#ifdef __cplusplus
}
#endif

#endif
