/*
 * Builds the tables that PlainFrontEnd hands to the shared front end for the NW-7 and two-of-five
 * filters: the recorded action keys, the preference keys and the dialog rows of both layouts.
 * Every row ties a key, a name or a dialog item to a field reference, which is a value type and
 * the byte offset of that field in the block. The array sizes come from the header's counts, so
 * one row too many will not compile and a missing row is left zeroed. The two default setters
 * write only the narrow/wide part of the block.
 */
#include "PlainFrontEnd.h"

// Packs the four characters into one action parameter key through the host's four-character code
// macro.
#define KEY(a, b, c, d) static_cast<ActionParamKeyID>(AS_HOST_CODE(a, b, c, d))
// The offset can name a nested member such as wn.BX, so each reference points into the whole
// block, not into its wn part.
#define PLAIN_FIELD(type, name) \
  TParmRef { type, offsetof(TFilterParms, name) }

// The Code 39 and ITF key list less its check key: automatic generation plays
// these filters under exactly these keys, in this order.
const TActionKey kPlainActionKeys[kPlainActionKeyCount] = {
    {KEY('a', 'a', '0', '1'), PLAIN_FIELD(kParmReal, wn.BX), true},
    {KEY('a', 'a', '0', '2'), PLAIN_FIELD(kParmReal, wn.BY), true},
    {KEY('a', 'a', '0', '3'), PLAIN_FIELD(kParmReal, wn.Hosei), true},
    {KEY('a', 'a', '0', '4'), PLAIN_FIELD(kParmReal, wn.Kakudai), true},
    {KEY('a', 'a', '0', '5'), PLAIN_FIELD(kParmReal, wn.Takasa), true},
    {KEY('a', 'a', '0', '6'), PLAIN_FIELD(kParmReal, wn.Hoso), true},
    {KEY('a', 'a', '0', '7'), PLAIN_FIELD(kParmReal, wn.Futo), true},
    {KEY('a', 'a', '0', '8'), PLAIN_FIELD(kParmBool, wn.bBeara), true},
    {KEY('a', 'a', '0', '9'), PLAIN_FIELD(kParmReal, wn.Beara), true},
    {KEY('a', 'a', '1', '0'), PLAIN_FIELD(kParmBool, wn.bTonbo), true},
    {KEY('a', 'a', '1', '1'), PLAIN_FIELD(kParmBool, wn.bOcr), true},
    {KEY('a', 'a', '1', '2'), PLAIN_FIELD(kParmBool, wn.bInfo), true},
    {KEY('a', 'a', '1', '3'), PLAIN_FIELD(kParmString, memo), false},
};

// The memo has no preference row, unlike in the action list. The bearer width row comes before its
// check box here, the other way round from the action keys.
const TPrefKey kPlainPrefKeys[kPlainPrefKeyCount] = {
    {"iRealBX", PLAIN_FIELD(kParmReal, wn.BX)},
    {"iRealBY", PLAIN_FIELD(kParmReal, wn.BY)},
    {"iRealHosei", PLAIN_FIELD(kParmReal, wn.Hosei)},
    {"iRealKakudai", PLAIN_FIELD(kParmReal, wn.Kakudai)},
    {"iRealTakasa", PLAIN_FIELD(kParmReal, wn.Takasa)},
    {"iRealHoso", PLAIN_FIELD(kParmReal, wn.Hoso)},
    {"iRealFuto", PLAIN_FIELD(kParmReal, wn.Futo)},
    {"iRealBeara", PLAIN_FIELD(kParmReal, wn.Beara)},
    {"bBeara", PLAIN_FIELD(kParmBool, wn.bBeara)},
    {"bTonbo", PLAIN_FIELD(kParmBool, wn.bTonbo)},
    {"bOcr", PLAIN_FIELD(kParmBool, wn.bOcr)},
    {"bInfo", PLAIN_FIELD(kParmBool, wn.bInfo)},
};

// Gives 12 rows, one per field, from layout L. The ratio item of L gets no row because it has no
// field of its own, and it reaches the dialog only through rules.ratioItem. With
// kPlainFirstLayout, for example, item 7 edits wn.BX and item 19 edits wn.Futo.
#define PLAIN_ITEMS(L)                                                                            \
  {                                                                                               \
    {L.bx, PLAIN_FIELD(kParmReal, wn.BX)}, {L.by, PLAIN_FIELD(kParmReal, wn.BY)},                 \
        {L.hosei, PLAIN_FIELD(kParmReal, wn.Hosei)},                                              \
        {L.kakudai, PLAIN_FIELD(kParmReal, wn.Kakudai)},                                          \
        {L.takasa, PLAIN_FIELD(kParmReal, wn.Takasa)}, {L.hoso, PLAIN_FIELD(kParmReal, wn.Hoso)}, \
        {L.futo, PLAIN_FIELD(kParmReal, wn.Futo)},                                                \
        {L.bearerWidth, PLAIN_FIELD(kParmReal, wn.Beara)},                                        \
        {L.bearerCheck, PLAIN_FIELD(kParmBool, wn.bBeara)},                                       \
        {L.tonboCheck, PLAIN_FIELD(kParmBool, wn.bTonbo)},                                        \
        {L.ocrCheck, PLAIN_FIELD(kParmBool, wn.bOcr)},                                            \
        {L.infoCheck, PLAIN_FIELD(kParmBool, wn.bInfo)},                                          \
  }

// The second layout moves wn.Futo to item 20 and every later item by two or three numbers, so each
// dialog needs its own item table.
const TDialogItem kPlainFirstItems[kPlainDialogItemCount] = PLAIN_ITEMS(kPlainFirstLayout);
const TDialogItem kPlainSecondItems[kPlainDialogItemCount] = PLAIN_ITEMS(kPlainSecondLayout);

// Only wn is passed, so the memo keeps whatever the block already holds.
void PlainSetDefaults(void* block) {
  WideNarrowSetDefaults(&static_cast<TFilterParms*>(block)->wn, 0.25f, 0.625f);
}

// 1.016 / 0.25 = 2.54 / 0.625 = 4.064, so COOP keeps the plain 2.5 ratio at a larger size.
void CoopSetDefaults(void* block) {
  WideNarrowSetDefaults(&static_cast<TFilterParms*>(block)->wn, 1.016f, 2.54f);
}
