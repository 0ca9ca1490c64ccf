// The Action Manager suite, handed the loader (whose plug-ins it names) and
// the host's actions.
#pragma once

#include "../loader/Loader.h"

namespace host {

class ActionManager;

void registerActionManagerSuite(SuiteRegistry&, Loader&, ActionManager&);

}  // namespace host
