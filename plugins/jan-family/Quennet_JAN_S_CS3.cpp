// The values that make this module Quennet_JAN_S_CS3.
#include "JanFrontEnd.h"
#include "PluginValues.h"

// The job entry handed to JanFrontEnd below.
ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

namespace {
// The short JAN's nominal bar height, used by the defaults and the front end alike.
constexpr float kNominalHeight = 18.23f;  // millimetres
void SetDefaults(void* block) { JanSetDefaults(block, kNominalHeight); }
// Pairs the Dorv_Barcode_Jan_S name with this height, the defaults hook and the job entry.
constexpr TFrontEnd kFrontEnd =
    JanFrontEnd("Dorv_Barcode_Jan_S", kNominalHeight, SetDefaults, DoJob);
}  // namespace

const TPluginValues gPluginValues = {
    "Quennet_JAN_S_CS3",
    "JAN-S",
    // JAN(短縮)
    "JAN(\x92Z\x8Fk)",
    "Quennet: Short JAN (EAN-8) barcodes, standard layout",
    kFilterSuiteTable,
    &kFrontEnd,
};
