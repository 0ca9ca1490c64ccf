// The front end the Code 39 and ITF filters share: one block layout, one key
// list, one dialog with the narrow and wide widths, their ratio and the check
// option; each deliverable gives its preference section and its job.
#pragma once

#include <cstddef>

#include "Code39ItfParms.h"
#include "WideNarrowFrontEnd.h"

static_assert(offsetof(TFilterParms, wn) == 0, "the shared rows address the block");

// Recorded, played and registered in this order; automatic generation plays
// the same list.
inline constexpr auto kCode39ItfActionKeys =
    Joined(kWideNarrowActionKeys,
           std::array<TActionKey, 2>{{
               {.key = ActionKey("aa13"), .field = Field(&TFilterParms::bCD), .shown = true},
               {.key = ActionKey("aa14"),
                .field = Field<kParmString>(&TFilterParms::memo),
                .shown = false},
           }});
inline constexpr auto kCode39ItfPrefKeys =
    Joined(kWideNarrowPrefKeys, std::array<TPrefKey, 1>{{{"bCD", Field(&TFilterParms::bCD)}}});
inline constexpr auto kCode39ItfDialogItems =
    Joined(WideNarrowItems(kWideNarrowFirstLayout),
           std::array<TDialogItem, 1>{{{27, Field(&TFilterParms::bCD)}}});

// Narrow 0.25 mm, wide 0.625 mm (ratio 2.5), no check character.
void Code39ItfSetDefaults(void* block);

constexpr TFrontEnd Code39ItfFrontEnd(const char* prefSection,
                                      ASErr (*doJob)(AIFilterMessage*, AIArtHandle**, ASInt32)) {
  return TFrontEnd{
      .blockSize = sizeof(TFilterParms),
      .memoOffset = offsetof(TFilterParms, memo),
      .prefSection = prefSection,
      .actionKeys = kCode39ItfActionKeys.data(),
      .actionKeyCount = kCode39ItfActionKeys.size(),
      .prefKeys = kCode39ItfPrefKeys.data(),
      .prefKeyCount = kCode39ItfPrefKeys.size(),
      .dialogItems = kCode39ItfDialogItems.data(),
      .dialogItemCount = kCode39ItfDialogItems.size(),
      .rules = WideNarrowRules(kWideNarrowFirstLayout),
      .SetDefaults = Code39ItfSetDefaults,
      .DoJob = doJob,
      .reduction = Field(&TWideNarrowParms::Hosei),
      .NarrowestBar = WideNarrowNarrowestBar,
  };
}
