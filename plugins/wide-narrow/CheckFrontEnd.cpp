/*
 * Defines the Code 39 and ITF front end's row tables and its block defaults. Each row pairs an
 * action key, preference name or dialog item number with a CHECK_FIELD reference, which is a value
 * type and an offset into TFilterParms. Generic front-end code reads and writes block fields
 * through these tables. The memo has an action key but no preference key or dialog item, so it is
 * recorded and played but never saved as a preference.
 */
#include "CheckFrontEnd.h"

// Packs four characters into an action parameter key through AS_HOST_CODE.
#define KEY(a, b, c, d) static_cast<ActionParamKeyID>(AS_HOST_CODE(a, b, c, d))

// Recorded, played and registered in this order; automatic generation plays
// the same list. The keys put the bearer flag before its width and the crop
// marks before the human-readable line, unlike the block.
const TActionKey kCheckActionKeys[kCheckActionKeyCount] = {
    {KEY('a', 'a', '0', '1'), CHECK_FIELD(kParmReal, wn.BX), true},
    {KEY('a', 'a', '0', '2'), CHECK_FIELD(kParmReal, wn.BY), true},
    {KEY('a', 'a', '0', '3'), CHECK_FIELD(kParmReal, wn.Hosei), true},
    {KEY('a', 'a', '0', '4'), CHECK_FIELD(kParmReal, wn.Kakudai), true},
    {KEY('a', 'a', '0', '5'), CHECK_FIELD(kParmReal, wn.Takasa), true},
    {KEY('a', 'a', '0', '6'), CHECK_FIELD(kParmReal, wn.Hoso), true},
    {KEY('a', 'a', '0', '7'), CHECK_FIELD(kParmReal, wn.Futo), true},
    {KEY('a', 'a', '0', '8'), CHECK_FIELD(kParmBool, wn.bBeara), true},
    {KEY('a', 'a', '0', '9'), CHECK_FIELD(kParmReal, wn.Beara), true},
    {KEY('a', 'a', '1', '0'), CHECK_FIELD(kParmBool, wn.bTonbo), true},
    {KEY('a', 'a', '1', '1'), CHECK_FIELD(kParmBool, wn.bOcr), true},
    {KEY('a', 'a', '1', '2'), CHECK_FIELD(kParmBool, wn.bInfo), true},
    {KEY('a', 'a', '1', '3'), CHECK_FIELD(kParmBool, bCD), true},
    {KEY('a', 'a', '1', '4'), CHECK_FIELD(kParmString, memo), false},
};

// The narrow and wide widths come before the bearer width.
const TPrefKey kCheckPrefKeys[kCheckPrefKeyCount] = {
    {"iRealBX", CHECK_FIELD(kParmReal, wn.BX)},
    {"iRealBY", CHECK_FIELD(kParmReal, wn.BY)},
    {"iRealHosei", CHECK_FIELD(kParmReal, wn.Hosei)},
    {"iRealKakudai", CHECK_FIELD(kParmReal, wn.Kakudai)},
    {"iRealTakasa", CHECK_FIELD(kParmReal, wn.Takasa)},
    {"iRealHoso", CHECK_FIELD(kParmReal, wn.Hoso)},
    {"iRealFuto", CHECK_FIELD(kParmReal, wn.Futo)},
    {"iRealBeara", CHECK_FIELD(kParmReal, wn.Beara)},
    {"bBeara", CHECK_FIELD(kParmBool, wn.bBeara)},
    {"bTonbo", CHECK_FIELD(kParmBool, wn.bTonbo)},
    {"bOcr", CHECK_FIELD(kParmBool, wn.bOcr)},
    {"bInfo", CHECK_FIELD(kParmBool, wn.bInfo)},
    {"bCD", CHECK_FIELD(kParmBool, bCD)},
};

// Rows follow block order, not item order: the bearer width (23) comes before its flag (22).
const TDialogItem kCheckDialogItems[kCheckDialogItemCount] = {
    {7, CHECK_FIELD(kParmReal, wn.BX)},      {9, CHECK_FIELD(kParmReal, wn.BY)},
    {11, CHECK_FIELD(kParmReal, wn.Hosei)},  {13, CHECK_FIELD(kParmReal, wn.Kakudai)},
    {15, CHECK_FIELD(kParmReal, wn.Takasa)}, {17, CHECK_FIELD(kParmReal, wn.Hoso)},
    {19, CHECK_FIELD(kParmReal, wn.Futo)},   {23, CHECK_FIELD(kParmReal, wn.Beara)},
    {22, CHECK_FIELD(kParmBool, wn.bBeara)}, {24, CHECK_FIELD(kParmBool, wn.bTonbo)},
    {25, CHECK_FIELD(kParmBool, wn.bOcr)},   {26, CHECK_FIELD(kParmBool, wn.bInfo)},
    {27, CHECK_FIELD(kParmBool, bCD)},
};

void CheckSetDefaults(void* block) {
  auto* p = static_cast<TFilterParms*>(block);
  // Fills the shared wide-narrow part from the narrow and wide widths.
  WideNarrowSetDefaults(&p->wn, 0.25f, 0.625f);
  // Zero turns the check character off.
  p->bCD = 0;
}
