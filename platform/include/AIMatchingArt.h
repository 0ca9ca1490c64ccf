/* "AI Matching Art Suite" v1005: lists of art of the current document. */
#ifndef QUENNET_AIMATCHINGART_H
#define QUENNET_AIMATCHINGART_H

#include "AIArt.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIMatchingArtSuite "AI Matching Art Suite"
#define kAIMatchingArtSuiteVersion 1005

typedef struct AIMatchingArtSpec {
  ASInt16 type;      /* art type, kAnyArt for every type */
  ASInt32 whichAttr; /* attribute bits to compare; 0 for no condition */
  ASInt32 attr;
} AIMatchingArtSpec;

/* Lists come back as AI MdMemory handles to an array of art handles, in
 * document order (layers top to bottom, each parent before its children,
 * children front to back); the caller disposes them with MdMemoryDisposeHandle.
 * No match is 0 with a count of 0 and a null list. */
typedef struct AIMatchingArtSuite {
  /* Every selected object, groups and the art inside them alike. */
  ASErr (*GetSelectedArt)(AIArtHandle*** matches, ASInt32* numMatches);
  ASErr (*GetMatchingArt)(const AIMatchingArtSpec* specs, ASInt16 numSpecs, AIArtHandle*** matches,
                          ASInt32* numMatches);
} AIMatchingArtSuite;

#ifdef __cplusplus
}
#endif

#endif
