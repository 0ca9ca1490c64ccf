// EAN-13 (JAN) encoder and the modulo-10 check digit of the EAN/UPC family.
//
// Element widths are millimetres at 100 % magnification; the drawing scales
// them. The encoders append to a list the caller owns and never test its
// capacity: a whole EAN-13 symbol is 59 elements, well inside kJanListSize.
#ifndef QUENNET_JAN_ENCODER_H
#define QUENNET_JAN_ENCODER_H

#include <array>

#include "ASTypes.h"
#include "SPMessages.h"
#include "TDrawBlock.h"
#include "ErrorCodes.h"

// What one encoder call appends (the mode argument of every JAN family encoder).
inline constexpr int kEncodeStart = 1;   // start guard
inline constexpr int kEncodeCentre = 2;  // centre guard
inline constexpr int kEncodeEnd = 3;     // end guard
inline constexpr int kEncodeDigit = 4;   // one digit (any mode other than 1 to 3 does this)

// Size of the element list of every JAN family job.
inline constexpr int kJanListSize = 128;

// Nominal module (X dimension) at 100 %, in millimetres.
inline constexpr float kJanModule = 0.33f;

// Widths w1..w4 of each digit, millimetres at 100 %, in the order of set A
// (space, bar, space, bar).
//
// Set A of the EAN-13 symbology (ISO/IEC 15420), seven modules a digit, read as
// run lengths of space, bar, space, bar:
//   0 0001101 -> 3 2 1 1      5 0110001 -> 1 2 3 1
//   1 0011001 -> 2 2 2 1      6 0101111 -> 1 1 1 4
//   2 0010011 -> 2 1 2 2      7 0111011 -> 1 3 1 2
//   3 0111101 -> 1 4 1 1      8 0110111 -> 1 2 1 3
//   4 0100011 -> 1 1 3 2      9 0001011 -> 3 1 1 2
// each run times the 0.33 mm module.
//
// 1 and 7, and 2 and 8, have the same edge-to-similar-edge distances; a reader
// tells them apart only by how much of the character is bar. In set A the 1 and
// 2 hold less bar than the 7 and 8, so their bars are narrowed and those of 7
// and 8 widened by about 1/13 module (0.33 / 13 = 0.025 mm, taken as 0.03 mm);
// the neighbouring spaces give or take the same amount, so every digit still
// measures 2.31 mm (7 modules). Sets B and C reuse these four widths (B
// mirrored, C with bars and spaces swapped); there the 1 and 2 hold more bar
// than the 7 and 8, and the same table widens their bars, which again pushes
// the pairs apart.
//
// The values are the 32-bit floats nearest to the decimals.
inline constexpr std::array<std::array<float, 4>, 10> kJanWidths = {{
    {0.99f, 0.66f, 0.33f, 0.33f},  // 0: 3 2 1 1
    {0.69f, 0.63f, 0.69f, 0.30f},  // 1: 2 2 2 1, bars -0.03
    {0.69f, 0.30f, 0.69f, 0.63f},  // 2: 2 1 2 2, bars -0.03
    {0.33f, 1.32f, 0.33f, 0.33f},  // 3: 1 4 1 1
    {0.33f, 0.33f, 0.99f, 0.66f},  // 4: 1 1 3 2
    {0.33f, 0.66f, 0.99f, 0.33f},  // 5: 1 2 3 1
    {0.33f, 0.33f, 0.33f, 1.32f},  // 6: 1 1 1 4
    {0.30f, 1.02f, 0.30f, 0.69f},  // 7: 1 3 1 2, bars +0.03
    {0.30f, 0.69f, 0.30f, 1.02f},  // 8: 1 2 1 3, bars +0.03
    {0.99f, 0.33f, 0.33f, 0.66f},  // 9: 3 1 1 2
}};

// The narrowest bar any symbol of the family holds, millimetres at 100 %:
// every width of the table is a bar in one of the sets (A takes w2 and w4 as
// bars, B w3 and w1, C w1 and w3), so the narrowed bars of 1, 2, 7 and 8
// decide, not the module of the guards.
inline constexpr float kJanNarrowestBar = [] {
  float least = kJanModule;
  for (const auto& digit : kJanWidths)
    for (float w : digit) least = w < least ? w : least;
  return least;
}();
static_assert(kJanNarrowestBar == 0.30f, "0.33 mm less the 0.03 mm of 1, 2, 7 and 8");

// Bytes of the standard-layout human-readable string of an EAN-13 symbol,
// without the terminating zero that MakeJanReadable adds.
inline constexpr int kJanReadableLength = 16;

// Appends one part of an EAN-13 symbol to list[*count ...] and adds the
// widths to *total. mode kEncodeStart / kEncodeEnd: bar, space, bar;
// kEncodeCentre: space, bar, space, bar, space (position and character are not
// used). Any other mode: the digit ch at position pos (1 to 12): positions 7
// to 12 in set C, positions 1 to 6 in set A or B by the parity pattern of the
// leading digit lead (0..9; any other value gives set B throughout).
// Returns 0, or -1 (set A), -2 (set B), -3 (set C) when ch is not a digit;
// nothing is appended then. message is not used.
int ChangeJan(AIFilterMessage* message, int lead, long pos, char ch, TDrawBlock* list, int* count,
              int mode, float* total);

// Modulo-10 check value of the first n characters of text: mode 1 weighs the
// characters at indexes 0, 2, 4, ... by 3 (UPC-A, UPC-E, EAN-8), any other
// mode those at indexes 1, 3, 5, ... (EAN-13). Returns 1..10, where 10 stands
// for the check digit 0 (n < 1 also gives 10), or -1 for a non-digit.
int GetModulus10(char* text, int n, unsigned char mode);

// The check digit character of a GetModulus10 result: 10 (and 0) give '0',
// 1..9 their digit; anything else (a refusal) gives 0.
char CheckDigitChar(int modulus);

// Builds a whole EAN-13 symbol from the 13 characters of digits: the leading
// digit digits[0] chooses the parity, digits[1..12] are encoded at positions 1
// to 12 (the last one is the check digit and is encoded as given). The list is
// filled from index 0: *count and *total are set, not added to.
// Returns 0 (59 elements, 31.35 mm) or kBadCharErr for a non-digit.
ASErr EncodeJan13(const char* digits, TDrawBlock* list, int* count, float* total);

// The JAN job's encoding: text holds at least the 12 data digits (further
// bytes are not read). Computes the check digit into *check and builds the
// symbol as EncodeJan13. Returns 0, kBadLengthErr when text is shorter than 12
// bytes, or kBadCharErr when one of the 12 is not a digit.
ASErr EncodeJan(const char* text, TDrawBlock* list, int* count, float* total, char* check);

// The standard-layout human-readable string: d0, 0xA2 (at the start guard),
// d1..d6, 0xA6 (at the centre guard), d7..d11, the check digit, CR, then a
// terminating zero: readable needs kJanReadableLength + 1 bytes.
void MakeJanReadable(const char* text, char check, char* readable);

#endif
