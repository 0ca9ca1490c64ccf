// The values that make this module Quennet_BarAuto_CS3.
#include "FrontEnd.h"
#include "PluginValues.h"

extern const TFrontEnd kBarAutoFrontEnd;

const TPluginValues gPluginValues = {
    "Quennet_BarAuto_CS3",
    nullptr,
    "BarAuto",
    "Quennet: Automatic barcode generation from a barcode information file",
    kAutoSuiteTable,
    &kBarAutoFrontEnd,
};
