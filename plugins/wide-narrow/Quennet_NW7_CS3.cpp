// The values that make this module Quennet_NW7_CS3.
#include "Nw7TwoOfFiveFrontEnd.h"
#include "PluginValues.h"

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

namespace {
// NW-7 takes the first dialog layout, the one Code 39 and ITF use, with the shared
// NW-7/two-of-five defaults.
constexpr TFrontEnd kFrontEnd =
    Nw7TwoOfFiveFrontEnd("Dorv_Barcode_NW7", kWideNarrowFirstLayout, kWideNarrowFirstItems.data(),
                         Nw7TwoOfFiveSetDefaults, DoJob);
}  // namespace

const TPluginValues gPluginValues = {
    "Quennet_NW7_CS3", "NW7",      "NW7", "Quennet: NW-7 (Codabar) barcodes",
    kFilterSuiteTable, &kFrontEnd,
};
