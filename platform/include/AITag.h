/* "AI Tag Suite" v1002: named string values on art. */
#ifndef QUENNET_AITAG_H
#define QUENNET_AITAG_H

#include "AIArt.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAITagSuite "AI Tag Suite"
#define kAITagSuiteVersion 1002

#define kTagString "string"
#define kMaxTagValueLength 256 /* GetTag writes at most 255 bytes and a zero */

typedef struct AITagSuite {
  /* Creates or replaces (keeping its place in the order) the tag. Only type
   * "string" exists; value is kept byte for byte. */
  ASErr (*SetTag)(AIArtHandle art, const char* name, const char* type, const char* value);
  /* Copies the value into value (kMaxTagValueLength bytes). kHostNoSuchTagErr
   * when the art has no such tag; an empty value is 0 with "". */
  ASErr (*GetTag)(AIArtHandle art, const char* name, const char* type, char* value);
  /* kHostNoSuchTagErr when absent. */
  ASErr (*RemoveTag)(AIArtHandle art, const char* name);
  ASErr (*CountTags)(AIArtHandle art, ASInt32* count);
  /* Tags in the order they were first set; *name lives as long as the tag. */
  ASErr (*GetNthTag)(AIArtHandle art, ASInt32 index, const char** name);
} AITagSuite;

#ifdef __cplusplus
}
#endif

#endif
