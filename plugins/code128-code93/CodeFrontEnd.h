// The front end shared by the Code 128 and Code 93 filters: one block layout,
// one key list, one dialog; each deliverable gives its preference section and
// job.
#pragma once

#include <cstddef>

#include "CodeParms.h"
#include "FrontEnd.h"

inline constexpr int kCodeActionKeyCount = 13;
inline constexpr int kCodePrefKeyCount = 12;
inline constexpr int kCodeDialogItemCount = 12;

extern const TActionKey kCodeActionKeys[kCodeActionKeyCount];
extern const TPrefKey kCodePrefKeys[kCodePrefKeyCount];
extern const TDialogItem kCodeDialogItems[kCodeDialogItemCount];

// Defaults of a new or reset block: offsets 0, no reduction, 100 %, the bar
// height sized by the job, no bearer, 0.25 mm modules; crop marks,
// human-readable line and information line on, text input.
void CodeSetDefaults(void* block);
// The narrowest bar, one module at the magnification, micrometres.
double CodeNarrowestBar(const void* block);

constexpr TFrontEnd CodeFrontEnd(const char* prefSection,
                                 ASErr (*doJob)(AIFilterMessage*, AIArtHandle**, ASInt32)) {
  // Dialog: reset 3; no magnification rule (a bar height of 0 is sized by the
  // job); bearer 19 with its width 20, crop marks 21; the human-readable line
  // 22 and code-value input 24 exclude each other (values have no line).
  return TFrontEnd{
      .blockSize = sizeof(TFilterParms),
      .memoOffset = offsetof(TFilterParms, memo),
      .prefSection = prefSection,
      .actionKeys = kCodeActionKeys,
      .actionKeyCount = kCodeActionKeyCount,
      .prefKeys = kCodePrefKeys,
      .prefKeyCount = kCodePrefKeyCount,
      .dialogItems = kCodeDialogItems,
      .dialogItemCount = kCodeDialogItemCount,
      .rules = {.resetItem = 3,
                .bearerCheckItem = 19,
                .bearerWidthItem = 20,
                .tonboCheckItem = 21,
                .exclusiveCheckItems = {22, 24}},
      .SetDefaults = CodeSetDefaults,
      .DoJob = doJob,
      .reduction = Field(&TFilterParms::Hosei),
      .NarrowestBar = CodeNarrowestBar,
  };
}
