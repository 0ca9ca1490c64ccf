/* "AI Document Suite" v1010. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AIDOCUMENT_H
#define QUENNET_AIDOCUMENT_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIDocumentSuite "AI Document Suite"
#define kAIDocumentSuiteVersion 1010

typedef struct AIDocumentSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIDocumentSuite;

#ifdef __cplusplus
}
#endif

#endif
