/* "AI Path Suite" v1007: the segments of path art. */
#ifndef QUENNET_AIPATH_H
#define QUENNET_AIPATH_H

#include "AIArt.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIPathSuite "AI Path Suite"
#define kAIPathSuiteVersion 1007

typedef struct AIPathSegment {
  AIRealPoint p;    /* anchor point */
  AIRealPoint in;   /* handle of the curve arriving at p */
  AIRealPoint out;  /* handle of the curve leaving p */
  ASBoolean corner; /* in and out are not kept in line */
} AIPathSegment;

typedef struct AIPathSuite {
  /* Writes count segments from segNumber on. Writing at segNumber == the
   * current count appends; beyond it is kHostBadParameterErr. */
  ASErr (*SetPathSegments)(AIArtHandle path, ASInt16 segNumber, ASInt16 count,
                           const AIPathSegment* segments);
  ASErr (*GetPathSegments)(AIArtHandle path, ASInt16 segNumber, ASInt16 count,
                           AIPathSegment* segments);
  ASErr (*GetPathSegmentCount)(AIArtHandle path, ASInt16* count);
  ASErr (*SetPathClosed)(AIArtHandle path, ASBoolean closed);
  ASErr (*GetPathClosed)(AIArtHandle path, ASBoolean* closed);
} AIPathSuite;

#ifdef __cplusplus
}
#endif

#endif
