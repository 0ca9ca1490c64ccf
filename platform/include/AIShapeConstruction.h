/* "AI Shape Construction Suite" v1004. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AISHAPECONSTRUCTION_H
#define QUENNET_AISHAPECONSTRUCTION_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIShapeConstructionSuite "AI Shape Construction Suite"
#define kAIShapeConstructionSuiteVersion 1004

typedef struct AIShapeConstructionSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIShapeConstructionSuite;

#ifdef __cplusplus
}
#endif

#endif
