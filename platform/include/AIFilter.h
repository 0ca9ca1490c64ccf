/* "AI Filter Suite" v1002: entries of the host's Filter menu. */
#ifndef QUENNET_AIFILTER_H
#define QUENNET_AIFILTER_H

#include "ASTypes.h"
#include "SPMessages.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIFilterSuite "AI Filter Suite"
#define kAIFilterSuiteVersion 1002

typedef struct PlatformAddFilterData {
  unsigned char* category; /* length-prefixed, platform encoding: the submenu */
  unsigned char* title;    /* length-prefixed, platform encoding: the item */
} PlatformAddFilterData;

typedef struct AIFilterSuite {
  /* Adds a filter owned by self under name (several filters may share a
   * name). The host sends "AI Filter" messages for it to self, and keeps the
   * parameter block the plug-in leaves in those messages, per filter. */
  ASErr (*AddFilter)(SPPluginRef self, const char* name, PlatformAddFilterData* data,
                     ASInt32 options, AIFilterHandle* filter);
  ASErr (*GetFilterMenuItem)(AIFilterHandle filter, AIMenuItemHandle* menuItem);
  ASErr (*GetFilterName)(AIFilterHandle filter, const char** name);
  ASErr (*GetFilterParameters)(AIFilterHandle filter, AIMdMemoryHandle* parameters);
  ASErr (*SetFilterParameters)(AIFilterHandle filter, AIMdMemoryHandle parameters);
} AIFilterSuite;

#ifdef __cplusplus
}
#endif

#endif
