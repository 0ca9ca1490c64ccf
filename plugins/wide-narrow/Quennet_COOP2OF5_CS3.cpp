// The values that make this module Quennet_COOP2OF5_CS3.
#include "PluginValues.h"

const TPluginValues gPluginValues = {
    "Quennet_COOP2OF5_CS3",          "COOP2OF5",        "COOP2OF5",
    "Quennet: COOP 2 of 5 barcodes", kFilterSuiteTable, nullptr,
};
