// The values that make this module Quennet_ZIP_CS3.
#include "PluginValues.h"

const TPluginValues gPluginValues = {
    "Quennet_ZIP_CS3", "ZIP",   "ZIP", "Quennet: Japan Post customer barcodes",
    kFilterSuiteTable, nullptr,
};
