/* "ADM Item Suite" v7: the items of a dialog. */
#ifndef QUENNET_ADMITEM_H
#define QUENNET_ADMITEM_H

#include "ADMTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kADMItemSuite "ADM Item Suite"
#define kADMItemSuiteVersion 7

typedef struct ADMItemSuite {
  /* The proc replaces the item's default behaviour on user action; it runs
   * after the item's value has changed. Null restores the default. */
  void (*SetNotifyProc)(ADMItemRef item, ADMItemNotifyProc proc);
  /* The default behaviour: an OK/Cancel/plain button closes a modal dialog
   * with its id; check boxes and radio buttons have already changed. */
  void (*DefaultNotify)(ADMItemRef item, ADMNotifierRef notifier);
  /* Text in the platform encoding. */
  void (*SetText)(ADMItemRef item, const char* text);
  /* Copies at most maxLength - 1 bytes and a zero. */
  void (*GetText)(ADMItemRef item, char* text, ASInt32 maxLength);
  void (*SetUnits)(ADMItemRef item, ASInt32 units);
  void (*SetPrecision)(ADMItemRef item, ASInt32 numberOfDecimalPlaces);
  void (*SetFloatValue)(ADMItemRef item, float value);
  /* Typed text that is not a number reads as NaN. */
  float (*GetFloatValue)(ADMItemRef item);
  void (*SetBooleanValue)(ADMItemRef item, ASBoolean value);
  ASBoolean (*GetBooleanValue)(ADMItemRef item);
  void (*Enable)(ADMItemRef item, ASBoolean enable);
  ASBoolean (*IsEnabled)(ADMItemRef item);
  ASInt32 (*GetID)(ADMItemRef item);
  ADMDialogRef (*GetDialog)(ADMItemRef item);

  /* Layout of palette items, in the dialog's local coordinates. */
  void (*SetSize)(ADMItemRef item, ASInt32 width, ASInt32 height);
  void (*SetLocation)(ADMItemRef item, ASInt32 h, ASInt32 v);
  /* The list of a text or list item; null when it has none. */
  ADMListRef (*GetList)(ADMItemRef item);
  /* Redraws the item. */
  void (*Update)(ADMItemRef item);
} ADMItemSuite;

#ifdef __cplusplus
}
#endif

#endif
