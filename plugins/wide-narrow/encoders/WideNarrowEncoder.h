// Encoders of the wide/narrow bar symbologies (Code 39, Interleaved 2 of 5,
// NW-7, Industrial 2 of 5, COOP 2 of 5).
//
// Element widths are points already scaled by the magnification: the caller
// passes the narrow and wide widths it derived from its block, so the same
// emitter serves filters whose widths live in different fields or are fixed.
// The encoders append to a list the caller owns, at index *count, and never
// test its capacity: the jobs size their lists for the longest text they accept.
#ifndef QUENNET_WIDE_NARROW_ENCODER_H
#define QUENNET_WIDE_NARROW_ENCODER_H

#include "TDrawBlock.h"

// The two element widths of a symbol, points.
struct TBarWidths {
  float narrow;
  float wide;
};

// What one encoder call appends (the mode argument).
inline constexpr int kWideStart = 1;  // start pattern
inline constexpr int kWideStop = 3;   // stop pattern
inline constexpr int kWideData = 4;   // data (any mode other than 1 and 3)

// Code 39. Mode kWideStart or kWideStop: appends the start/stop character '*'
// and returns 0. Any other mode: the character c is mapped to its value 0 to
// 42; a character outside the set returns -1 and appends nothing; with draw 1
// its ten elements are appended (CharToCode39) and its value returned; with
// any other draw nothing is appended and the value is returned (the check
// pass). position is not used.
int ChangeCode39(const TBarWidths* widths, long position, char c, TDrawBlock* list, int* count,
                 float* total, int mode, unsigned char draw);

// Appends the ten elements of the Code 39 value (0 to 42): five bars and four
// spaces, then the narrow inter-character gap; adds their widths to *total and
// returns the value. Any other value returns -1 and appends nothing.
int CharToCode39(const TBarWidths* widths, int value, TDrawBlock* list, int* count, float* total);

// The Code 39 value of a character (the weight of the modulo-43 check), -1
// for a character outside the set.
int Code39Value(char c);

// Interleaved 2 of 5. Mode kWideStart: appends the start (narrow bar, space,
// bar, space); kWideStop: the stop (wide bar, narrow space, narrow bar); both
// return 0 without looking at the digits. Any other mode appends element k
// (0 to 4) of the pair: a bar as wide as element k of first's pattern, then a
// space as wide as element k of second's, and returns 0. A first digit outside
// '0' to '9' or k outside 0 to 4 returns -1, a second digit outside '0' to '9'
// returns -2; nothing is appended then. position is not used.
int ChangeITF(const TBarWidths* widths, long position, char first, char second, TDrawBlock* list,
              int* count, int mode, int k, float* total);

// NW-7 (Codabar). Appends the seven elements of character c (four bars, three
// spaces) and the narrow gap after it, and returns 0; a character outside the
// table returns -1 and appends nothing. The start/stop characters are the
// lower-case a to d (or t, n, *, e); the byte 0x5C is encoded as '$'.
// position is not used.
int ChangeNW7(const TBarWidths* widths, long position, char c, TDrawBlock* list, int* count,
              float* total);

// Industrial 2 of 5. Mode kWideStart appends the start (wide, wide, narrow
// bar), kWideStop the stop (wide, narrow, wide bar), every bar followed by a
// narrow space but the stop's last; the character is not looked at. Any
// other mode appends the five bars of the digit c, each followed by a narrow
// space; a character outside '0' to '9' returns -1 and appends nothing.
// Returns 0 otherwise. position is not used.
int ChangeINDUST2OF5(const TBarWidths* widths, long position, char c, TDrawBlock* list, int* count,
                     int mode, float* total);

// COOP 2 of 5. Mode kWideStart appends the start (wide bar, narrow space,
// wide bar, narrow space), kWideStop the stop (narrow bar, wide space, wide
// bar); the character is not looked at. Any other mode appends the digit c's
// bar, space, bar, space, bar and a narrow space; a character outside '0' to
// '9' returns -1 and appends nothing. Returns 0 otherwise. position is not
// used.
int ChangeCOOP2OF5(const TBarWidths* widths, long position, char c, TDrawBlock* list, int* count,
                   int mode, float* total);

#endif
