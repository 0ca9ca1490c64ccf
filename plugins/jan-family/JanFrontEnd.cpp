/*
 * Holds the tables and routines every JAN-family deliverable shares, each binding a TFilterParms
 * field to an action key, a preference name or a dialog item. JanFrontEnd() in the header packs
 * them, with a deliverable's preference section, nominal height and job, into a TFrontEnd. The
 * counts in the header fix the array sizes; if an initializer list were shorter, the remaining
 * entries would be zero-initialized.
 */
#include "JanFrontEnd.h"

#include <cstring>

#include "JanEncoder.h"

// Recorded, played and registered in this order; automatic generation plays
// the same list. The block holds bOcr before bTonbo, the keys the other way.
constinit const TActionKey kJanActionKeys[kJanActionKeyCount] = {
    {.key = ActionKey("aa01"), .field = Field(&TFilterParms::BX), .shown = true},
    {.key = ActionKey("aa02"), .field = Field(&TFilterParms::BY), .shown = true},
    {.key = ActionKey("aa03"), .field = Field(&TFilterParms::Hosei), .shown = true},
    {.key = ActionKey("aa04"), .field = Field(&TFilterParms::Kakudai), .shown = true},
    {.key = ActionKey("aa05"), .field = Field(&TFilterParms::Takasa), .shown = true},
    {.key = ActionKey("aa06"), .field = Field(&TFilterParms::bBeara), .shown = true},
    {.key = ActionKey("aa07"), .field = Field(&TFilterParms::Beara), .shown = true},
    {.key = ActionKey("aa08"), .field = Field(&TFilterParms::bTonbo), .shown = true},
    {.key = ActionKey("aa09"), .field = Field(&TFilterParms::bOcr), .shown = true},
    {.key = ActionKey("aa10"), .field = Field(&TFilterParms::bInfo), .shown = true},
    {.key = ActionKey("aa11"), .field = Field<kParmString>(&TFilterParms::memo), .shown = false},
};

// memo has no preference entry, so there is one key fewer than the action list.
constinit const TPrefKey kJanPrefKeys[kJanPrefKeyCount] = {
    {"iRealBX", Field(&TFilterParms::BX)},         {"iRealBY", Field(&TFilterParms::BY)},
    {"iRealHosei", Field(&TFilterParms::Hosei)},   {"iRealKakudai", Field(&TFilterParms::Kakudai)},
    {"iRealTakasa", Field(&TFilterParms::Takasa)}, {"iRealBeara", Field(&TFilterParms::Beara)},
    {"bBeara", Field(&TFilterParms::bBeara)},      {"bTonbo", Field(&TFilterParms::bTonbo)},
    {"bOcr", Field(&TFilterParms::bOcr)},          {"bInfo", Field(&TFilterParms::bInfo)},
};

// These item numbers must agree with JanDialogRules: 13 for magnification, 15 for height, 16 and
// 17 for the bearer and 18 for crop marks.
constinit const TDialogItem kJanDialogItems[kJanDialogItemCount] = {
    {7, Field(&TFilterParms::BX)},      {9, Field(&TFilterParms::BY)},
    {11, Field(&TFilterParms::Hosei)},  {13, Field(&TFilterParms::Kakudai)},
    {15, Field(&TFilterParms::Takasa)}, {17, Field(&TFilterParms::Beara)},
    {16, Field(&TFilterParms::bBeara)}, {18, Field(&TFilterParms::bTonbo)},
    {19, Field(&TFilterParms::bOcr)},   {20, Field(&TFilterParms::bInfo)},
};

// Leaves memo, guardHeight and the derived fields alone; JanDerive fills scale and the other
// derived fields at the start of each job.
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

double JanNarrowestBar(const void* block) {
  // For example, Kakudai 120 gives 1200 × kJanNarrowestBar.
  return 1000.0 * kJanNarrowestBar * static_cast<const TFilterParms*>(block)->Kakudai / 100.0;
}
