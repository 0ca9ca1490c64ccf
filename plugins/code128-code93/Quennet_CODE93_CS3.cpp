// The values that make this module Quennet_CODE93_CS3.
#include "PluginValues.h"

const TPluginValues gPluginValues = {
    "Quennet_CODE93_CS3",        "CODE93",          "CODE93",
    "Quennet: Code 93 barcodes", kFilterSuiteTable, nullptr,
};
