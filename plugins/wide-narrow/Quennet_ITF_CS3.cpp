// The values that make this module Quennet_ITF_CS3.
#include "PluginValues.h"

const TPluginValues gPluginValues = {
    "Quennet_ITF_CS3", "ITF",   "ITF", "Quennet: ITF (interleaved 2 of 5) barcodes",
    kFilterSuiteTable, nullptr,
};
