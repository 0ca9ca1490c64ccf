// The values that make this module Quennet_CODE39_CS3.
#include "Code39ItfFrontEnd.h"
#include "PluginValues.h"

// Declared here and handed to the front end below, which runs it for each job of this filter.
ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

namespace {
// The front end Code 39 and ITF share, set apart only by this filter's preference section and its
// DoJob.
constexpr TFrontEnd kFrontEnd = Code39ItfFrontEnd("Dorv_Barcode_CODE39", DoJob);
}  // namespace

const TPluginValues gPluginValues = {
    "Quennet_CODE39_CS3",        "CODE39",          "CODE39",
    "Quennet: Code 39 barcodes", kFilterSuiteTable, &kFrontEnd,
};
