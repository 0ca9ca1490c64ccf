// The values that make this module Quennet_ZIP_CS3: its identity and its
// front end (block, action keys, preferences, dialog items).
#include <cstddef>

#include "FrontEnd.h"
#include "PluginValues.h"
#include "ZipParms.h"

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

namespace {

#define ZIP_FIELD(type, name) \
  TParmRef { type, offsetof(TFilterParms, name) }

// Recorded, played and registered in this order; automatic generation plays
// the same list.
constexpr TActionKey kActionKeys[] = {
    {ActionKey("aa01"), ZIP_FIELD(kParmReal, BX), true},
    {ActionKey("aa02"), ZIP_FIELD(kParmReal, BY), true},
    {ActionKey("aa03"), ZIP_FIELD(kParmReal, Hosei), true},
    {ActionKey("aa04"), ZIP_FIELD(kParmReal, Point), true},
    {ActionKey("aa05"), ZIP_FIELD(kParmBool, bBeara), true},
    {ActionKey("aa06"), ZIP_FIELD(kParmReal, Beara), true},
    {ActionKey("aa07"), ZIP_FIELD(kParmBool, bTonbo), true},
    {ActionKey("aa08"), ZIP_FIELD(kParmBool, bInfo), true},
    {ActionKey("aa09"), ZIP_FIELD(kParmString, memo), false},
};

constexpr TPrefKey kPrefKeys[] = {
    {"iRealBX", ZIP_FIELD(kParmReal, BX)},       {"iRealBY", ZIP_FIELD(kParmReal, BY)},
    {"iRealHosei", ZIP_FIELD(kParmReal, Hosei)}, {"iRealPoint", ZIP_FIELD(kParmReal, Point)},
    {"iRealBeara", ZIP_FIELD(kParmReal, Beara)}, {"bBeara", ZIP_FIELD(kParmBool, bBeara)},
    {"bTonbo", ZIP_FIELD(kParmBool, bTonbo)},    {"bInfo", ZIP_FIELD(kParmBool, bInfo)},
};

constexpr TDialogItem kDialogItems[] = {
    {7, ZIP_FIELD(kParmReal, BX)},      {9, ZIP_FIELD(kParmReal, BY)},
    {11, ZIP_FIELD(kParmReal, Hosei)},  {13, ZIP_FIELD(kParmReal, Point)},
    {15, ZIP_FIELD(kParmReal, Beara)},  {14, ZIP_FIELD(kParmBool, bBeara)},
    {16, ZIP_FIELD(kParmBool, bTonbo)}, {17, ZIP_FIELD(kParmBool, bInfo)},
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
};

}  // namespace

const TPluginValues gPluginValues = {
    "Quennet_ZIP_CS3", "ZIP",      "ZIP", "Quennet: Japan Post customer barcodes",
    kFilterSuiteTable, &kFrontEnd,
};
