// Action values typed by a user, as the command line takes them.
#pragma once

#include <string>
#include <vector>

#include "ActionManager.h"

namespace host {

// The value for playing `event`, from "KEY=VALUE" texts: KEY is one of the
// event's four-character keys (aa01), VALUE is read by the key's registered
// type: a real number, 0/1/true/false, a 32-bit integer, or UTF-8 text that is
// converted to the platform encoding. Keys are set in the order given; keys not
// given stay absent. Throws HostError(kHostBadParameterErr) naming the first
// assignment it cannot take.
ParamValue parseAssignments(const ActionEvent& event, const std::vector<std::string>& assignments);

// "aa01" for 'aa01'.
std::string keyText(ActionParamKeyID key);

}  // namespace host
