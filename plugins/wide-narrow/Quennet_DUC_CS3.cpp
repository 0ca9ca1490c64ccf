// The values that make this module Quennet_DUC_CS3.
#include "PluginValues.h"

const TPluginValues gPluginValues = {
    "Quennet_DUC_CS3", "DUC", "DUC", "Quennet: DUC logistics barcodes", kFilterSuiteTable, nullptr,
};
