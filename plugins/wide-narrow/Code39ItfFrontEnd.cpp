/*
 * Fills a new Code 39 or ITF block with the shared default widths and the check character off.
 */
#include "Code39ItfFrontEnd.h"

void Code39ItfSetDefaults(void* block) {
  auto* p = static_cast<TFilterParms*>(block);
  WideNarrowSetDefaults(&p->wn, 0.25f, 0.625f);
  p->bCD = 0;
}
