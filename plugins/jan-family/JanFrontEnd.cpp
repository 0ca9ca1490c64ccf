#include "JanFrontEnd.h"

#include <cstring>

// Recorded, played and registered in this order; automatic generation plays
// the same list. The block holds bOcr before bTonbo, the keys the other way.
const TActionKey kJanActionKeys[kJanActionKeyCount] = {
    {ActionKey("aa01"), JAN_FIELD(kParmReal, BX), true},
    {ActionKey("aa02"), JAN_FIELD(kParmReal, BY), true},
    {ActionKey("aa03"), JAN_FIELD(kParmReal, Hosei), true},
    {ActionKey("aa04"), JAN_FIELD(kParmReal, Kakudai), true},
    {ActionKey("aa05"), JAN_FIELD(kParmReal, Takasa), true},
    {ActionKey("aa06"), JAN_FIELD(kParmBool, bBeara), true},
    {ActionKey("aa07"), JAN_FIELD(kParmReal, Beara), true},
    {ActionKey("aa08"), JAN_FIELD(kParmBool, bTonbo), true},
    {ActionKey("aa09"), JAN_FIELD(kParmBool, bOcr), true},
    {ActionKey("aa10"), JAN_FIELD(kParmBool, bInfo), true},
    {ActionKey("aa11"), JAN_FIELD(kParmString, memo), false},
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
