// Code 128 encoder and its modulo-103 check character.
//
// Element widths are points at the symbol's magnification: k times the
// magnified module u for an element of k modules. The encoders append to a
// list the caller owns and never test its capacity; the job's length limits
// keep the longest symbol (409 elements) inside its 512.
#ifndef QUENNET_CODE128_ENCODER_H
#define QUENNET_CODE128_ENCODER_H

#include "ASTypes.h"
#include "ErrorCodes.h"
#include "TDrawBlock.h"

// What one ChangeCode128 / ChangeCode93 call does (the mode argument).
inline constexpr int kCodeStart = 1;  // the start character
inline constexpr int kCodeStop = 3;   // the stop pattern
inline constexpr int kCodeValue = 4;  // one data position (any mode but 1 and 3)

// Symbol values 103 to 105: the three start characters; the last value.
inline constexpr int kCode128StartA = 103;
inline constexpr int kCode128StartB = 104;
inline constexpr int kCode128StartC = 105;
inline constexpr int kCode128MaxValue = 105;

// Appends the six elements of symbol value 0 to 105 (11 modules of width
// module), adds their widths to *total and returns the value; any other
// value returns -1 and appends nothing.
int CharToCode128(float module, int value, TDrawBlock* list, int* count, float* total);

// One step of a symbol. mode kCodeStart: Start B; kCodeStop: the stop pattern
// with its termination bar (13 modules); both return 0. Any other mode: the
// symbol value at position of text: codeMode 0 reads one byte (32 to 126 give
// byte - 32, else -1); codeMode 1 reads the three bytes from position on as a
// decimal number ("%d": leading blanks and a sign accepted, reading stops at
// the first non-digit), -1 when they hold no number, and at position 0 -2 for
// anything but a start character. draw 1 appends the value with
// CharToCode128 and returns its result; draw 0 returns the value.
int ChangeCode128(float module, long position, const char* text, TDrawBlock* list, int* count,
                  float* total, int mode, int draw, int codeMode);

// The modulo-103 check value of the n data bytes of text (codeMode 0: code
// set B characters behind Start B; codeMode 1: the three-digit groups, the
// first being the start), appended with CharToCode128 and returned; -1 (and
// nothing appended) when a character or a group is refused.
int GetModulus103(float module, const char* text, int n, TDrawBlock* list, int* count, float* total,
                  int codeMode);

// A whole symbol from the n data bytes of text into list from index 0
// (*count and *total are set): Start B, the characters, the check, the stop;
// or with codeValues the three-digit groups (the user's start first), the
// check, the stop. kBadCharErr for a refused character or group value,
// kBadCodeErr for a first group that is no start character (or no group at
// all). The n bytes must not include the trailing line break.
ASErr EncodeCode128(float module, const char* text, int n, bool codeValues, TDrawBlock* list,
                    int* count, float* total);

#endif
