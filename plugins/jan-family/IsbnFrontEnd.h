// The ISBN filter's front end: the JAN family's keys, preferences and dialog
// with the arrangement flag bRF added, carried in the action as the string
// "左" (symbols left) or "右" (symbols right).
#pragma once

#include "FrontEnd.h"
#include "IsbnParms.h"

// Nominal bar height: default, reset value and magnification factor, mm.
inline constexpr float kISBNNominalHeight = 11.0f;

// The two values of the arrangement key, Shift-JIS: [0] 右 (bRF 0), [1] 左.
extern const char* const kISBNSideTexts[2];

extern const TFrontEnd kISBNFrontEnd;

// Defaults of a new or reset block: the JAN family's, bar height 11 mm,
// symbols on the left.
void ISBNSetDefaults(void* block);
