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

/* The dialog manager's rectangles and points: y grows downwards. */
typedef struct ADMRect {
  ASInt16 top, left, bottom, right;
} ADMRect;
typedef struct ADMPoint {
  ASInt16 v, h;
} ADMPoint;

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

/* Notifier types */
#define kADMUserChangedNotifier "ADM User Changed Notifier"
#define kADMBoundsChangedNotifier "ADM Bounds Changed Notifier"

/* Units for number items */
#define kADMNoUnits 0

#ifdef __cplusplus
}
#endif

#endif
