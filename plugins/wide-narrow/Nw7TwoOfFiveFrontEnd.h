// The front end the NW-7, Industrial 2 of 5 and COOP 2 of 5 filters share:
// the narrow/wide dialog handling of Code 39 and ITF without the check
// option. Each deliverable gives its preference section, default widths,
// dialog layout and job.
#pragma once

#include <cstddef>

#include "Nw7TwoOfFiveParms.h"
#include "WideNarrowFrontEnd.h"

static_assert(offsetof(TFilterParms, wn) == 0, "the shared rows address the block");

// The Code 39 and ITF key list less its check key: automatic generation plays
// these filters under exactly these keys, in this order.
inline constexpr auto kNw7TwoOfFiveActionKeys =
    Joined(kWideNarrowActionKeys, std::array<TActionKey, 1>{{
                                      {.key = ActionKey("aa13"),
                                       .field = Field<kParmString>(&TFilterParms::memo),
                                       .shown = false},
                                  }});

// Narrow 0.25 mm and wide 0.625 mm (ratio 2.5); COOP 2 of 5 1.016 and 2.54 mm.
void Nw7TwoOfFiveSetDefaults(void* block);
void CoopSetDefaults(void* block);

// `items` are the layout's: kWideNarrowFirstItems or kWideNarrowSecondItems.
constexpr TFrontEnd Nw7TwoOfFiveFrontEnd(const char* prefSection, const TWideNarrowLayout& layout,
                                         const TDialogItem* items, void (*setDefaults)(void*),
                                         ASErr (*doJob)(AIFilterMessage*, AIArtHandle**, ASInt32)) {
  return TFrontEnd{
      .blockSize = sizeof(TFilterParms),
      .memoOffset = offsetof(TFilterParms, memo),
      .prefSection = prefSection,
      .actionKeys = kNw7TwoOfFiveActionKeys.data(),
      .actionKeyCount = kNw7TwoOfFiveActionKeys.size(),
      .prefKeys = kWideNarrowPrefKeys.data(),
      .prefKeyCount = kWideNarrowPrefKeys.size(),
      .dialogItems = items,
      .dialogItemCount = kWideNarrowRowCount,
      .rules = WideNarrowRules(layout),
      .SetDefaults = setDefaults,
      .DoJob = doJob,
      .reduction = Field(&TWideNarrowParms::Hosei),
      .NarrowestBar = WideNarrowNarrowestBar,
  };
}
