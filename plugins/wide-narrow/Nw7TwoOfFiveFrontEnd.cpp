/*
 * Fills the width fields of a new NW-7 or two-of-five block; the COOP widths are the plain ones
 * times 4.064, so the ratio stays 2.5.
 */
#include "Nw7TwoOfFiveFrontEnd.h"

void Nw7TwoOfFiveSetDefaults(void* block) {
  WideNarrowSetDefaults(&static_cast<TFilterParms*>(block)->wn, 0.25f, 0.625f);
}

void CoopSetDefaults(void* block) {
  WideNarrowSetDefaults(&static_cast<TFilterParms*>(block)->wn, 1.016f, 2.54f);
}
