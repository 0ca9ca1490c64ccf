// The values that make this module Quennet_JAN_OCR_CS3.
#include "PluginValues.h"

const TPluginValues gPluginValues = {
    "Quennet_JAN_OCR_CS3",
    "JAN-OCR",
  // JAN(標準)OCR
    "JAN(\x95W\x8F\x80)OCR",
    "Quennet: JAN (EAN-13) barcodes, OCR layout",
    kFilterSuiteTable,
    nullptr,
};
