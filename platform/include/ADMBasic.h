/* "ADM Basic Suite" v2: resource strings, alerts, standard boxes. */
#ifndef QUENNET_ADMBASIC_H
#define QUENNET_ADMBASIC_H

#include "ADMTypes.h"
#include "AIFilePath.h"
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
  /* The open-file dialog with a message (platform encoding). True when the
   * user chose a file: its file spec is in *result; false on Cancel,
   * leaving *result untouched. The file types, starting folder and name may
   * be null. */
  ASBoolean (*StandardGetFileDialog)(const char* message, const void* fileTypes,
                                     const SPPlatformFileSpecification* startingFolder,
                                     const char* startingName, SPPlatformFileSpecification* result);
  /* The save-file dialog, as the open-file one; the chosen file need not
   * exist. There is no question about replacing an existing file. */
  ASBoolean (*StandardPutFileDialog)(const char* message,
                                     const SPPlatformFileSpecification* startingFolder,
                                     const char* startingName, SPPlatformFileSpecification* result);
  /* The part of the screen palettes may take (below the menu bar). */
  void (*GetScreenArea)(ADMRect* area);
} ADMBasicSuite;

#ifdef __cplusplus
}
#endif

#endif
