/* "ADM Basic Suite" v2: resource strings, alerts, standard boxes. */
#ifndef QUENNET_ADMBASIC_H
#define QUENNET_ADMBASIC_H

#include "ADMTypes.h"
#include "SPMessages.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kADMBasicSuite "ADM Basic Suite"
#define kADMBasicSuiteVersion 2

typedef struct ADMBasicSuite {
  /* String `index` (1-based) of string list listID from the plug-in's own
   * resources, in the platform encoding, cut to bufferSize - 1 bytes plus a
   * zero. An index past the end of the list gives "" and 0.
   * kHostResourceErr when the plug-in has no such list. */
  ASErr (*GetIndexString)(SPPluginRef plugin, ASInt32 listID, ASInt32 index, char* buffer,
                          ASInt32 bufferSize);
  /* Shows text (platform encoding) in a modal alert with one OK button. */
  void (*MessageAlert)(const char* text);
  /* Same, styled as an error. */
  void (*ErrorAlert)(const char* text);
  /* The host's about box with a title and a text (platform encoding). */
  void (*AboutBox)(SPPluginRef plugin, const char* title, const char* text);
  /* The part of the screen palettes may take (below the menu bar). */
  void (*GetScreenArea)(ADMRect* area);
} ADMBasicSuite;

#ifdef __cplusplus
}
#endif

#endif
