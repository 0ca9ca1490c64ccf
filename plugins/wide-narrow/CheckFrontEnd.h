// The front end the Code 39 and ITF filters share: one block layout, one key
// list, one dialog with the narrow and wide widths, their ratio and the check
// option; each deliverable gives its preference section and its job.
#pragma once

#include <cstddef>

#include "CheckParms.h"
#include "FrontEnd.h"

#define CHECK_FIELD(type, name) \
  TParmRef { type, offsetof(TFilterParms, name) }

inline constexpr int kCheckActionKeyCount = 14;
inline constexpr int kCheckPrefKeyCount = 13;
inline constexpr int kCheckDialogItemCount = 13;

extern const TActionKey kCheckActionKeys[kCheckActionKeyCount];
extern const TPrefKey kCheckPrefKeys[kCheckPrefKeyCount];
extern const TDialogItem kCheckDialogItems[kCheckDialogItemCount];

// Narrow 0.25 mm, wide 0.625 mm (ratio 2.5), no check character.
void CheckSetDefaults(void* block);

constexpr TFrontEnd CheckFrontEnd(const char* prefSection,
                                  ASErr (*doJob)(AIFilterMessage*, AIArtHandle**, ASInt32)) {
  TDialogRules rules{3, 0, 0, 0, 22, 23, 24};
  rules.hosoItem = 17;
  rules.futoItem = 19;
  rules.ratioItem = 21;
  return TFrontEnd{
      sizeof(TFilterParms),  offsetof(TFilterParms, memo),
      prefSection,           kCheckActionKeys,
      kCheckActionKeyCount,  kCheckPrefKeys,
      kCheckPrefKeyCount,    kCheckDialogItems,
      kCheckDialogItemCount, rules,
      CheckSetDefaults,      doJob,
  };
}
