// Text-engine references over the host's stories, for the parts of the host
// that hand them to plug-ins (a text frame's GetATETextRange).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "ATETypes.h"
#include "Story.h"

namespace host::text {

// A new reference (count 1) to the range [begin, end) of the story, both
// clamped to it. The range shares ownership of the story. Whoever receives it
// releases it through the ATE TextRange suite.
TextRangeRef newTextRange(std::shared_ptr<Story> story, size_t begin, size_t end);

// Text-engine objects (ranges, features, inspectors, arrays, fonts) not yet
// released: tests check that plug-ins balance their references.
size_t liveTextObjects();

// The units a plug-in last read from a range (GetContents): when it then
// converts them and the conversion fails, the host can say the text came from
// a text frame.
std::u16string& lastContents();

}  // namespace host::text
