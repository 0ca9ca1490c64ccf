/* "ADM Dialog Suite" v10: modal dialogs built from the plug-in's resources. */
#ifndef QUENNET_ADMDIALOG_H
#define QUENNET_ADMDIALOG_H

#include "ADMTypes.h"
#include "SPMessages.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kADMDialogSuite "ADM Dialog Suite"
#define kADMDialogSuiteVersion 10

typedef struct ADMDialogSuite {
  /* Builds dialog dialogID from the plug-in's resources, runs initProc, lets the
   * user act on it and returns the id of the item that closed it (1 for OK
   * through its default notification; kADMDialogCancel for Cancel/Escape).
   * Returns -1 when the dialog cannot be built or initProc fails. */
  ASInt32 (*Modal)(SPPluginRef plugin, const char* name, ASInt32 dialogID, ASInt32 style,
                   ADMDialogInitProc initProc, ADMUserData data, ASInt32 options);
  /* The item with that id; null when the dialog has none. */
  ADMItemRef (*GetItem)(ADMDialogRef dialog, ASInt32 itemID);
  ADMUserData (*GetUserData)(ADMDialogRef dialog);
  void (*SetUserData)(ADMDialogRef dialog, ADMUserData data);
  /* Closes a modal dialog; Modal then returns modalResult. */
  void (*EndModal)(ADMDialogRef dialog, ASInt32 modalResult, ASBoolean cancelling);
  SPPluginRef (*GetPluginRef)(ADMDialogRef dialog);

  /* Palettes: non-modal dialogs that stay until the host quits. */
  /* Builds dialog dialogID from the plug-in's resources and runs initProc
   * inside the call; null when it cannot be built. The palette is visible. */
  ADMDialogRef (*Create)(SPPluginRef plugin, const char* name, ASInt32 dialogID, ASInt32 style,
                         ADMDialogInitProc initProc, ADMUserData data, ASInt32 options);
  void (*Show)(ADMDialogRef dialog, ASBoolean show);
  ASBoolean (*IsVisible)(ADMDialogRef dialog);
  /* Called when the host destroys the palette (when it quits). */
  void (*SetDestroyProc)(ADMDialogRef dialog, ADMDialogDestroyProc proc);
  /* Called with "ADM Bounds Changed Notifier" whenever the bounds change. */
  void (*SetNotifyProc)(ADMDialogRef dialog, ADMDialogNotifyProc proc);
  void (*DefaultNotify)(ADMDialogRef dialog, ADMNotifierRef notifier);
  /* Bounds on the screen; the local rectangle is (0, 0, height, width). */
  void (*GetBoundsRect)(ADMDialogRef dialog, ADMRect* boundsRect);
  void (*SetBoundsRect)(ADMDialogRef dialog, const ADMRect* boundsRect);
  void (*GetLocalRect)(ADMDialogRef dialog, ADMRect* localRect);
  /* Limits of the sizes the user can give the palette. */
  void (*SetMinWidth)(ADMDialogRef dialog, ASInt32 width);
  void (*SetMinHeight)(ADMDialogRef dialog, ASInt32 height);
  void (*SetMaxWidth)(ADMDialogRef dialog, ASInt32 width);
  void (*SetMaxHeight)(ADMDialogRef dialog, ASInt32 height);
} ADMDialogSuite;

#ifdef __cplusplus
}
#endif

#endif
