#include "JanFrontEnd.h"

#include <cstring>

#define KEY(a, b, c, d) static_cast<ActionParamKeyID>(AS_HOST_CODE(a, b, c, d))

// Recorded, played and registered in this order; automatic generation plays
// the same list. The block holds bOcr before bTonbo, the keys the other way.
const TActionKey kJanActionKeys[kJanActionKeyCount] = {
    {KEY('a', 'a', '0', '1'), JAN_FIELD(kParmReal, BX), true},
    {KEY('a', 'a', '0', '2'), JAN_FIELD(kParmReal, BY), true},
    {KEY('a', 'a', '0', '3'), JAN_FIELD(kParmReal, Hosei), true},
    {KEY('a', 'a', '0', '4'), JAN_FIELD(kParmReal, Kakudai), true},
    {KEY('a', 'a', '0', '5'), JAN_FIELD(kParmReal, Takasa), true},
    {KEY('a', 'a', '0', '6'), JAN_FIELD(kParmBool, bBeara), true},
    {KEY('a', 'a', '0', '7'), JAN_FIELD(kParmReal, Beara), true},
    {KEY('a', 'a', '0', '8'), JAN_FIELD(kParmBool, bTonbo), true},
    {KEY('a', 'a', '0', '9'), JAN_FIELD(kParmBool, bOcr), true},
    {KEY('a', 'a', '1', '0'), JAN_FIELD(kParmBool, bInfo), true},
    {KEY('a', 'a', '1', '1'), JAN_FIELD(kParmString, memo), false},
};

const TPrefKey kJanPrefKeys[kJanPrefKeyCount] = {
    {"iRealBX", JAN_FIELD(kParmReal, BX)},         {"iRealBY", JAN_FIELD(kParmReal, BY)},
    {"iRealHosei", JAN_FIELD(kParmReal, Hosei)},   {"iRealKakudai", JAN_FIELD(kParmReal, Kakudai)},
    {"iRealTakasa", JAN_FIELD(kParmReal, Takasa)}, {"iRealBeara", JAN_FIELD(kParmReal, Beara)},
    {"bBeara", JAN_FIELD(kParmBool, bBeara)},      {"bTonbo", JAN_FIELD(kParmBool, bTonbo)},
    {"bOcr", JAN_FIELD(kParmBool, bOcr)},          {"bInfo", JAN_FIELD(kParmBool, bInfo)},
};

const TDialogItem kJanDialogItems[kJanDialogItemCount] = {
    {7, JAN_FIELD(kParmReal, BX)},      {9, JAN_FIELD(kParmReal, BY)},
    {11, JAN_FIELD(kParmReal, Hosei)},  {13, JAN_FIELD(kParmReal, Kakudai)},
    {15, JAN_FIELD(kParmReal, Takasa)}, {17, JAN_FIELD(kParmReal, Beara)},
    {16, JAN_FIELD(kParmBool, bBeara)}, {18, JAN_FIELD(kParmBool, bTonbo)},
    {19, JAN_FIELD(kParmBool, bOcr)},   {20, JAN_FIELD(kParmBool, bInfo)},
};

void JanSetDefaults(void* block, float nominalHeight) {
  auto* p = static_cast<TFilterParms*>(block);
  p->BX = 0;
  p->BY = 0;
  p->Hosei = 0;
  p->Kakudai = 100;
  p->Takasa = nominalHeight;
  p->Beara = 0;
  p->bBeara = 0;
  p->bTonbo = 1;
  p->bOcr = 1;
  p->bInfo = 1;
}
