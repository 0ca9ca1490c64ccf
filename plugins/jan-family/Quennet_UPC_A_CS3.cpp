// The values that make this module Quennet_UPC-A_CS3.
#include "PluginValues.h"

const TPluginValues gPluginValues = {
    "Quennet_UPC-A_CS3",
    "UPC-A",
    "UPC-A",
    "Quennet: UPC-A barcodes",
    kFilterSuiteTable,
    nullptr,
};
