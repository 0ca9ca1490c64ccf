// The values that make this module Quennet_JAN_OCR_CS3.
#include "JanFrontEnd.h"
#include "PluginValues.h"

// The job entry whose address kFrontEnd holds.
ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

namespace {
// The OCR layout's bar height, 11 mm, serves both the defaults and the front end.
constexpr float kNominalHeight = 11.0f;  // millimetres
// Binds this module's height into the defaults hook that JanFrontEnd takes.
void SetDefaults(void* block) { JanSetDefaults(block, kNominalHeight); }
constexpr TFrontEnd kFrontEnd =
    JanFrontEnd("Dorv_Barcode_Jan_OCR", kNominalHeight, SetDefaults, DoJob);
}  // namespace

const TPluginValues gPluginValues = {
    "Quennet_JAN_OCR_CS3",
    "JAN-OCR",
    // JAN(標準)OCR
    "JAN(\x95W\x8F\x80)OCR",
    "Quennet: JAN (EAN-13) barcodes, OCR layout",
    kFilterSuiteTable,
    &kFrontEnd,
};
