/* Types shared by the dialog manager suites. */
#ifndef QUENNET_ADMTYPES_H
#define QUENNET_ADMTYPES_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _ADMDialog* ADMDialogRef;
typedef struct _ADMItem* ADMItemRef;
typedef struct _ADMNotifier* ADMNotifierRef;
typedef struct _ADMList* ADMListRef;
typedef void* ADMUserData;

typedef ASErr (*ADMDialogInitProc)(ADMDialogRef dialog);
typedef void (*ADMItemNotifyProc)(ADMItemRef item, ADMNotifierRef notifier);
typedef void (*ADMDialogNotifyProc)(ADMDialogRef dialog, ADMNotifierRef notifier);
typedef void (*ADMDialogDestroyProc)(ADMDialogRef dialog);

/* Modal results */
#define kADMDialogOK 1
#define kADMDialogCancel 2

/* Dialog styles */
#define kADMModalDialogStyle 0
#define kADMTabbedResizingFloatingDialogStyle 5

/* Units for number items */
#define kADMNoUnits 0

#ifdef __cplusplus
}
#endif

#endif
