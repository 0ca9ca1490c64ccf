#include "CodeFrontEnd.h"

// Recorded, played and registered in this order; automatic generation plays
// the same list for the kinds CODE128 and CODE93.
const TActionKey kCodeActionKeys[kCodeActionKeyCount] = {
    {ActionKey("aa01"), CODE_FIELD(kParmReal, BX), true},
    {ActionKey("aa02"), CODE_FIELD(kParmReal, BY), true},
    {ActionKey("aa03"), CODE_FIELD(kParmReal, Hosei), true},
    {ActionKey("aa04"), CODE_FIELD(kParmReal, Kakudai), true},
    {ActionKey("aa05"), CODE_FIELD(kParmReal, Takasa), true},
    {ActionKey("aa06"), CODE_FIELD(kParmReal, Module), true},
    {ActionKey("aa07"), CODE_FIELD(kParmBool, bBeara), true},
    {ActionKey("aa08"), CODE_FIELD(kParmReal, Beara), true},
    {ActionKey("aa09"), CODE_FIELD(kParmBool, bTonbo), true},
    {ActionKey("aa10"), CODE_FIELD(kParmBool, bOcr), true},
    {ActionKey("aa11"), CODE_FIELD(kParmBool, bInfo), true},
    {ActionKey("aa12"), CODE_FIELD(kParmBool, bCode), true},
    {ActionKey("aa13"), CODE_FIELD(kParmString, memo), false},
};

const TPrefKey kCodePrefKeys[kCodePrefKeyCount] = {
    {"iRealBX", CODE_FIELD(kParmReal, BX)},
    {"iRealBY", CODE_FIELD(kParmReal, BY)},
    {"iRealHosei", CODE_FIELD(kParmReal, Hosei)},
    {"iRealKakudai", CODE_FIELD(kParmReal, Kakudai)},
    {"iRealTakasa", CODE_FIELD(kParmReal, Takasa)},
    {"iRealBeara", CODE_FIELD(kParmReal, Beara)},
    {"iRealModule", CODE_FIELD(kParmReal, Module)},
    {"bBeara", CODE_FIELD(kParmBool, bBeara)},
    {"bTonbo", CODE_FIELD(kParmBool, bTonbo)},
    {"bOcr", CODE_FIELD(kParmBool, bOcr)},
    {"bInfo", CODE_FIELD(kParmBool, bInfo)},
    {"bCode", CODE_FIELD(kParmBool, bCode)},
};

const TDialogItem kCodeDialogItems[kCodeDialogItemCount] = {
    {7, CODE_FIELD(kParmReal, BX)},      {9, CODE_FIELD(kParmReal, BY)},
    {11, CODE_FIELD(kParmReal, Hosei)},  {13, CODE_FIELD(kParmReal, Kakudai)},
    {15, CODE_FIELD(kParmReal, Takasa)}, {17, CODE_FIELD(kParmReal, Module)},
    {20, CODE_FIELD(kParmReal, Beara)},  {19, CODE_FIELD(kParmBool, bBeara)},
    {21, CODE_FIELD(kParmBool, bTonbo)}, {22, CODE_FIELD(kParmBool, bOcr)},
    {23, CODE_FIELD(kParmBool, bInfo)},  {24, CODE_FIELD(kParmBool, bCode)},
};

void CodeSetDefaults(void* block) {
  auto* p = static_cast<TFilterParms*>(block);
  p->BX = 0;
  p->BY = 0;
  p->Hosei = 0;
  p->Kakudai = 100;
  p->Takasa = 0;
  p->Beara = 0;
  p->Module = 0.25f;
  p->bBeara = 0;
  p->bOcr = 1;
  p->bTonbo = 1;
  p->bInfo = 1;
  p->bCode = 0;
}
