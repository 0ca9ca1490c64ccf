/* References to text-engine objects; the text-engine suites work on them.
 * Each reference is owned by whoever received it and is released through
 * its suite's Release function. */
#ifndef QUENNET_ATETYPES_H
#define QUENNET_ATETYPES_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _TextRange* TextRangeRef;
typedef struct _Font* FontRef;
typedef struct _CharFeatures* CharFeaturesRef;
typedef struct _ParaFeatures* ParaFeaturesRef;
typedef struct _ParaInspector* ParaInspectorRef;
typedef struct _ArrayParagraphJustification* ArrayParagraphJustificationRef;

#ifdef __cplusplus
}
#endif

#endif
