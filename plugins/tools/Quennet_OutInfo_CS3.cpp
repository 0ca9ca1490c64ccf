// The values that make this module Quennet_OutInfo_CS3.
#include "OutInfo.h"
#include "PluginValues.h"

const TPluginValues gPluginValues = {
    "Quennet_OutInfo_CS3",
    nullptr,
    "OutInfo",
    "Quennet: Barcode information output to a barcode information file",
    kFilterSuiteTable,
    &kOutInfoFrontEnd,
};
