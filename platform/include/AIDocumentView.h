/* "AI Document View Suite" v1009: the windows on the current document. */
#ifndef QUENNET_AIDOCUMENTVIEW_H
#define QUENNET_AIDOCUMENTVIEW_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIDocumentViewSuite "AI Document View Suite"
#define kAIDocumentViewSuiteVersion 1009

typedef struct _AIDocumentView* AIDocumentViewHandle;

typedef struct AIDocumentViewSuite {
  ASErr (*CountDocumentViews)(ASInt32* count);
  ASErr (*GetNthDocumentView)(ASInt32 n, AIDocumentViewHandle* view);
  /* The point of the artwork at the centre of the view. */
  ASErr (*GetDocumentViewCenter)(AIDocumentViewHandle view, AIRealPoint* center);
  ASErr (*SetDocumentViewCenter)(AIDocumentViewHandle view, const AIRealPoint* center);
} AIDocumentViewSuite;

#ifdef __cplusplus
}
#endif

#endif
