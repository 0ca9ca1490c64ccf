// The front end the Code 39 and ITF filters share: one block layout, one key
// list, one dialog with the narrow and wide widths, their ratio and the check
// option; each deliverable gives its preference section and its job.
#pragma once

#include <cstddef>

#include "CheckParms.h"
#include "WideNarrowFrontEnd.h"

#define CHECK_FIELD(type, name) \
  TParmRef { type, offsetof(TFilterParms, name) }

static_assert(offsetof(TFilterParms, wn) == 0, "the shared rows address the block");

// Recorded, played and registered in this order; automatic generation plays
// the same list.
inline constexpr auto kCheckActionKeys =
    Joined(kWideNarrowActionKeys, std::array<TActionKey, 2>{{
                                      {ActionKey("aa13"), CHECK_FIELD(kParmBool, bCD), true},
                                      {ActionKey("aa14"), CHECK_FIELD(kParmString, memo), false},
                                  }});
inline constexpr auto kCheckPrefKeys =
    Joined(kWideNarrowPrefKeys, std::array<TPrefKey, 1>{{{"bCD", CHECK_FIELD(kParmBool, bCD)}}});
inline constexpr auto kCheckDialogItems =
    Joined(WideNarrowItems(kWideNarrowFirstLayout),
           std::array<TDialogItem, 1>{{{27, CHECK_FIELD(kParmBool, bCD)}}});

// Narrow 0.25 mm, wide 0.625 mm (ratio 2.5), no check character.
void CheckSetDefaults(void* block);

constexpr TFrontEnd CheckFrontEnd(const char* prefSection,
                                  ASErr (*doJob)(AIFilterMessage*, AIArtHandle**, ASInt32)) {
  return TFrontEnd{
      .blockSize = sizeof(TFilterParms),
      .memoOffset = offsetof(TFilterParms, memo),
      .prefSection = prefSection,
      .actionKeys = kCheckActionKeys.data(),
      .actionKeyCount = kCheckActionKeys.size(),
      .prefKeys = kCheckPrefKeys.data(),
      .prefKeyCount = kCheckPrefKeys.size(),
      .dialogItems = kCheckDialogItems.data(),
      .dialogItemCount = kCheckDialogItems.size(),
      .rules = WideNarrowRules(kWideNarrowFirstLayout),
      .SetDefaults = CheckSetDefaults,
      .DoJob = doJob,
  };
}
