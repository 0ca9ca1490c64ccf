// What the Code 128 and Code 93 encoders share: elements written as a run of
// module counts, and the decimal groups of code-value input.
#ifndef QUENNET_CODE_PATTERNS_H
#define QUENNET_CODE_PATTERNS_H

#include "TDrawBlock.h"

// Appends one element per digit of pattern ('1' to '4' modules of width
// module), bar first and then alternating, adding each width to *total.
void AppendModules(float module, const char* pattern, TDrawBlock* list, int* count, float* total);

// Reads the width bytes of text from position on as one decimal number, as
// "%d" does. False when they hold no number at all.
bool ReadCodeGroup(const char* text, long position, int width, int* value);

#endif
