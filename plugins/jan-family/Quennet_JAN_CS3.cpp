// The values that make this module Quennet_JAN_CS3.
#include "JanFrontEnd.h"
#include "PluginValues.h"

// Declared only so that kFrontEnd can take its address as the job entry.
ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

namespace {
// One height feeds both the defaults and the front end, so the two agree.
constexpr float kNominalHeight = 22.86f;  // millimetres
void SetDefaults(void* block) { JanSetDefaults(block, kNominalHeight); }
// Built at compile time.
constexpr TFrontEnd kFrontEnd = JanFrontEnd("Dorv_Barcode_Jan", kNominalHeight, SetDefaults, DoJob);
}  // namespace

const TPluginValues gPluginValues = {
    "Quennet_JAN_CS3",
    "JAN",
    // JAN(標準)
    "JAN(\x95W\x8F\x80)",
    "Quennet: JAN (EAN-13) barcodes, standard layout",
    kFilterSuiteTable,
    &kFrontEnd,
};
