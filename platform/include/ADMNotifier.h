/* "ADM Notifier Suite" v1. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_ADMNOTIFIER_H
#define QUENNET_ADMNOTIFIER_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kADMNotifierSuite "ADM Notifier Suite"
#define kADMNotifierSuiteVersion 1

typedef struct ADMNotifierSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} ADMNotifierSuite;

#ifdef __cplusplus
}
#endif

#endif
