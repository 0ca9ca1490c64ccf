// The values that make this module Quennet_INDUST2OF5_CS3.
#include "PluginValues.h"

const TPluginValues gPluginValues = {
    "Quennet_INDUST2OF5_CS3", "INDUST2OF5", "INDUST2OF5", "Quennet: Industrial 2 of 5 barcodes",
    kFilterSuiteTable,        nullptr,
};
