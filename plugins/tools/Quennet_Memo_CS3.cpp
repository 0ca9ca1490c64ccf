// The values that make this module Quennet_Memo_CS3.
#include "Palette.h"
#include "PluginValues.h"

const TPluginValues gPluginValues = {
    "Quennet_Memo_CS3",
    nullptr,
    // バーコードメモ
    "\x83o\x81[\x83R\x81[\x83h\x83\x81\x83\x82",
    "Quennet: Barcode memo palette",
    kMemoSuiteTable,
    nullptr,
    &gMemoPalette,
};
