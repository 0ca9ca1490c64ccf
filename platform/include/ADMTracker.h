/* "ADM Tracker Suite" v2. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_ADMTRACKER_H
#define QUENNET_ADMTRACKER_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kADMTrackerSuite "ADM Tracker Suite"
#define kADMTrackerSuiteVersion 2

typedef struct ADMTrackerSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} ADMTrackerSuite;

#ifdef __cplusplus
}
#endif

#endif
