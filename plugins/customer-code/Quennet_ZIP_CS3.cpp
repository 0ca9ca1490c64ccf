// The values that make this module Quennet_ZIP_CS3: its identity and its
// front end (block, action keys, preferences, dialog items).
#include <cstddef>

#include "FrontEnd.h"
#include "PluginValues.h"
#include "ZipParms.h"

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

namespace {

// Recorded, played and registered in this order; automatic generation plays
// the same list.
constexpr TActionKey kActionKeys[] = {
    {.key = ActionKey("aa01"), .field = Field(&TFilterParms::BX), .shown = true},
    {.key = ActionKey("aa02"), .field = Field(&TFilterParms::BY), .shown = true},
    {.key = ActionKey("aa03"), .field = Field(&TFilterParms::Hosei), .shown = true},
    {.key = ActionKey("aa04"), .field = Field(&TFilterParms::Point), .shown = true},
    {.key = ActionKey("aa05"), .field = Field(&TFilterParms::bBeara), .shown = true},
    {.key = ActionKey("aa06"), .field = Field(&TFilterParms::Beara), .shown = true},
    {.key = ActionKey("aa07"), .field = Field(&TFilterParms::bTonbo), .shown = true},
    {.key = ActionKey("aa08"), .field = Field(&TFilterParms::bInfo), .shown = true},
    {.key = ActionKey("aa09"), .field = Field<kParmString>(&TFilterParms::memo), .shown = false},
};

constexpr TPrefKey kPrefKeys[] = {
    {"iRealBX", Field(&TFilterParms::BX)},       {"iRealBY", Field(&TFilterParms::BY)},
    {"iRealHosei", Field(&TFilterParms::Hosei)}, {"iRealPoint", Field(&TFilterParms::Point)},
    {"iRealBeara", Field(&TFilterParms::Beara)}, {"bBeara", Field(&TFilterParms::bBeara)},
    {"bTonbo", Field(&TFilterParms::bTonbo)},    {"bInfo", Field(&TFilterParms::bInfo)},
};

constexpr TDialogItem kDialogItems[] = {
    {7, Field(&TFilterParms::BX)},      {9, Field(&TFilterParms::BY)},
    {11, Field(&TFilterParms::Hosei)},  {13, Field(&TFilterParms::Point)},
    {15, Field(&TFilterParms::Beara)},  {14, Field(&TFilterParms::bBeara)},
    {16, Field(&TFilterParms::bTonbo)}, {17, Field(&TFilterParms::bInfo)},
};

// The nominal size, crop marks and information line; no offsets, no
// reduction, no bearer frame.
void SetDefaults(void* block) {
  auto* p = static_cast<TFilterParms*>(block);
  p->BX = 0;
  p->BY = 0;
  p->Hosei = 0;
  p->Point = 10;
  p->Beara = 0;
  p->bBeara = 0;
  p->bTonbo = 1;
  p->bInfo = 1;
}

template <typename T, size_t N>
constexpr int Count(const T (&)[N]) {
  return static_cast<int>(N);
}

// Every bar is one pitch wide, 0.6 mm at the nominal 10-point size: in
// micrometres at the block's size.
double NarrowestBar(const void* block) {
  return 600.0 * static_cast<const TFilterParms*>(block)->Point / 10.0;
}

// The size item has no bar height to follow it.
constexpr TFrontEnd kFrontEnd = {
    .blockSize = sizeof(TFilterParms),
    .memoOffset = offsetof(TFilterParms, memo),
    .prefSection = "Dorv_Barcode_ZIP",
    .actionKeys = kActionKeys,
    .actionKeyCount = Count(kActionKeys),
    .prefKeys = kPrefKeys,
    .prefKeyCount = Count(kPrefKeys),
    .dialogItems = kDialogItems,
    .dialogItemCount = Count(kDialogItems),
    .rules = {.resetItem = 3, .bearerCheckItem = 14, .bearerWidthItem = 15, .tonboCheckItem = 16},
    .SetDefaults = SetDefaults,
    .DoJob = DoJob,
    .reduction = Field(&TFilterParms::Hosei),
    .NarrowestBar = NarrowestBar,
};

}  // namespace

const TPluginValues gPluginValues = {
    "Quennet_ZIP_CS3", "ZIP",      "ZIP", "Quennet: Japan Post customer barcodes",
    kFilterSuiteTable, &kFrontEnd,
};
