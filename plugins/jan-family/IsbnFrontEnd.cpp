#include "IsbnFrontEnd.h"

#include <cstddef>

#include "JanFrontEnd.h"
#include "Job.h"

#define ISBN_FIELD(type, name) \
  TParmRef { type, offsetof(TISBNParms, name) }

// 右 is 0x89 0x45, 左 0x8D 0xB6 in Shift-JIS.
const char* const kISBNSideTexts[2] = {"\x89\x45", "\x8D\xB6"};

namespace {

// Recorded, played and registered in this order; automatic generation plays
// the same list for the kind "ISBN".
const TActionKey kISBNActionKeys[] = {
    {ActionKey("aa01"), ISBN_FIELD(kParmReal, BX), true},
    {ActionKey("aa02"), ISBN_FIELD(kParmReal, BY), true},
    {ActionKey("aa03"), ISBN_FIELD(kParmReal, Hosei), true},
    {ActionKey("aa04"), ISBN_FIELD(kParmReal, Kakudai), true},
    {ActionKey("aa05"), ISBN_FIELD(kParmReal, Takasa), true},
    {ActionKey("aa06"), ISBN_FIELD(kParmBool, bBeara), true},
    {ActionKey("aa07"), ISBN_FIELD(kParmReal, Beara), true},
    {ActionKey("aa08"), ISBN_FIELD(kParmBool, bTonbo), true},
    {ActionKey("aa09"), ISBN_FIELD(kParmBool, bOcr), true},
    {ActionKey("aa10"), ISBN_FIELD(kParmBool, bInfo), true},
    {ActionKey("aa11"), ISBN_FIELD(kParmBool, bRF), true, kISBNSideTexts},
    {ActionKey("aa12"), ISBN_FIELD(kParmString, memo), false},
};

const TPrefKey kISBNPrefKeys[] = {
    {"iRealBX", ISBN_FIELD(kParmReal, BX)},
    {"iRealBY", ISBN_FIELD(kParmReal, BY)},
    {"iRealHosei", ISBN_FIELD(kParmReal, Hosei)},
    {"iRealKakudai", ISBN_FIELD(kParmReal, Kakudai)},
    {"iRealTakasa", ISBN_FIELD(kParmReal, Takasa)},
    {"iRealBeara", ISBN_FIELD(kParmReal, Beara)},
    {"bBeara", ISBN_FIELD(kParmBool, bBeara)},
    {"bTonbo", ISBN_FIELD(kParmBool, bTonbo)},
    {"bOcr", ISBN_FIELD(kParmBool, bOcr)},
    {"bInfo", ISBN_FIELD(kParmBool, bInfo)},
    {"bRF", ISBN_FIELD(kParmBool, bRF)},
};

// Items 22 and 23 are one radio group: 22 carries bRF, 23 shows its opposite.
const TDialogItem kISBNDialogItems[] = {
    {7, ISBN_FIELD(kParmReal, BX)},      {9, ISBN_FIELD(kParmReal, BY)},
    {11, ISBN_FIELD(kParmReal, Hosei)},  {13, ISBN_FIELD(kParmReal, Kakudai)},
    {15, ISBN_FIELD(kParmReal, Takasa)}, {17, ISBN_FIELD(kParmReal, Beara)},
    {16, ISBN_FIELD(kParmBool, bBeara)}, {18, ISBN_FIELD(kParmBool, bTonbo)},
    {19, ISBN_FIELD(kParmBool, bOcr)},   {20, ISBN_FIELD(kParmBool, bInfo)},
    {22, ISBN_FIELD(kParmBool, bRF)},    {23, ISBN_FIELD(kParmBool, bRF), true},
};

template <typename T, size_t N>
constexpr int Count(const T (&)[N]) {
  return static_cast<int>(N);
}

}  // namespace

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
};
