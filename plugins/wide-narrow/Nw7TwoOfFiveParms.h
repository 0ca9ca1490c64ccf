// The parameter block of the NW-7, Industrial 2 of 5 and COOP 2 of 5 filters:
// the narrow/wide fields and the memo, no check option. A host memory handle
// kept by the host per filter.
#pragma once

#include "WideNarrowParms.h"

struct TFilterParms {
  TWideNarrowParms wn;
  char memo[256];  // copied onto every drawn part
};
