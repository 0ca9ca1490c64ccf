/* "AI Group Suite" v1003. */
#ifndef QUENNET_AIGROUP_H
#define QUENNET_AIGROUP_H

#include "AIArt.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The name and version together identify the suite; a pair the host lacks yields
   kHostSuiteMissingErr. */
#define kAIGroupSuite "AI Group Suite"
#define kAIGroupSuiteVersion 1003

typedef struct AIGroupSuite {
  /* Reads and writes one flag of a group, its clipped state. */
  ASErr (*GetGroupClipped)(AIArtHandle group, ASBoolean* clipped);
  ASErr (*SetGroupClipped)(AIArtHandle group, ASBoolean clipped);
} AIGroupSuite;

#ifdef __cplusplus
}
#endif

#endif
