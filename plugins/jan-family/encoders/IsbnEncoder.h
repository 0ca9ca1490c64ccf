// ISBN (Japanese book code): the input check and the encoding of one text into
// its two EAN-13 symbols (the ISBN and the price/classification symbol), their
// digit lines and the two-line text block.
//
// The text, positions from 0:
//   0-12  the 12 ISBN digits without the check digit, with one '-' at one of
//         positions 6 to 11 (978410-123456)
//   13    '-'
//   14-16 the flag 191 or 192 (192: the price is in yen)
//   17    '-'
//   18-21 the classification code, four digits
//   22    '-'
//   23-   the price, one to five digits
//   and optionally one final CR.
#ifndef QUENNET_ISBN_ENCODER_H
#define QUENNET_ISBN_ENCODER_H

#include "JanEncoder.h"

// Size of each of the record's strings, as the job's other text buffers.
inline constexpr int kISBNStringSize = 256;

// Everything the ISBN layout draws from one text.
struct TISBNSymbols {
  TDrawBlock isbnList[kJanListSize];  // the ISBN symbol, 59 elements
  int isbnCount;
  float isbnTotal;                     // millimetres at 100 %
  TDrawBlock priceList[kJanListSize];  // the price symbol, 59 elements
  int priceCount;
  float priceTotal;
  // The 12 ISBN digits, the check digit and CR: the ISBN symbol's data and
  // its digit line (9784101234564).
  char isbnData[kISBNStringSize];
  // Flag, classification, the price right-aligned in five digits, the check
  // digit and CR: the price symbol's data and its digit line (1920093015004).
  char priceData[kISBNStringSize];
  // The ISBN line (ISBN978-4-10-123456-4), CR, the price line (C0093 \1500E,
  // with 0x5C, the yen sign of Shift-JIS, or P for flag 191), blanks up to 33
  // bytes from the start of the block, CR.
  char textBlock[kISBNStringSize];
};

// 0 when the first length bytes of text (less one final CR) have the form
// above with 0 to 5 price digits, else kBadLengthErr. A text without the hyphen in
// positions 6 to 11 is refused: its thirteenth digit would otherwise be taken
// as the ISBN symbol's check digit without being checked.
ASErr CheckISBNStr(char* text, int length);

// Checks the zero-terminated text as CheckISBNStr and fills symbols (every
// field is rewritten; nothing of an earlier text stays). Returns 0, kBadLengthErr
// from the check, or kBadCharErr for a text without price digits.
ASErr EncodeISBN(const char* text, TISBNSymbols* symbols);

#endif
