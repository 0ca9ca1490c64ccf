// The values that make this module Quennet_DUC_CS3: its block, keys,
// preferences and dialog.
#include <cstddef>

#include "DucParms.h"
#include "FrontEnd.h"
#include "PluginValues.h"

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

namespace {

#define KEY(a, b, c, d) static_cast<ActionParamKeyID>(AS_HOST_CODE(a, b, c, d))
#define DUC_FIELD(type, name) \
  TParmRef { type, offsetof(TFilterParms, name) }

// The nominal bar height and bearer width at 100 %, millimetres.
constexpr float kDucHeight = 31.8f;
constexpr float kDucBearer = 4.8f;

// Automatic generation plays the DUC event under exactly these keys.
const TActionKey kDucActionKeys[] = {
    {KEY('a', 'a', '0', '1'), DUC_FIELD(kParmReal, BX), true},
    {KEY('a', 'a', '0', '2'), DUC_FIELD(kParmReal, BY), true},
    {KEY('a', 'a', '0', '3'), DUC_FIELD(kParmReal, Hosei), true},
    {KEY('a', 'a', '0', '4'), DUC_FIELD(kParmReal, Kakudai), true},
    {KEY('a', 'a', '0', '5'), DUC_FIELD(kParmReal, Takasa), true},
    {KEY('a', 'a', '0', '6'), DUC_FIELD(kParmReal, Beara), true},
    {KEY('a', 'a', '0', '7'), DUC_FIELD(kParmBool, bOcr), true},
    {KEY('a', 'a', '0', '8'), DUC_FIELD(kParmBool, bInfo), true},
    {KEY('a', 'a', '0', '9'), DUC_FIELD(kParmString, memo), false},
};

const TPrefKey kDucPrefKeys[] = {
    {"iRealBX", DUC_FIELD(kParmReal, BX)},         {"iRealBY", DUC_FIELD(kParmReal, BY)},
    {"iRealHosei", DUC_FIELD(kParmReal, Hosei)},   {"iRealKakudai", DUC_FIELD(kParmReal, Kakudai)},
    {"iRealTakasa", DUC_FIELD(kParmReal, Takasa)}, {"iRealBeara", DUC_FIELD(kParmReal, Beara)},
    {"bOcr", DUC_FIELD(kParmBool, bOcr)},          {"bInfo", DUC_FIELD(kParmBool, bInfo)},
};

const TDialogItem kDucDialogItems[] = {
    {7, DUC_FIELD(kParmReal, BX)},      {9, DUC_FIELD(kParmReal, BY)},
    {11, DUC_FIELD(kParmReal, Hosei)},  {13, DUC_FIELD(kParmReal, Kakudai)},
    {15, DUC_FIELD(kParmReal, Takasa)}, {17, DUC_FIELD(kParmReal, Beara)},
    {18, DUC_FIELD(kParmBool, bOcr)},   {19, DUC_FIELD(kParmBool, bInfo)},
};

void DucSetDefaults(void* block) {
  auto* p = static_cast<TFilterParms*>(block);
  p->BX = 0;
  p->BY = 0;
  p->Hosei = 0;
  p->Kakudai = 100;
  p->Takasa = kDucHeight;
  p->Beara = kDucBearer;
  p->bOcr = 1;
  p->bInfo = 1;
}

constexpr TDialogRules DucRules() {
  // The magnification rescales the bar height and the bearer width items.
  TDialogRules rules{3, 13, 15, kDucHeight, 0, 0, 0};
  rules.scaledItem = 17;
  rules.scaledNominal = kDucBearer;
  return rules;
}

constexpr TFrontEnd kFrontEnd = {
    sizeof(TFilterParms),
    offsetof(TFilterParms, memo),
    "Dorv_Barcode_DUC",
    kDucActionKeys,
    sizeof kDucActionKeys / sizeof kDucActionKeys[0],
    kDucPrefKeys,
    sizeof kDucPrefKeys / sizeof kDucPrefKeys[0],
    kDucDialogItems,
    sizeof kDucDialogItems / sizeof kDucDialogItems[0],
    DucRules(),
    DucSetDefaults,
    DoJob,
};

}  // namespace

const TPluginValues gPluginValues = {
    "Quennet_DUC_CS3", "DUC",      "DUC", "Quennet: DUC (logistics product code) barcodes",
    kFilterSuiteTable, &kFrontEnd,
};
