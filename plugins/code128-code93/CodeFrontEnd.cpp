/*
 * Holds the key tables and two callbacks that CodeFrontEnd wires into a TFrontEnd; each entry ties
 * a key or dialog item to a TFilterParms field. The bounds are the header's counts, so an extra
 * entry fails to compile and a missing one leaves a zeroed entry.
 */
#include "CodeFrontEnd.h"

// Recorded, played and registered in this order; automatic generation plays
// the same list for the kinds CODE128 and CODE93.
constinit const TActionKey kCodeActionKeys[kCodeActionKeyCount] = {
    {.key = ActionKey("aa01"), .field = Field(&TFilterParms::BX), .shown = true},
    {.key = ActionKey("aa02"), .field = Field(&TFilterParms::BY), .shown = true},
    {.key = ActionKey("aa03"), .field = Field(&TFilterParms::Hosei), .shown = true},
    {.key = ActionKey("aa04"), .field = Field(&TFilterParms::Kakudai), .shown = true},
    {.key = ActionKey("aa05"), .field = Field(&TFilterParms::Takasa), .shown = true},
    {.key = ActionKey("aa06"), .field = Field(&TFilterParms::Module), .shown = true},
    {.key = ActionKey("aa07"), .field = Field(&TFilterParms::bBeara), .shown = true},
    {.key = ActionKey("aa08"), .field = Field(&TFilterParms::Beara), .shown = true},
    {.key = ActionKey("aa09"), .field = Field(&TFilterParms::bTonbo), .shown = true},
    {.key = ActionKey("aa10"), .field = Field(&TFilterParms::bOcr), .shown = true},
    {.key = ActionKey("aa11"), .field = Field(&TFilterParms::bInfo), .shown = true},
    {.key = ActionKey("aa12"), .field = Field(&TFilterParms::bCode), .shown = true},
    {.key = ActionKey("aa13"), .field = Field<kParmString>(&TFilterParms::memo), .shown = false},
};

// Twelve keys, the action keys without memo, so the memo is not kept among the preferences; Beara
// comes before Module here.
constinit const TPrefKey kCodePrefKeys[kCodePrefKeyCount] = {
    {"iRealBX", Field(&TFilterParms::BX)},         {"iRealBY", Field(&TFilterParms::BY)},
    {"iRealHosei", Field(&TFilterParms::Hosei)},   {"iRealKakudai", Field(&TFilterParms::Kakudai)},
    {"iRealTakasa", Field(&TFilterParms::Takasa)}, {"iRealBeara", Field(&TFilterParms::Beara)},
    {"iRealModule", Field(&TFilterParms::Module)}, {"bBeara", Field(&TFilterParms::bBeara)},
    {"bTonbo", Field(&TFilterParms::bTonbo)},      {"bOcr", Field(&TFilterParms::bOcr)},
    {"bInfo", Field(&TFilterParms::bInfo)},        {"bCode", Field(&TFilterParms::bCode)},
};

// Entries go by item number; the bearer width 20 comes before its check box 19, and memo has no
// item.
constinit const TDialogItem kCodeDialogItems[kCodeDialogItemCount] = {
    {7, Field(&TFilterParms::BX)},      {9, Field(&TFilterParms::BY)},
    {11, Field(&TFilterParms::Hosei)},  {13, Field(&TFilterParms::Kakudai)},
    {15, Field(&TFilterParms::Takasa)}, {17, Field(&TFilterParms::Module)},
    {20, Field(&TFilterParms::Beara)},  {19, Field(&TFilterParms::bBeara)},
    {21, Field(&TFilterParms::bTonbo)}, {22, Field(&TFilterParms::bOcr)},
    {23, Field(&TFilterParms::bInfo)},  {24, Field(&TFilterParms::bCode)},
};

// Sets each user field and flag; memo and the derived fields keep what they held, and Takasa 0
// leaves the bar height to the job.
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

double CodeNarrowestBar(const void* block) {
  const auto* p = static_cast<const TFilterParms*>(block);
  // Uses the millimetre Module, not the derived module, so it needs no CodeDerive: 0.25 mm at
  // Kakudai 100 gives 1000 x 0.25 x 100 / 100 = 250, at 80 it gives 200.
  return 1000.0 * p->Module * p->Kakudai / 100.0;
}
