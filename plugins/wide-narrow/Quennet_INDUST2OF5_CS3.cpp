// The values that make this module Quennet_INDUST2OF5_CS3.
#include "Nw7TwoOfFiveFrontEnd.h"
#include "PluginValues.h"

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

namespace {
// Same second layout and items as COOP 2 of 5, but with the shared NW-7/two-of-five defaults; its
// own preference section keeps its stored values apart.
constexpr TFrontEnd kFrontEnd =
    Nw7TwoOfFiveFrontEnd("Dorv_Barcode_INDUST2OF5", kWideNarrowSecondLayout,
                         kWideNarrowSecondItems.data(), Nw7TwoOfFiveSetDefaults, DoJob);
}  // namespace

const TPluginValues gPluginValues = {
    "Quennet_INDUST2OF5_CS3", "INDUST2OF5", "INDUST2OF5", "Quennet: Industrial 2 of 5 barcodes",
    kFilterSuiteTable,        &kFrontEnd,
};
