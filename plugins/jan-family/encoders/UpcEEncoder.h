// UPC-E: the zero-suppressed six-digit form of a number-system-0 UPC-A number.
// The UPC-A check digit is not drawn as bars; it selects the odd/even parity of
// the six digits.
#ifndef QUENNET_UPCE_ENCODER_H
#define QUENNET_UPCE_ENCODER_H

#include "JanEncoder.h"

// Bytes of the UPC-E human-readable string, without the terminating zero that
// MakeUPCEReadable adds.
inline constexpr int kUPCEReadableLength = 11;

// Appends to list[*count ...], adding each width to *total, by mode:
//   kEncodeStart: start guard, bar, space, bar (long);
//   kEncodeEnd:   end guard, space, bar, space, bar, space, bar (long);
//   other:        the digit ch at position pos (1 to 6), short, with the
//                 parity that the check digit check ('0'..'9') gives that
//                 position: odd = set A, even = set B of the EAN table.
// Returns 0; -1 when pos is outside 1..6, check is not a digit, or ch is not a
// digit at an odd-parity position; -2 when ch is not a digit at an
// even-parity position. Nothing is appended on a refusal. message is not used.
int ChangeUPCEcode(AIFilterMessage* message, long pos, char ch, TDrawBlock* list, int* count,
                   int mode, float* total, char check);

// The six UPC-E digits (E[1] to E[6]) of the 11-digit UPC-A number in number,
// written to digits[0..5] with a terminating zero (7 bytes). Tries, in this
// order, the suppression of a product code 0000x with x 5..9, of a
// manufacturer ending in 0 with product 0000x, of a manufacturer ending in 00
// with product 000xx, and of a manufacturer ending in 000, 100 or 200 with
// product 00xxx. Returns 0, or kBadUPCEErr when number does not begin with the
// number system 0 or none of the forms fits.
ASErr ZeroSuppressUPCA(const char* number, char* digits);

// The UPC-E job's encoding of the text buffer, of which the first 11 bytes are
// the UPC-A number without its check digit (further bytes are not read).
// Computes the check digit into *check, the six UPC-E digits into digits (7
// bytes, zero-terminated), and builds the 33-element, 16.83 mm symbol into
// list from index 0. Returns, testing in this order: kBadLengthErr when the text is
// shorter than 11 bytes or its last byte within the 11 is CR; kBadCharErr when
// one of the 11 is not a digit; kBadUPCEErr when the number has no UPC-E form.
ASErr EncodeUPCE(const char* text, TDrawBlock* list, int* count, float* total, char* digits,
                 char* check);

// '0', space, the six UPC-E digits, space, the check digit, CR and a
// terminating zero: readable needs kUPCEReadableLength + 1 bytes.
void MakeUPCEReadable(const char* digits, char check, char* readable);

#endif
