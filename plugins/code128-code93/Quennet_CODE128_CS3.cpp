// The values that make this module Quennet_CODE128_CS3.
#include "PluginValues.h"

const TPluginValues gPluginValues = {
    "Quennet_CODE128_CS3",        "CODE128",         "CODE128",
    "Quennet: Code 128 barcodes", kFilterSuiteTable, nullptr,
};
