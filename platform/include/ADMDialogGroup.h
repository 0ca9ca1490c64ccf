/* "ADM Dialog Group Suite" v1: where a palette docks. */
#ifndef QUENNET_ADMDIALOGGROUP_H
#define QUENNET_ADMDIALOGGROUP_H

#include "ADMTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kADMDialogGroupSuite "ADM Dialog Group Suite"
#define kADMDialogGroupSuiteVersion 1

typedef struct ADMDialogGroupSuite {
  /* *groupName stays valid until the group is set again; "" when the palette
   * docks in no group. */
  ASErr (*GetDialogGroupInfo)(ADMDialogRef dialog, const char** groupName, ASInt32* positionCode);
  /* groupName null or "": no group. */
  ASErr (*SetDialogGroupInfo)(ADMDialogRef dialog, const char* groupName, ASInt32 positionCode);
} ADMDialogGroupSuite;

#ifdef __cplusplus
}
#endif

#endif
