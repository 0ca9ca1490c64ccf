/* "AI Path Style Suite" v1009: fill and stroke of path art. */
#ifndef QUENNET_AIPATHSTYLE_H
#define QUENNET_AIPATHSTYLE_H

#include "AIArt.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIPathStyleSuite "AI Path Style Suite"
#define kAIPathStyleSuiteVersion 1009

typedef enum AIColorTag { kGrayColor = 0, kFourColor = 1, kNoneColor = 2 } AIColorTag;

/* Gray is an amount of ink: 0.0 paper white, 1.0 solid black. */
typedef struct AIGrayColorStyle {
  AIReal gray;
} AIGrayColorStyle;

typedef struct AIFourColorStyle {
  AIReal cyan, magenta, yellow, black;
} AIFourColorStyle;

typedef struct AIColor {
  AIColorTag kind;
  union {
    AIGrayColorStyle g;
    AIFourColorStyle f;
  } c;
} AIColor;

typedef struct AIFillStyle {
  AIColor color;
  ASBoolean overprint;
} AIFillStyle;

typedef struct AIStrokeStyle {
  AIColor color;
  ASBoolean overprint;
  AIReal width; /* points */
} AIStrokeStyle;

typedef struct AIPathStyle {
  ASBoolean fillPaint;
  AIFillStyle fill;
  ASBoolean strokePaint;
  AIStrokeStyle stroke;
  ASBoolean evenodd;
} AIPathStyle;

typedef struct AIPathStyleSuite {
  /* A new path has no fill and a 1 pt black stroke. */
  ASErr (*GetPathStyle)(AIArtHandle path, AIPathStyle* style);
  ASErr (*SetPathStyle)(AIArtHandle path, const AIPathStyle* style);
} AIPathStyleSuite;

#ifdef __cplusplus
}
#endif

#endif
