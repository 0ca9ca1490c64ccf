// The values that make this module Quennet_NW7_CS3.
#include "PluginValues.h"

const TPluginValues gPluginValues = {
    "Quennet_NW7_CS3", "NW7", "NW7", "Quennet: NW-7 (Codabar) barcodes", kFilterSuiteTable, nullptr,
};
