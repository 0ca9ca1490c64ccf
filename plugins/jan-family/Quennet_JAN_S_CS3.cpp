// The values that make this module Quennet_JAN_S_CS3.
#include "PluginValues.h"

const TPluginValues gPluginValues = {
    "Quennet_JAN_S_CS3",
    "JAN-S",
  // JAN(短縮)
    "JAN(\x92Z\x8Fk)",
    "Quennet: Short JAN (EAN-8) barcodes, standard layout",
    kFilterSuiteTable,
    nullptr,
};
