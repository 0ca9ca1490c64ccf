// The values that make this module Quennet_CODE128_CS3.
#include "CodeFrontEnd.h"
#include "PluginValues.h"

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

namespace {
constexpr TFrontEnd kFrontEnd = CodeFrontEnd("Dorv_Barcode_CODE128", DoJob);
}  // namespace

const TPluginValues gPluginValues = {
    "Quennet_CODE128_CS3",        "CODE128",         "CODE128",
    "Quennet: Code 128 barcodes", kFilterSuiteTable, &kFrontEnd,
};
