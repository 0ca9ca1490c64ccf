// Placeholder for the JAN job until it lands.
#include "AISuites.h"
ASErr DoJob(AIFilterMessage*, AIArtHandle**, ASInt32) { return kNoErr; }
