/* "AI Text Frame Suite" v1001: text frame art. */
#ifndef QUENNET_AITEXTFRAME_H
#define QUENNET_AITEXTFRAME_H

#include "AIArt.h"
#include "ATETypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAITextFrameSuite "AI Text Frame Suite"
#define kAITextFrameSuiteVersion 1001

typedef enum AITextFrameType {
  kPointTextType = 0,
  kInPathTextType = 1, /* area text */
  kOnPathTextType = 2,
} AITextFrameType;

typedef enum AITextOrientation {
  kHorizontalTextOrientation = 0,
  kVerticalTextOrientation = 1
} AITextOrientation;

typedef struct AITextFrameSuite {
  /* A new, empty, unselected point text placed by paintOrder relative to prep. */
  ASErr (*NewPointText)(ASInt16 paintOrder, AIArtHandle prep, AITextOrientation orientation,
                        AIRealPoint anchor, AIArtHandle* newTextFrame);
  /* Area text inside, or text along, the given path (which the frame takes over). */
  ASErr (*NewInPathText)(ASInt16 paintOrder, AIArtHandle prep, AITextOrientation orientation,
                         AIArtHandle path, AIArtHandle* newTextFrame);
  ASErr (*NewOnPathText)(ASInt16 paintOrder, AIArtHandle prep, AITextOrientation orientation,
                         AIArtHandle path, AIArtHandle* newTextFrame);
  ASErr (*GetType)(AIArtHandle textFrame, AITextFrameType* type);
  /* The anchor of a point text; kHostArtErr for other kinds. */
  ASErr (*GetPointTextAnchor)(AIArtHandle textFrame, AIRealPoint* anchor);
  /* The path of an area text or a text on a path (a point text has none:
   * kHostArtErr). The path belongs to the frame. */
  ASErr (*GetPathObject)(AIArtHandle textFrame, AIArtHandle* pathObject);
  /* A new reference to a range over the frame's whole text; release it with
   * the ATE TextRange suite. */
  ASErr (*GetATETextRange)(AIArtHandle textFrame, TextRangeRef* textRange);
} AITextFrameSuite;

#ifdef __cplusplus
}
#endif

#endif
