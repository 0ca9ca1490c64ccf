// Short JAN (EAN-8) encoder. Same widths, guards and calling contract as
// ChangeJan; the left half is always set A and the right half set C, so there
// is no leading digit and no parity pattern.
#ifndef QUENNET_JAN_SHORT_ENCODER_H
#define QUENNET_JAN_SHORT_ENCODER_H

#include "JanEncoder.h"

// Bytes of the standard-layout human-readable string of an EAN-8 symbol,
// without the terminating zero that MakeJanShortReadable adds.
inline constexpr int kJanShortReadableLength = 10;

// Appends one part of an EAN-8 symbol: the guards as ChangeJan (position and
// character not used, so a non-digit is accepted there); any other mode the
// digit ch at position pos, set A below position 4, set C from 4 on.
// Returns 0, or -1 (set A) / -3 (set C) when ch is not a digit; nothing is
// appended then. message is not used.
int ChangeJan_short(AIFilterMessage* message, long pos, char ch, TDrawBlock* list, int* count,
                    int mode, float* total);

// The short JAN job's encoding of the text buffer, of which the first 7 bytes
// are the data (further bytes are not read). Computes the check digit into
// *check (weight 3 on the first, third, ... digit) and builds the 43-element,
// 22.11 mm symbol into list from index 0.
// Returns 0; kBadLengthErr when text is shorter than 7 bytes or its seventh byte is
// CR (six digits and a line break); kBadCharErr when one of the 7 is not a digit.
ASErr EncodeJanShort(const char* text, TDrawBlock* list, int* count, float* total, char* check);

// d0..d3, 0xA6 (at the centre guard), d4..d6, the check digit, CR and a
// terminating zero: readable needs kJanShortReadableLength + 1 bytes.
void MakeJanShortReadable(const char* text, char check, char* readable);

#endif
