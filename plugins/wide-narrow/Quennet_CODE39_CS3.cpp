// The values that make this module Quennet_CODE39_CS3.
#include "PluginValues.h"

const TPluginValues gPluginValues = {
    "Quennet_CODE39_CS3",        "CODE39",          "CODE39",
    "Quennet: Code 39 barcodes", kFilterSuiteTable, nullptr,
};
