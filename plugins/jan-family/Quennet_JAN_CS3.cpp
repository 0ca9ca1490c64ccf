// The values that make this module Quennet_JAN_CS3.
#include "PluginValues.h"

const TPluginValues gPluginValues = {
    "Quennet_JAN_CS3",
    "JAN",
  // JAN(標準)
    "JAN(\x95W\x8F\x80)",
    "Quennet: JAN (EAN-13) barcodes, standard layout",
    kFilterSuiteTable,
};
