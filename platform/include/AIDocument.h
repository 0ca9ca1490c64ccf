/* "AI Document Suite" v1010: the current document. */
#ifndef QUENNET_AIDOCUMENT_H
#define QUENNET_AIDOCUMENT_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIDocumentSuite "AI Document Suite"
#define kAIDocumentSuiteVersion 1010

/* File formats WriteDocument knows. */
#define kAINativeFileFormat "Adobe Illustrator Any Format Writer"
#define kAIEPSFileFormat "Adobe Illustrator EPSF"
#define kAIPDFFileFormat "PDF File Format"

typedef struct AIDocumentSuite {
  /* The ruler origin is written with the document; it does not move art and
   * does not change the coordinates other calls give or take. */
  ASErr (*SetDocumentRulerOrigin)(const AIRealPoint* origin);
  ASErr (*GetDocumentRulerOrigin)(AIRealPoint* origin);
  ASErr (*RedrawDocument)(void);
  /* Writes the current document to the file at path (UTF-16 units of a POSIX
   * path) in the named format. An existing file is replaced only once the new
   * one is complete. kHostBadParameterErr for an unknown format,
   * kHostIOErr when the file cannot be written. */
  ASErr (*WriteDocument)(const ASUnicode* path, ASInt32 pathLength, const char* fileFormatName,
                         ASBoolean askForParms);
} AIDocumentSuite;

#ifdef __cplusplus
}
#endif

#endif
