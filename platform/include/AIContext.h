/* "AI Context Suite" v1004: the application context of calls that do not come
 * inside a plug-in message (dialog manager callbacks). */
#ifndef QUENNET_AICONTEXT_H
#define QUENNET_AICONTEXT_H

#include "ASTypes.h"
#include "SPMessages.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIContextSuite "AI Context Suite"
#define kAIContextSuiteVersion 1004

typedef struct _AIAppContext* AIAppContextHandle;

typedef struct AIContextSuite {
  /* Enters the context of the plug-in; every push is matched by a pop of the
   * context it gave, innermost first (kHostBadParameterErr otherwise). */
  ASErr (*PushAppContext)(SPPluginRef plugin, AIAppContextHandle* appContext);
  ASErr (*PopAppContext)(AIAppContextHandle appContext);
} AIContextSuite;

#ifdef __cplusplus
}
#endif

#endif
