// The values that make this module Quennet_CODE93_CS3.
#include "CodeFrontEnd.h"
#include "PluginValues.h"

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

namespace {
constexpr TFrontEnd kFrontEnd = CodeFrontEnd("Dorv_Barcode_CODE93", DoJob);
}  // namespace

const TPluginValues gPluginValues = {
    "Quennet_CODE93_CS3",        "CODE93",          "CODE93",
    "Quennet: Code 93 barcodes", kFilterSuiteTable, &kFrontEnd,
};
