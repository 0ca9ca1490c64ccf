// The `transform` attribute as SVG defines it: a list of matrix(), translate(),
// scale(), rotate() (about the origin or a point), skewX() and skewY(),
// separated by spaces and/or commas, applied right to left.
#pragma once

#include <string_view>

#include "Geometry.h"

namespace host::svg {

// The matrix the list stands for; the identity for an empty or all-blank
// value. Throws SvgError at the offending byte for anything SVG does not
// allow there (an unknown function, a wrong number of arguments, a bad
// number, a missing parenthesis) and for a result that is not finite.
Matrix parseTransform(std::string_view value);

}  // namespace host::svg
