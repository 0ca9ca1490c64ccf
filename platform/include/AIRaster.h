/* "AI Raster Suite" v1008. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AIRASTER_H
#define QUENNET_AIRASTER_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIRasterSuite "AI Raster Suite"
#define kAIRasterSuiteVersion 1008

typedef struct AIRasterSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIRasterSuite;

#ifdef __cplusplus
}
#endif

#endif
