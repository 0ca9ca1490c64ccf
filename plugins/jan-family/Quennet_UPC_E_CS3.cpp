// The values that make this module Quennet_UPC-E_CS3.
#include "PluginValues.h"

const TPluginValues gPluginValues = {
    "Quennet_UPC-E_CS3",
    "UPC-E",
    "UPC-E",
    "Quennet: UPC-E barcodes",
    kFilterSuiteTable,
    nullptr,
};
