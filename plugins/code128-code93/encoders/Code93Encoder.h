// Code 93 encoder and its two modulo-47 check characters C and K.
//
// Element widths are points at the symbol's magnification, as for Code 128;
// the job's limits keep the longest symbol (415 elements) inside its 512.
#ifndef QUENNET_CODE93_ENCODER_H
#define QUENNET_CODE93_ENCODER_H

#include "ASTypes.h"
#include "Code128Encoder.h"
#include "ErrorCodes.h"
#include "TDrawBlock.h"

// Values 43 to 46 are the four shift characters ($) (%) (/) (+).
inline constexpr int kCode93MaxValue = 46;

// Appends the six elements of value 0 to 46 (9 modules), adds their widths to
// *total and returns the value; any other value returns -1, appending nothing.
int CharToCode93(float module, int value, TDrawBlock* list, int* count, float* total);

// One step of a symbol. mode kCodeStart: the start; kCodeStop: the stop with
// its termination bar (10 modules); both return 0. Any other mode: the value
// at position of text: codeMode 0 maps one byte through the 43-character set
// ("0"-"9", "A"-"Z", "-", ".", space, "$", "/", "+", "%"; anything else -1);
// codeMode 1 reads the two bytes from position on with "%d" (-1 when they
// hold no number). draw 1 appends it with CharToCode93 and returns that
// result; draw 0 returns the value.
int ChangeCode93(float module, long position, const char* text, TDrawBlock* list, int* count,
                 float* total, int mode, int draw, int codeMode);

// C and K of the n text bytes; 0, or -1 for a byte outside the character set.
// Appends nothing.
int GetModulus47(const char* text, int n, int* C, int* K);
// C and K of the n / 2 two-digit code values; 0, or -1 for a group that holds
// no number.
int GetModulus47_Code(const char* text, int n, int* C, int* K);

// A whole symbol from the n data bytes of text into list from index 0: start,
// the characters (or with codeValues the two-digit groups), C, K, stop.
// kBadCharErr for a refused character or value. The n bytes must not include
// the trailing line break; with codeValues n is even.
ASErr EncodeCode93(float module, const char* text, int n, bool codeValues, TDrawBlock* list,
                   int* count, float* total);

#endif
