// Filter and action handling. The deliverables register no filter yet: each
// answers the filter and action messages with success and does nothing.
#include "Plugin.h"

ASErr addFilters(SPInterfaceMessage*) { return kNoErr; }
ASErr filterGetParms(AIFilterMessage*) { return kNoErr; }
ASErr goFilter(AIFilterMessage*) { return kNoErr; }
ASErr DoAction(DoActionMessage*) { return kNoErr; }
