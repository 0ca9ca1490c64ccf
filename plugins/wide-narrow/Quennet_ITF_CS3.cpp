// The values that make this module Quennet_ITF_CS3.
#include "Code39ItfFrontEnd.h"
#include "PluginValues.h"

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

namespace {
// The Code 39/ITF front end with this filter's preference section; only the section and DoJob tell
// it from Code 39.
constexpr TFrontEnd kFrontEnd = Code39ItfFrontEnd("Dorv_Barcode_ITF", DoJob);
}  // namespace

const TPluginValues gPluginValues = {
    "Quennet_ITF_CS3", "ITF",      "ITF", "Quennet: ITF (Interleaved 2 of 5) barcodes",
    kFilterSuiteTable, &kFrontEnd,
};
