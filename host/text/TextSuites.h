// Every text suite: the text engine's, AI Font and AI Unicode String.
#pragma once

#include "../loader/SuiteRegistry.h"

namespace host {

void registerTextSuites(SuiteRegistry&);

}  // namespace host
