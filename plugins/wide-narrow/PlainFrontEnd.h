// The front end the NW-7, Industrial 2 of 5 and COOP 2 of 5 filters share:
// the narrow/wide dialog handling of Code 39 and ITF without the check
// option. Each deliverable gives its preference section, default widths,
// dialog layout and job.
#pragma once

#include <cstddef>

#include "FrontEnd.h"
#include "PlainParms.h"

inline constexpr int kPlainActionKeyCount = 13;
inline constexpr int kPlainPrefKeyCount = 12;
inline constexpr int kPlainDialogItemCount = 12;

extern const TActionKey kPlainActionKeys[kPlainActionKeyCount];
extern const TPrefKey kPlainPrefKeys[kPlainPrefKeyCount];

// The item numbers of the two dialog layouts: NW-7 has the Code 39 layout
// less its check box, the two-of-five filters leave gaps after the narrow
// and wide items.
struct TPlainLayout {
  ASInt32 bx, by, hosei, kakudai, takasa, hoso, futo, ratio, bearerCheck, bearerWidth, tonboCheck,
      ocrCheck, infoCheck;
};
inline constexpr TPlainLayout kPlainFirstLayout{7, 9, 11, 13, 15, 17, 19, 21, 22, 23, 24, 25, 26};
inline constexpr TPlainLayout kPlainSecondLayout{7, 9, 11, 13, 15, 17, 20, 23, 24, 25, 26, 27, 28};
extern const TDialogItem kPlainFirstItems[kPlainDialogItemCount];
extern const TDialogItem kPlainSecondItems[kPlainDialogItemCount];

// Narrow 0.25 mm and wide 0.625 mm (ratio 2.5); COOP 2 of 5 1.016 and 2.54 mm.
void PlainSetDefaults(void* block);
void CoopSetDefaults(void* block);

constexpr TFrontEnd PlainFrontEnd(const char* prefSection, const TPlainLayout& layout,
                                  const TDialogItem* items, void (*setDefaults)(void*),
                                  ASErr (*doJob)(AIFilterMessage*, AIArtHandle**, ASInt32)) {
  TDialogRules rules{3, 0, 0, 0, layout.bearerCheck, layout.bearerWidth, layout.tonboCheck};
  rules.hosoItem = layout.hoso;
  rules.futoItem = layout.futo;
  rules.ratioItem = layout.ratio;
  return TFrontEnd{
      sizeof(TFilterParms),  offsetof(TFilterParms, memo),
      prefSection,           kPlainActionKeys,
      kPlainActionKeyCount,  kPlainPrefKeys,
      kPlainPrefKeyCount,    items,
      kPlainDialogItemCount, rules,
      setDefaults,           doJob,
  };
}
