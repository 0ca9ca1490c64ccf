/*
 * Resets a block's user fields and flags; the derived fields are left for the job to write.
 */
#include "WideNarrowParms.h"

void WideNarrowSetDefaults(TWideNarrowParms* p, float hoso, float futo) {
  p->BX = 0;
  p->BY = 0;
  p->Hosei = 0;
  p->Kakudai = 100;
  // Zero selects the automatic height, and zero bearer with bBeara off draws no frame.
  p->Takasa = 0;
  p->Beara = 0;
  p->Hoso = hoso;
  p->Futo = futo;
  p->bBeara = 0;
  p->bOcr = 1;
  p->bTonbo = 1;
  p->bInfo = 1;
}
