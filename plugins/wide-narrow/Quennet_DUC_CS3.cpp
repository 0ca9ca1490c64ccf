// The values that make this module Quennet_DUC_CS3: its block, keys,
// preferences and dialog.
#include <cstddef>

#include "DucParms.h"
#include "FrontEnd.h"
#include "PluginValues.h"

// This module runs DUC's own DoJob, not the shared narrow/wide one, though it uses the same steps.
ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

namespace {

// The nominal bar height and bearer width at 100 %, millimetres.
constexpr float kDucHeight = 31.8f;
constexpr float kDucBearer = 4.8f;

// Automatic generation plays the DUC event under exactly these keys.
constinit const TActionKey kDucActionKeys[] = {
    {.key = ActionKey("aa01"), .field = Field(&TFilterParms::BX), .shown = true},
    {.key = ActionKey("aa02"), .field = Field(&TFilterParms::BY), .shown = true},
    {.key = ActionKey("aa03"), .field = Field(&TFilterParms::Hosei), .shown = true},
    {.key = ActionKey("aa04"), .field = Field(&TFilterParms::Kakudai), .shown = true},
    {.key = ActionKey("aa05"), .field = Field(&TFilterParms::Takasa), .shown = true},
    {.key = ActionKey("aa06"), .field = Field(&TFilterParms::Beara), .shown = true},
    {.key = ActionKey("aa07"), .field = Field(&TFilterParms::bOcr), .shown = true},
    {.key = ActionKey("aa08"), .field = Field(&TFilterParms::bInfo), .shown = true},
    {.key = ActionKey("aa09"), .field = Field<kParmString>(&TFilterParms::memo), .shown = false},
};

// The memo has no preference key, so only the eight numeric fields and flags persist between
// sessions.
constinit const TPrefKey kDucPrefKeys[] = {
    {"iRealBX", Field(&TFilterParms::BX)},         {"iRealBY", Field(&TFilterParms::BY)},
    {"iRealHosei", Field(&TFilterParms::Hosei)},   {"iRealKakudai", Field(&TFilterParms::Kakudai)},
    {"iRealTakasa", Field(&TFilterParms::Takasa)}, {"iRealBeara", Field(&TFilterParms::Beara)},
    {"bOcr", Field(&TFilterParms::bOcr)},          {"bInfo", Field(&TFilterParms::bInfo)},
};

// Item numbers 13, 15 and 17 must match kakudaiItem, takasaItem and scaledItem in the rules below,
// or rescaling touches the wrong items.
constinit const TDialogItem kDucDialogItems[] = {
    {7, Field(&TFilterParms::BX)},      {9, Field(&TFilterParms::BY)},
    {11, Field(&TFilterParms::Hosei)},  {13, Field(&TFilterParms::Kakudai)},
    {15, Field(&TFilterParms::Takasa)}, {17, Field(&TFilterParms::Beara)},
    {18, Field(&TFilterParms::bOcr)},   {19, Field(&TFilterParms::bInfo)},
};

// DUC has a fixed nominal height and bearer instead of an automatic height, and no crop-mark flag;
// the human-readable and information lines start on.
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

// The narrow bar of the fixed widths, 1.016 mm at 100 %, in micrometres.
double NarrowestBar(const void* block) {
  // Only Kakudai varies the width: at 50 % the bar is 1016 x 50 / 100 = 508 micrometres.
  return 1016.0 * static_cast<const TFilterParms*>(block)->Kakudai / 100.0;
}

// The counts divide each table's size by its row size, so adding or removing a row keeps them
// right. The reduction field and NarrowestBar let shared code read the bar width reduction and the
// thinnest bar of this block.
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
    .reduction = Field(&TFilterParms::Hosei),
    .NarrowestBar = NarrowestBar,
};

}  // namespace

// Ties the module's three names and its menu title to the filter suite table and the front end
// above.
const TPluginValues gPluginValues = {
    "Quennet_DUC_CS3", "DUC",      "DUC", "Quennet: DUC (logistics product code) barcodes",
    kFilterSuiteTable, &kFrontEnd,
};
