// Japan Post customer barcode (the 4-state postal code of addresses):
// conversion of an address text into the 20 information characters, the
// modulo-19 check character and the bar types of the symbol.
//
// Every element, bar or space, is one pitch wide, so the elements carry no
// width: a bar's value is its type, a space's is 1. The total the encoder keeps
// is the symbol's length in millimetres at the nominal 0.6 mm pitch.
#ifndef QUENNET_ZIP_ENCODER_H
#define QUENNET_ZIP_ENCODER_H

#include <array>

#include "ASTypes.h"
#include "ErrorCodes.h"
#include "SPMessages.h"
#include "TDrawBlock.h"

// Bar types, numbered as the job draws them.
inline constexpr int kZipLongBar = 1;    // full height
inline constexpr int kZipAscender = 2;   // from the top down to the foot of the timing bar
inline constexpr int kZipDescender = 3;  // from the top of the timing bar to the bottom
inline constexpr int kZipTimingBar = 4;  // short, centred

// Size of the job's element list; a symbol always takes kZipSymbolElements.
inline constexpr int kZipListSize = 256;
inline constexpr int kZipSymbolElements = 133;
// Information characters of every symbol; the check character follows them.
inline constexpr int kZipInfoCharacters = 20;
// The symbol's length at the nominal pitch: 133 pitches of 0.6 mm.
inline constexpr double kZipPitchMM = 0.6;
inline constexpr double kZipCharacterMM = 3.6;

// The bar combination table of the customer barcode standard: the three bar
// types of each symbol character, left to right. Row order is the order of the
// check-digit value table (value = row index): '0' to '9' are 0 to 9, '-' is
// 10, and the control codes CC1 to CC8, written 'A' to 'H', are 11 to 18.
inline constexpr char kZipSymbolCharacters[] = "0123456789-ABCDEFGH";
inline constexpr std::array<std::array<unsigned char, 3>, 19> kBarCombinationTable = {{
    {1, 4, 4},  // 0
    {1, 1, 4},  // 1
    {1, 3, 2},  // 2
    {3, 1, 2},  // 3
    {1, 2, 3},  // 4
    {1, 4, 1},  // 5
    {3, 2, 1},  // 6
    {2, 1, 3},  // 7
    {2, 3, 1},  // 8
    {4, 1, 1},  // 9
    {4, 1, 4},  // - (hyphen)
    {3, 2, 4},  // A: CC1
    {3, 4, 2},  // B: CC2
    {2, 3, 4},  // C: CC3
    {4, 3, 2},  // D: CC4, also the padding of short addresses
    {2, 4, 3},  // E: CC5
    {4, 2, 3},  // F: CC6
    {4, 4, 1},  // G: CC7
    {1, 1, 1},  // H: CC8
}};

// The start and stop codes of the standard (the stop code ends on a bar).
inline constexpr std::array<unsigned char, 2> kStartCode = {1, 3};
inline constexpr std::array<unsigned char, 2> kStopCode = {3, 1};

// The alphabet conversion table of the standard: a letter is a control code
// followed by a digit, A to J as CC1 0..9, K to T as CC2 0..9, U to Z as
// CC3 0..5. Indexed by letter - 'A'.
struct TZipLetterPair {
  char control;
  char digit;
};
inline constexpr std::array<TZipLetterPair, 26> kAlphabetConversionTable = {{
    {'A', '0'}, {'A', '1'}, {'A', '2'}, {'A', '3'}, {'A', '4'}, {'A', '5'},
    {'A', '6'}, {'A', '7'}, {'A', '8'}, {'A', '9'},  // A to J
    {'B', '0'}, {'B', '1'}, {'B', '2'}, {'B', '3'}, {'B', '4'}, {'B', '5'},
    {'B', '6'}, {'B', '7'}, {'B', '8'}, {'B', '9'},                          // K to T
    {'C', '0'}, {'C', '1'}, {'C', '2'}, {'C', '3'}, {'C', '4'}, {'C', '5'},  // U to Z
}};

// The check-digit value of a symbol character (its row in the tables above),
// or -1 for anything else, lower-case letters included.
int ZipCharacterValue(char ch);

// Appends the six elements (bar, space, bar, space, bar, space) of symbol
// character ch to list[*count ...], raises *count by 6 and *total by 3.6 mm.
// Returns 0, or -1 when ch is not a symbol character; nothing is appended
// then. message is not used.
int ChangeZIP(AIFilterMessage* message, char ch, TDrawBlock* list, int* count, float* total);

// The check character of the first 20 symbol characters: the one whose value
// brings the sum of all 21 values to a multiple of 19. ' ' when one of the 20
// is not a symbol character.
char GetModulusZip(const char* symbols);

// The whole symbol of an address text (zero-terminated, at most 255 bytes):
// start code, 20 information characters, check character, stop code, from
// list[0]; *count and *total are set. One trailing CR is ignored; a hyphen at
// index 3 (a postcode typed NNN-NNNN) is passed over, any other is encoded;
// letters of either case become their control-code pairs; reading stops at
// 20 symbol characters (a pair straddling the 20th keeps its control code)
// and short texts are padded with CC4. symbols receives the 21 characters
// (information and check) and a terminating zero: at least 22 bytes.
// Returns 0, or kBadCharErr for a byte that is neither a letter nor a symbol
// character among those read.
ASErr EncodeZip(const char* text, TDrawBlock* list, int* count, float* total, char* symbols);

#endif
