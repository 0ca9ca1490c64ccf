/* "ADM Dialog Group Suite" v1. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_ADMDIALOGGROUP_H
#define QUENNET_ADMDIALOGGROUP_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kADMDialogGroupSuite "ADM Dialog Group Suite"
#define kADMDialogGroupSuiteVersion 1

typedef struct ADMDialogGroupSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} ADMDialogGroupSuite;

#ifdef __cplusplus
}
#endif

#endif
