// The values that make this module Quennet_ZIP_CS3: its identity and its
// front end (block, action keys, preferences, dialog items).
#include <cstddef>

#include "FrontEnd.h"
#include "PluginValues.h"
#include "ZipParms.h"

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

namespace {

#define KEY(a, b, c, d) static_cast<ActionParamKeyID>(AS_HOST_CODE(a, b, c, d))
#define ZIP_FIELD(type, name) \
  TParmRef { type, offsetof(TFilterParms, name) }

// Recorded, played and registered in this order; automatic generation plays
// the same list.
constexpr TActionKey kActionKeys[] = {
    {KEY('a', 'a', '0', '1'), ZIP_FIELD(kParmReal, BX), true},
    {KEY('a', 'a', '0', '2'), ZIP_FIELD(kParmReal, BY), true},
    {KEY('a', 'a', '0', '3'), ZIP_FIELD(kParmReal, Hosei), true},
    {KEY('a', 'a', '0', '4'), ZIP_FIELD(kParmReal, Point), true},
    {KEY('a', 'a', '0', '5'), ZIP_FIELD(kParmBool, bBeara), true},
    {KEY('a', 'a', '0', '6'), ZIP_FIELD(kParmReal, Beara), true},
    {KEY('a', 'a', '0', '7'), ZIP_FIELD(kParmBool, bTonbo), true},
    {KEY('a', 'a', '0', '8'), ZIP_FIELD(kParmBool, bInfo), true},
    {KEY('a', 'a', '0', '9'), ZIP_FIELD(kParmString, memo), false},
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
    sizeof(TFilterParms), offsetof(TFilterParms, memo),
    "Dorv_Barcode_ZIP",   kActionKeys,
    Count(kActionKeys),   kPrefKeys,
    Count(kPrefKeys),     kDialogItems,
    Count(kDialogItems),  TDialogRules{3, 0, 0, 0.0f, 14, 15, 16},
    SetDefaults,          DoJob,
};

}  // namespace

const TPluginValues gPluginValues = {
    "Quennet_ZIP_CS3", "ZIP",      "ZIP", "Quennet: Japan Post customer barcodes",
    kFilterSuiteTable, &kFrontEnd,
};
