// The front end shared by the JAN family (JAN, JAN-OCR, JAN-S, JAN-S-OCR,
// UPC-A, UPC-E): one block layout, one key list, one dialog; each deliverable
// gives its preference section, nominal bar height and job.
#pragma once

#include <cstddef>

#include "FrontEnd.h"
#include "JanParms.h"

inline constexpr int kJanActionKeyCount = 11;
inline constexpr int kJanPrefKeyCount = 10;
inline constexpr int kJanDialogItemCount = 10;

extern const TActionKey kJanActionKeys[kJanActionKeyCount];
extern const TPrefKey kJanPrefKeys[kJanPrefKeyCount];
extern const TDialogItem kJanDialogItems[kJanDialogItemCount];

// Defaults of a new or reset block: offsets 0, no reduction, 100 %, the
// nominal bar height, no bearer; crop marks, digits and information line on.
void JanSetDefaults(void* block, float nominalHeight);

// Reset 3, magnification 13 rescaling the bar height 15 from nominalHeight,
// bearer 16 with its width 17, crop marks 18: the JAN family's dialog and
// the ISBN filter's.
constexpr TDialogRules JanDialogRules(float nominalHeight) {
  return {.resetItem = 3,
          .kakudaiItem = 13,
          .takasaItem = 15,
          .nominalHeight = nominalHeight,
          .bearerCheckItem = 16,
          .bearerWidthItem = 17,
          .tonboCheckItem = 18};
}

// The narrowest bar at the block's magnification, micrometres.
double JanNarrowestBar(const void* block);

constexpr TFrontEnd JanFrontEnd(const char* prefSection, float nominalHeight,
                                void (*setDefaults)(void*),
                                ASErr (*doJob)(AIFilterMessage*, AIArtHandle**, ASInt32)) {
  return TFrontEnd{
      .blockSize = sizeof(TFilterParms),
      .memoOffset = offsetof(TFilterParms, memo),
      .prefSection = prefSection,
      .actionKeys = kJanActionKeys,
      .actionKeyCount = kJanActionKeyCount,
      .prefKeys = kJanPrefKeys,
      .prefKeyCount = kJanPrefKeyCount,
      .dialogItems = kJanDialogItems,
      .dialogItemCount = kJanDialogItemCount,
      .rules = JanDialogRules(nominalHeight),
      .SetDefaults = setDefaults,
      .DoJob = doJob,
      .reduction = Field(&TFilterParms::Hosei),
      .NarrowestBar = JanNarrowestBar,
  };
}
