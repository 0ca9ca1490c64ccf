// The values that make this module Quennet_COOP2OF5_CS3.
#include "Nw7TwoOfFiveFrontEnd.h"
#include "PluginValues.h"

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

namespace {
// Takes the second dialog layout, with gaps after the narrow and wide items, and CoopSetDefaults
// instead of the shared two-of-five defaults.
constexpr TFrontEnd kFrontEnd =
    Nw7TwoOfFiveFrontEnd("Dorv_Barcode_COOP2OF5", kWideNarrowSecondLayout,
                         kWideNarrowSecondItems.data(), CoopSetDefaults, DoJob);
}  // namespace

const TPluginValues gPluginValues = {
    "Quennet_COOP2OF5_CS3",          "COOP2OF5",        "COOP2OF5",
    "Quennet: COOP 2 of 5 barcodes", kFilterSuiteTable, &kFrontEnd,
};
