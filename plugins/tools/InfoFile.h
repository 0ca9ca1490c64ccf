// The barcode information file: one barcode a line, 19 fields separated by
// TAB, the line ended by CR. Information output writes it, automatic
// generation reads it; people make it by hand or from a spreadsheet. Bytes
// are taken as they stand (Shift-JIS text); there is no header, quoting or
// escape. Pure byte work, no host calls.
#pragma once

#include <stddef.h>

#include "ASTypes.h"

#define kInfoFieldCount 19
#define kInfoFieldSize 256  // 255 bytes and a terminating zero
// The longest line: every field full, each with its separator.
#define kInfoLineMax (kInfoFieldCount * kInfoFieldSize)

// The fields in line order, each named after the barcode tag it carries.
enum TInfoField {
  kInfoKind = 0,  // TB_KIND
  kInfoX,         // TB_X
  kInfoY,         // TB_Y
  kInfoHosei,     // TB_HOSEI
  kInfoKakudai,   // TB_KAKUDAI
  kInfoTakasa,    // TB_TAKASA
  kInfoBearaFlg,  // TB_BEARA_FLG
  kInfoBeara,     // TB_BEARA
  kInfoTonboFlg,  // TB_TONBO_FLG
  kInfoOcrFlg,    // TB_OCR_FLG
  kInfoInfoFlg,   // TB_INFO_FLG
  kInfoModule,    // TB_MODULE
  kInfoNarrow,    // TB_NARROW
  kInfoBold,      // TB_BOLD
  kInfoRfFlg,     // TB_RF_FLG
  kInfoCd,        // TB_CD
  kInfoCode,      // TB_CODE
  kInfoInput,     // TB_INPUT
  kInfoMemo,      // TB_MEMO of the group's first part
};

typedef char (*TInfoFields)[kInfoFieldSize];  // kInfoFieldCount fields

// Flag and arrangement values as written.
#define kInfoOn "ON"
#define kInfoOff "OFF"
#define kInfoLeft "\x8D\xB6"  /* 左 */
#define kInfoRight "\x89\x45" /* 右 */

// --- Reading ------------------------------------------------------------------

// Called with each complete line standing in the fields; a non-zero code
// ends the reading with that code.
typedef ASErr (*TInfoLineProc)(void* context, TInfoFields fields);

// Reads a file fed in pieces of any size. A TAB ends a field, CR, CR LF or
// LF end a line (so files saved on any system read alike), every other byte,
// a zero byte too, is data (a zero ends the field's value as a string). A
// last line without its line end counts like any other.
struct TInfoReader {
  TInfoFields fields;
  TInfoLineProc proc;
  void* context;
  int field;
  int position;
  bool afterCR;  // an LF right after a CR belongs to the same line end
  int line;      // lines read whole before the one being read (its number less 1)
  // The bytes of each field of the line, a zero byte counted like any other.
  int length[kInfoFieldCount];
};

// Clears the fields and starts reading.
void InfoReaderStart(TInfoReader* reader, TInfoFields fields, TInfoLineProc proc, void* context);
// Processes the bytes: kColumnErr for a line of more or fewer than 19 fields
// (an empty line too), kStringLengthErr for a field of more than 255 bytes,
// or the first non-zero code of the line procedure. The lines before the
// failing one have been processed; `line` + 1 is the failing line's number
// and, after kColumnErr and kStringLengthErr, `field` the field it stopped in
// (for kColumnErr, the fields the line had, less one).
ASErr InfoReaderFeed(TInfoReader* reader, const char* bytes, size_t count);
// The end of the file: processes a last line that lacks its line end.
ASErr InfoReaderFinish(TInfoReader* reader);

// --- Checking ------------------------------------------------------------------

// What keeps a field from being taken as it stands: the tool would keep other
// text than the file holds, or read another number than a person reads.
enum TInfoFault {
  kInfoFieldGood = 0,
  kInfoByteOrderMark,  // opens with a UTF-8 byte-order mark (0xEF 0xBB 0xBF)
  kInfoZeroByte,       // holds a zero byte, where its value would end
  kInfoHexadecimal,    // a number written in hexadecimal ("0x64")
  kInfoInfinite,       // an infinity ("inf")
  kInfoNotANumber,     // "nan"
};

// The field's `length` bytes: a byte-order mark at their start, else the
// first zero byte (its index into *at).
TInfoFault InfoBytesFault(const char* bytes, int length, int* at);
// Whether field `index` of a line holds a number.
bool InfoIsNumberField(int index);
// How the number at the start of a number field is written other than in
// decimal (*read the value "%f" takes from it); kInfoFieldGood when it is
// decimal or there is none.
TInfoFault InfoNumberFault(const char* field, double* read);

// A number field as "%f" reads it: leading white space skipped, the longest
// number at the start taken ("12.5abc" is 12.5); 0.0 when there is none.
float InfoNumber(const char* field);
// On exactly when the field is "ON".
bool InfoFlag(const char* field);

// --- Writing ------------------------------------------------------------------

// The first field holding a byte that would break the line (TAB, CR, LF),
// or -1 when the line can be written and read back as it is.
int InfoUnwritableField(TInfoFields fields);
// The line's bytes into out (kInfoLineMax bytes): each field with its TAB,
// the last with the CR. Returns the length.
size_t InfoFormatLine(TInfoFields fields, char* out);
