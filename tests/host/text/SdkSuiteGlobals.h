#pragma once

#include "assembly/Host.h"

// Points the SDK's suite globals at the host's tables, or clears them.
void acquireSdkSuites(host::Host& h);
void clearSdkSuites();
