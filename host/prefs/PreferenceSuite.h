// The Preference suite, handed the preferences it reads and writes.
#pragma once

#include "../loader/SuiteRegistry.h"

namespace host {

class Preferences;

void registerPreferenceSuite(SuiteRegistry&, Preferences&);

}  // namespace host
