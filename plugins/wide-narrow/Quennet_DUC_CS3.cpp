// The values that make this module Quennet_DUC_CS3: its block, keys,
// preferences and dialog.
#include <cstddef>

#include "DucParms.h"
#include "FrontEnd.h"
#include "PluginValues.h"

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

namespace {

#define DUC_FIELD(type, name) \
  TParmRef { type, offsetof(TFilterParms, name) }

// The nominal bar height and bearer width at 100 %, millimetres.
constexpr float kDucHeight = 31.8f;
constexpr float kDucBearer = 4.8f;

// Automatic generation plays the DUC event under exactly these keys.
const TActionKey kDucActionKeys[] = {
    {ActionKey("aa01"), DUC_FIELD(kParmReal, BX), true},
    {ActionKey("aa02"), DUC_FIELD(kParmReal, BY), true},
    {ActionKey("aa03"), DUC_FIELD(kParmReal, Hosei), true},
    {ActionKey("aa04"), DUC_FIELD(kParmReal, Kakudai), true},
    {ActionKey("aa05"), DUC_FIELD(kParmReal, Takasa), true},
    {ActionKey("aa06"), DUC_FIELD(kParmReal, Beara), true},
    {ActionKey("aa07"), DUC_FIELD(kParmBool, bOcr), true},
    {ActionKey("aa08"), DUC_FIELD(kParmBool, bInfo), true},
    {ActionKey("aa09"), DUC_FIELD(kParmString, memo), false},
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

constexpr TFrontEnd kFrontEnd = {
    .blockSize = sizeof(TFilterParms),
    .memoOffset = offsetof(TFilterParms, memo),
    .prefSection = "Dorv_Barcode_DUC",
    .actionKeys = kDucActionKeys,
    .actionKeyCount = sizeof kDucActionKeys / sizeof kDucActionKeys[0],
    .prefKeys = kDucPrefKeys,
    .prefKeyCount = sizeof kDucPrefKeys / sizeof kDucPrefKeys[0],
    .dialogItems = kDucDialogItems,
    .dialogItemCount = sizeof kDucDialogItems / sizeof kDucDialogItems[0],
    // The magnification rescales the bar height and the bearer width items.
    .rules = {.resetItem = 3,
              .kakudaiItem = 13,
              .takasaItem = 15,
              .nominalHeight = kDucHeight,
              .scaledItem = 17,
              .scaledNominal = kDucBearer},
    .SetDefaults = DucSetDefaults,
    .DoJob = DoJob,
};

}  // namespace

const TPluginValues gPluginValues = {
    "Quennet_DUC_CS3", "DUC",      "DUC", "Quennet: DUC (logistics product code) barcodes",
    kFilterSuiteTable, &kFrontEnd,
};
