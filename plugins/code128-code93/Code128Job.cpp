// The values of the Code 128 job: text in code set B or three-digit symbol
// values; a frame of at most 192 UTF-16 units, 65 bytes of text or 193 of
// code values (each with a trailing line break).
#include "Code128Encoder.h"
#include "CodeJob.h"

const TCodeSymbology gCodeSymbology = {11, 192, 65, 193, 3, kBadCodeLengthErr, EncodeCode128};
