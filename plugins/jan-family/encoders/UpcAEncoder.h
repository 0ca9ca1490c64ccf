// UPC-A encoder. Widths as the EAN-13 encoder; it also marks the elements that
// the drawing extends to the guard-bar height (long-bar flag): the three guards
// and the first and last digit.
#ifndef QUENNET_UPCA_ENCODER_H
#define QUENNET_UPCA_ENCODER_H

#include "JanEncoder.h"

// Bytes of the UPC-A human-readable string, without the terminating zero that
// MakeUPCAReadable adds.
inline constexpr int kUPCAReadableLength = 16;

// Appends to list[*count ...], adding each width to *total, by mode:
//   kEncodeStart:  start guard (bar, space, bar), then the digit; all long;
//   kEncodeCentre: centre guard (5 elements, long), then the digit (short);
//   kEncodeEnd:    the digit, then the end guard (bar, space, bar); all long;
//   other:         the digit alone (short).
// The digit ch goes in set A at a position of 5 or less and in set C above.
// Returns 0, or -1 (set A) / -3 (set C) when ch is not a digit: the digit is
// not appended, but a guard appended before it stays (kEncodeStart,
// kEncodeCentre). message is not used.
int ChangeUPCcode(AIFilterMessage* message, long pos, char ch, TDrawBlock* list, int* count,
                  int mode, float* total);

// The UPC-A job's encoding of the text buffer, of which the first 11 bytes are
// the number (further bytes are not read). Computes the check digit into
// *check (weight 3 on the first, third, ... digit) and builds the 59-element,
// 31.35 mm symbol into list from index 0.
// Returns 0; kBadLengthErr when the text is shorter than 11 bytes or its last byte
// within the 11 is CR; kBadCharErr when one of the 11 is not a digit.
ASErr EncodeUPCA(const char* text, TDrawBlock* list, int* count, float* total, char* check);

// d0, space, d1..d5, 0xA6 (at the centre guard), d6..d10, space, the check
// digit, CR and a terminating zero: readable needs kUPCAReadableLength + 1.
void MakeUPCAReadable(const char* text, char check, char* readable);

#endif
