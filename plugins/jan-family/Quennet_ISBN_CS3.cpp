// The values that make this module Quennet_ISBN_CS3.
#include "IsbnFrontEnd.h"
#include "PluginValues.h"

const TPluginValues gPluginValues = {
    "Quennet_ISBN_CS3", "ISBN",         "ISBN", "Quennet: ISBN book code barcodes",
    kFilterSuiteTable,  &kISBNFrontEnd,
};
