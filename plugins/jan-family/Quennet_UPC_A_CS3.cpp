// The values that make this module Quennet_UPC-A_CS3.
#include "JanFrontEnd.h"
#include "PluginValues.h"

// The job entry for kFrontEnd.
ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

namespace {
// UPC-A shares the JAN standard height of 22.86 mm.
constexpr float kNominalHeight = 22.86f;  // millimetres
void SetDefaults(void* block) { JanSetDefaults(block, kNominalHeight); }
constexpr TFrontEnd kFrontEnd =
    JanFrontEnd("Dorv_Barcode_UPC_A", kNominalHeight, SetDefaults, DoJob);
}  // namespace

// Unlike the UPC-E module, whose front end is null, this one supplies kFrontEnd.
const TPluginValues gPluginValues = {
    "Quennet_UPC-A_CS3", "UPC-A", "UPC-A", "Quennet: UPC-A barcodes", kFilterSuiteTable, &kFrontEnd,
};
