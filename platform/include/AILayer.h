/* "AI Layer Suite" v1011: the layers of the current document. */
#ifndef QUENNET_AILAYER_H
#define QUENNET_AILAYER_H

#include "AIArt.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAILayerSuite "AI Layer Suite"
#define kAILayerSuiteVersion 1011

typedef struct AILayerSuite {
  ASErr (*CountLayers)(ASInt32* count);
  /* Layers from the top one down. */
  ASErr (*GetNthLayer)(ASInt32 n, AILayerHandle* layer);
  /* The layer new art goes into. */
  ASErr (*GetCurrentLayer)(AILayerHandle* layer);
  ASErr (*SetCurrentLayer)(AILayerHandle layer);
  /* Editable = unlocked and visible. */
  ASErr (*GetLayerEditable)(AILayerHandle layer, ASBoolean* editable);
  ASErr (*SetLayerEditable)(AILayerHandle layer, ASBoolean editable);
  ASErr (*GetLayerVisible)(AILayerHandle layer, ASBoolean* visible);
  ASErr (*SetLayerVisible)(AILayerHandle layer, ASBoolean visible);
  /* Title in the platform encoding into a buffer of size bytes. */
  ASErr (*GetLayerTitle)(AILayerHandle layer, char* title, ASInt32 size);
} AILayerSuite;

#ifdef __cplusplus
}
#endif

#endif
