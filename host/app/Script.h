// `quennet script FILE`: one host session running a list of commands, so that
// plug-ins, preferences, recorded actions and the current document carry from
// one line to the next.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Commands.h"

namespace quennet {

class Session;

// Splits one line into words as a shell does: blanks separate words, double
// quotes keep blanks and ';' in a word (\" and \\ inside them stand for " and
// \), single quotes keep everything up to the next one, a backslash outside
// quotes takes the next character as it is, and a '#' that starts a word
// starts a comment. Throws std::invalid_argument for an unclosed quote, a
// backslash ending the line or an unquoted ';'.
std::vector<std::string> splitWords(std::string_view line);

// Runs the script's lines in order in the session. The first line that fails
// is reported on `err` as "NAME:LINE: message" and ends the script with 1;
// otherwise the session's own exit status (see Session::finish).
int runScript(Session& session, std::string_view script, const std::string& name,
              std::ostream& err);

void registerScriptCommand(CLI::App& app, Runners& runners);

}  // namespace quennet
