// The values that make this module Quennet_JAN_S_OCR_CS3.
#include "PluginValues.h"

const TPluginValues gPluginValues = {
    "Quennet_JAN_S_OCR_CS3",
    "JAN-S-OCR",
  // JAN(短縮)OCR
    "JAN(\x92Z\x8Fk)OCR",
    "Quennet: Short JAN (EAN-8) barcodes, OCR layout",
    kFilterSuiteTable,
    nullptr,
};
