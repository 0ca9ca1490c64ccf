// Numbers as the native writer spells them, made without std::to_chars'
// general search where the number is a short decimal (nearly every
// coordinate a drawing has). Each gives exactly the bytes its to_chars
// form gives.
#pragma once

namespace host::doc {

// std::to_chars(at, ..., v): the shortest text that reads back as v. Writes
// at most kMaxShortestText bytes ("-1.17549435e-38" is the longest kind).
inline constexpr int kMaxShortestText = 16;
char* shortestText(char* at, float v);

// The room fourDecimals may need, sign included (a huge double in fixed
// notation has over 300 digits).
inline constexpr int kMaxNumberText = 330;

// std::to_chars(at, ..., v, std::chars_format::fixed, 4) with the trailing
// zeros (and a bare point) taken off, and "-0" written "0".
char* fourDecimals(char* at, double v);

}  // namespace host::doc
