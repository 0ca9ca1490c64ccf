// The values that make this module Quennet_JAN_S_OCR_CS3.
#include "JanFrontEnd.h"
#include "PluginValues.h"

// The job entry handed to JanFrontEnd below.
ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

namespace {
// The same 11 mm as the JAN-OCR module, so both OCR layouts start from one bar height.
constexpr float kNominalHeight = 11.0f;  // millimetres
// The defaults hook, filled with this module's height.
void SetDefaults(void* block) { JanSetDefaults(block, kNominalHeight); }
constexpr TFrontEnd kFrontEnd =
    JanFrontEnd("Dorv_Barcode_Jan_S_OCR", kNominalHeight, SetDefaults, DoJob);
}  // namespace

const TPluginValues gPluginValues = {
    "Quennet_JAN_S_OCR_CS3",
    "JAN-S-OCR",
    // JAN(短縮)OCR
    "JAN(\x92Z\x8Fk)OCR",
    "Quennet: Short JAN (EAN-8) barcodes, OCR layout",
    kFilterSuiteTable,
    &kFrontEnd,
};
