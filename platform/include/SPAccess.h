/* "SP Access Suite" v3: a plug-in's hold on itself. */
#ifndef QUENNET_SPACCESS_H
#define QUENNET_SPACCESS_H

#include "ASTypes.h"
#include "SPMessages.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kSPAccessSuite "SP Access Suite"
#define kSPAccessSuiteVersion 3

typedef struct _SPAccess* SPAccessRef;

typedef struct SPAccessSuite {
  /* While the reference is held the host keeps the plug-in loaded and never
   * sends it "SP Access"/"Unload". */
  ASErr (*AcquirePlugin)(SPPluginRef plugin, SPAccessRef* access);
  ASErr (*ReleasePlugin)(SPAccessRef access);
} SPAccessSuite;

#ifdef __cplusplus
}
#endif

#endif
