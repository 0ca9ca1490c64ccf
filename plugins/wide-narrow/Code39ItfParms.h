// The parameter block of the Code 39 and ITF filters: the narrow/wide fields,
// the check-character flag and the memo. A host memory handle kept by the host
// per filter.
#pragma once

#include "WideNarrowParms.h"

struct TFilterParms {
  TWideNarrowParms wn;
  unsigned char bCD;  // Code 39: modulo-43 check character; ITF: modulo-10 check digit
  char memo[256];     // copied onto every drawn part
};
