/* "AI Font Suite" v1003: fonts by name. */
#ifndef QUENNET_AIFONT_H
#define QUENNET_AIFONT_H

#include "ASTypes.h"
#include "ATETypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIFontSuite "AI Font Suite"
#define kAIFontSuiteVersion 1003

typedef struct _AIFontKey* AIFontKey;

#define kAIAnyFontTechnology 101
#define kRomanScript 0

typedef struct AIFontSuite {
  /* The font of that PostScript name. kHostNoSuchFontErr when it is not
   * installed, whatever substitute says: a barcode must not silently appear in
   * another font. */
  ASErr (*FindFont)(const char* postScriptName, ASInt32 technology, ASInt32 script,
                    ASBoolean substitute, AIFontKey* font);
  /* The text-engine font for a font key; release it with the ATE Font suite. */
  ASErr (*FontFromFontKey)(AIFontKey font, FontRef* ateFont);
} AIFontSuite;

#ifdef __cplusplus
}
#endif

#endif
