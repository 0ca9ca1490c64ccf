/* "AI Runtime Suite" v1009: facts about the running host. */
#ifndef QUENNET_AIRUNTIME_H
#define QUENNET_AIRUNTIME_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIRuntimeSuite "AI Runtime Suite"
#define kAIRuntimeSuiteVersion 1009

typedef struct AIRuntimeSuite {
  /* The host's major version number (14 for the host these plug-ins target). */
  ASErr (*GetAppMajorVersion)(ASInt32* major);
  /* The host's name in the platform encoding; the string lives as long as the host. */
  ASErr (*GetAppName)(const char** name);
} AIRuntimeSuite;

#ifdef __cplusplus
}
#endif

#endif
