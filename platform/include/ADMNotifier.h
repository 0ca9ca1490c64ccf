/* "ADM Notifier Suite" v1: what a notification is about. */
#ifndef QUENNET_ADMNOTIFIER_H
#define QUENNET_ADMNOTIFIER_H

#include "ADMTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kADMNotifierSuite "ADM Notifier Suite"
#define kADMNotifierSuiteVersion 1

typedef struct ADMNotifierSuite {
  ASBoolean (*IsNotifierType)(ADMNotifierRef notifier, const char* notifierType);
} ADMNotifierSuite;

#ifdef __cplusplus
}
#endif

#endif
