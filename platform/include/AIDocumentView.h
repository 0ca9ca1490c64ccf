/* "AI Document View Suite" v1009. Published so plug-ins can acquire it; its functions
 * are added at the end of the table as the plug-ins come to call them. */
#ifndef QUENNET_AIDOCUMENTVIEW_H
#define QUENNET_AIDOCUMENTVIEW_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIDocumentViewSuite "AI Document View Suite"
#define kAIDocumentViewSuiteVersion 1009

typedef struct AIDocumentViewSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
} AIDocumentViewSuite;

#ifdef __cplusplus
}
#endif

#endif
