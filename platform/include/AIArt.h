/* "AI Art Suite" v1013: the art tree of the current document. */
#ifndef QUENNET_AIART_H
#define QUENNET_AIART_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIArtSuite "AI Art Suite"
#define kAIArtSuiteVersion 1013

typedef struct _AIArt* AIArtHandle;
typedef struct _AILayer* AILayerHandle;

/* Art types (GetArtType, NewArt, matching specs). */
#define kAnyArt (-1)
#define kUnknownArt 0
#define kGroupArt 1
#define kPathArt 2
#define kCompoundPathArt 3
#define kTextFrameArt 12

/* Paint orders: where new art goes relative to prep (the reference art). */
#define kPlaceAbove 1          /* same parent, directly in front of prep */
#define kPlaceBelow 2          /* same parent, directly behind prep */
#define kPlaceInsideOnTop 3    /* prep is a group: front-most child */
#define kPlaceInsideOnBottom 4 /* prep is a group: back-most child */
#define kPlaceAboveAll 5       /* no prep: front-most in the current layer */
#define kPlaceBelowAll 6       /* no prep: back-most in the current layer */

/* User attributes */
#define kArtSelected 0x00000001
#define kArtLocked 0x00000002
#define kArtHidden 0x00000004
#define kArtFullySelected 0x00000008

typedef struct AIArtSuite {
  /* New art of type kGroupArt or kPathArt (empty, unselected) placed by paintOrder
   * relative to prep. kHostArtErr for another type or a prep that cannot take it;
   * kHostLockedErr when the target layer is locked or hidden. */
  ASErr (*NewArt)(ASInt16 type, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle* newArt);
  /* Removes art and everything inside it; the handle is dead afterwards. */
  ASErr (*DisposeArt)(AIArtHandle art);
  ASErr (*GetArtType)(AIArtHandle art, ASInt16* type);
  /* Visual bounds, y up (top > bottom). kHostArtErr for an empty group. */
  ASErr (*GetArtBounds)(AIArtHandle art, AIRealRect* bounds);
  /* Sets the attribute bits in whichAttr to the bits of attr. Clearing
   * kArtSelected also clears it on everything inside a group. */
  ASErr (*SetArtUserAttr)(AIArtHandle art, ASInt32 whichAttr, ASInt32 attr);
  ASErr (*GetArtUserAttr)(AIArtHandle art, ASInt32 whichAttr, ASInt32* attr);
  /* Front-most child of a group; null (and 0) when it has none. */
  ASErr (*GetArtFirstChild)(AIArtHandle art, AIArtHandle* child);
  /* The next child behind art in its parent; null at the back. */
  ASErr (*GetArtSibling)(AIArtHandle art, AIArtHandle* sibling);
  ASErr (*GetArtPriorSibling)(AIArtHandle art, AIArtHandle* sibling);
  /* The group or layer group holding art. */
  ASErr (*GetArtParent)(AIArtHandle art, AIArtHandle* parent);
  /* The root group of a layer (its children are the layer's art). */
  ASErr (*GetFirstArtOfLayer)(AILayerHandle layer, AIArtHandle* art);
  ASErr (*GetLayerOfArt)(AIArtHandle art, AILayerHandle* layer);
  /* False once the art has been disposed (or never existed). */
  ASBoolean (*ValidArt)(AIArtHandle art);
} AIArtSuite;

#ifdef __cplusplus
}
#endif

#endif
