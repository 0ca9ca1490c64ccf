/* "ADM List Suite" v1: the entries of an item's list. */
#ifndef QUENNET_ADMLIST_H
#define QUENNET_ADMLIST_H

#include "ADMTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kADMListSuite "ADM List Suite"
#define kADMListSuiteVersion 1

typedef struct ADMListSuite {
  void (*SetEntryWidth)(ADMListRef list, ASInt32 width);
  /* Where an entry's text goes, in the entry's local coordinates. */
  void (*GetEntryTextRect)(ADMListRef list, ADMRect* rect);
  void (*SetEntryTextRect)(ADMListRef list, const ADMRect* rect);
} ADMListSuite;

#ifdef __cplusplus
}
#endif

#endif
