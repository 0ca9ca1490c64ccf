// The values of the Code 93 job: text of the 43-character set or two-digit
// symbol values; a frame of at most 128 UTF-16 units, 65 bytes of text or 129
// of code values (each with a trailing line break).
#include "Code93Encoder.h"
#include "CodeJob.h"

const TCodeSymbology gCodeSymbology = {9, 128, 65, 129, 2, kBadCodeErr, EncodeCode93};
