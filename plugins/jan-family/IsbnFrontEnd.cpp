/*
 * Describes the ISBN filter to the shared front end: its action keys, preference keys and dialog
 * items each bind a name or item number to a TISBNParms field. The arrangement flag bRF appears in
 * all three lists; in the action it is written as one of the two kISBNSideTexts strings, and in
 * the dialog it drives a two-item radio group. ISBNSetDefaults fills a fresh block, and
 * ISBNNarrowestBar gives the narrowest bar at the block's magnification. kISBNFrontEnd gathers
 * these with the block's size and memo offset, the JAN family's dialog rules at an 11 mm nominal
 * height, and DoJob.
 */
#include "IsbnFrontEnd.h"

#include <cstddef>

#include "JanEncoder.h"
#include "JanFrontEnd.h"
#include "Job.h"

// 右 is 0x89 0x45, 左 0x8D 0xB6 in Shift-JIS.
const char* const kISBNSideTexts[2] = {"\x89\x45", "\x8D\xB6"};

namespace {

// Recorded, played and registered in this order; automatic generation plays
// the same list for the kind "ISBN".
constinit const TActionKey kISBNActionKeys[] = {
    {.key = ActionKey("aa01"), .field = Field(&TISBNParms::BX), .shown = true},
    {.key = ActionKey("aa02"), .field = Field(&TISBNParms::BY), .shown = true},
    {.key = ActionKey("aa03"), .field = Field(&TISBNParms::Hosei), .shown = true},
    {.key = ActionKey("aa04"), .field = Field(&TISBNParms::Kakudai), .shown = true},
    {.key = ActionKey("aa05"), .field = Field(&TISBNParms::Takasa), .shown = true},
    {.key = ActionKey("aa06"), .field = Field(&TISBNParms::bBeara), .shown = true},
    {.key = ActionKey("aa07"), .field = Field(&TISBNParms::Beara), .shown = true},
    {.key = ActionKey("aa08"), .field = Field(&TISBNParms::bTonbo), .shown = true},
    {.key = ActionKey("aa09"), .field = Field(&TISBNParms::bOcr), .shown = true},
    {.key = ActionKey("aa10"), .field = Field(&TISBNParms::bInfo), .shown = true},
    {.key = ActionKey("aa11"),
     .field = Field(&TISBNParms::bRF),
     .shown = true,
     .flagTexts = kISBNSideTexts},
    {.key = ActionKey("aa12"), .field = Field<kParmString>(&TISBNParms::memo), .shown = false},
};

// Has the same fields as the action keys except memo, which has no preference entry, so there are
// 11 keys against 12.
constinit const TPrefKey kISBNPrefKeys[] = {
    {"iRealBX", Field(&TISBNParms::BX)},
    {"iRealBY", Field(&TISBNParms::BY)},
    {"iRealHosei", Field(&TISBNParms::Hosei)},
    {"iRealKakudai", Field(&TISBNParms::Kakudai)},
    {"iRealTakasa", Field(&TISBNParms::Takasa)},
    {"iRealBeara", Field(&TISBNParms::Beara)},
    {"bBeara", Field(&TISBNParms::bBeara)},
    {"bTonbo", Field(&TISBNParms::bTonbo)},
    {"bOcr", Field(&TISBNParms::bOcr)},
    {"bInfo", Field(&TISBNParms::bInfo)},
    {"bRF", Field(&TISBNParms::bRF)},
};

// Items 22 and 23 are one radio group: 22 carries bRF, 23 shows its opposite.
constinit const TDialogItem kISBNDialogItems[] = {
    {7, Field(&TISBNParms::BX)},      {9, Field(&TISBNParms::BY)},
    {11, Field(&TISBNParms::Hosei)},  {13, Field(&TISBNParms::Kakudai)},
    {15, Field(&TISBNParms::Takasa)}, {17, Field(&TISBNParms::Beara)},
    {16, Field(&TISBNParms::bBeara)}, {18, Field(&TISBNParms::bTonbo)},
    {19, Field(&TISBNParms::bOcr)},   {20, Field(&TISBNParms::bInfo)},
    {22, Field(&TISBNParms::bRF)},    {23, Field(&TISBNParms::bRF), true},
};

// Takes the count from the array's type, so it always matches the initializer: 12 action keys, 11
// preference keys and 12 dialog items.
template <typename T, size_t N>
constexpr int Count(const T (&)[N]) {
  return static_cast<int>(N);
}

}  // namespace

// Matches JanSetDefaults with an 11 mm height, plus bRF 1; memo and the derived fields are not
// touched, and IsbnDerive rewrites the derived fields at the start of each job.
void ISBNSetDefaults(void* block) {
  auto* p = static_cast<TISBNParms*>(block);
  p->BX = 0;
  p->BY = 0;
  p->Hosei = 0;
  p->Kakudai = 100;
  p->Takasa = kISBNNominalHeight;
  p->Beara = 0;
  p->bBeara = 0;
  p->bTonbo = 1;
  p->bOcr = 1;
  p->bInfo = 1;
  p->bRF = 1;
}

namespace {

// Both symbols are EAN-13 at the one magnification.
double ISBNNarrowestBar(const void* block) {
  // Uses the same formula as JanNarrowestBar, read through TISBNParms because the two blocks
  // differ in layout; for example, Kakudai 80 gives 800 × kJanNarrowestBar.
  return 1000.0 * kJanNarrowestBar * static_cast<const TISBNParms*>(block)->Kakudai / 100.0;
}

}  // namespace

// JanFrontEnd() cannot be used here because it fixes sizeof(TFilterParms) and the JAN key lists;
// this front end takes only the dialog rules and the reduction field from the family.
const TFrontEnd kISBNFrontEnd = {
    .blockSize = sizeof(TISBNParms),
    .memoOffset = offsetof(TISBNParms, memo),
    .prefSection = "Dorv_Barcode_ISBN",
    .actionKeys = kISBNActionKeys,
    .actionKeyCount = Count(kISBNActionKeys),
    .prefKeys = kISBNPrefKeys,
    .prefKeyCount = Count(kISBNPrefKeys),
    .dialogItems = kISBNDialogItems,
    .dialogItemCount = Count(kISBNDialogItems),
    .rules = JanDialogRules(kISBNNominalHeight),
    .SetDefaults = ISBNSetDefaults,
    .DoJob = DoJob,
    .reduction = Field(&TISBNParms::Hosei),
    .NarrowestBar = ISBNNarrowestBar,
};
