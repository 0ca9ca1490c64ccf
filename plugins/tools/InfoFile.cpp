/*
 * Implements the barcode information file's reader, field checks and line writer. The reader works
 * as a byte-driven state machine: InfoReaderStart binds the caller's field buffers, line procedure
 * and context, and InfoReaderFeed stores each byte at fields[field][position]. At every line end,
 * endLine hands a complete line to the procedure and then clears the buffers, so the reader must
 * be started before it is fed and finished once after the last piece. The checks and
 * InfoFormatLine each work on one field or one line and keep no state.
 */
#include "InfoFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ErrorCodes.h"

namespace {

constexpr char kTab = '\t';
constexpr char kCR = '\r';
constexpr char kLF = '\n';

// Zeroes every byte of all fields, so any field a line never reached reads as an empty, terminated
// string.
void clearFields(TInfoReader* r) {
  // The fields are kInfoFieldCount contiguous arrays of kInfoFieldSize bytes, so one memset covers
  // them all.
  std::memset(r->fields, 0, kInfoFieldCount * kInfoFieldSize);
  std::memset(r->length, 0, sizeof r->length);
  r->field = 0;
  r->position = 0;
}

ASErr endLine(TInfoReader* r) {
  r->fields[r->field][r->position] = '\0';
  r->length[r->field] = r->position;
  // A short line keeps its count of fields for the error's message.
  if (r->field != kInfoFieldCount - 1) return kColumnErr;
  // Only a line whose last field index is 18, meaning exactly 19 fields, reaches the procedure.
  ASErr error = r->proc(r->context, r->fields);
  // Cleared whether the procedure failed or not.
  clearFields(r);
  // Counts only lines the procedure accepted, so line + 1 still numbers a failing line.
  if (!error) ++r->line;
  return error;
}

}  // namespace

void InfoReaderStart(TInfoReader* reader, TInfoFields fields, TInfoLineProc proc, void* context) {
  reader->fields = fields;
  reader->proc = proc;
  reader->context = context;
  reader->afterCR = false;
  reader->line = 0;
  clearFields(reader);
}

ASErr InfoReaderFeed(TInfoReader* r, const char* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const char c = bytes[i];
    const bool afterCR = r->afterCR;
    // Set before the LF test, so in CR LF the CR ends the line and the LF is skipped. CR CR
    // instead makes an empty line, which endLine rejects with kColumnErr.
    r->afterCR = c == kCR;
    if (c == kLF && afterCR) continue;
    if (c == kCR || c == kLF) {
      if (ASErr error = endLine(r)) return error;
    } else if (c == kTab) {
      r->fields[r->field][r->position] = '\0';
      r->length[r->field] = r->position;
      // A 19th TAB would index past the last field, so it fails before anything is stored there.
      if (++r->field == kInfoFieldCount) return kColumnErr;
      r->position = 0;
    } else {
      r->fields[r->field][r->position] = c;
      // The byte is stored before the check. A 255-byte field ends at position 255 and keeps index
      // 255 for its zero, while a 256th byte makes 256 > 255 and fails.
      if (++r->position > kInfoFieldSize - 1) return kStringLengthErr;
    }
  }
  return kNoErr;
}

ASErr InfoReaderFinish(TInfoReader* r) {
  // A file that is empty or ends with its line end leaves nothing pending.
  if (r->field == 0 && r->position == 0) return kNoErr;
  return endLine(r);
}

TInfoFault InfoBytesFault(const char* bytes, int length, int* at) {
  if (length >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0) return kInfoByteOrderMark;
  if (const void* zero = std::memchr(bytes, 0, static_cast<size_t>(length))) {
    *at = static_cast<int>(static_cast<const char*>(zero) - bytes);
    return kInfoZeroByte;
  }
  return kInfoFieldGood;
}

bool InfoIsNumberField(int index) {
  switch (index) {
    case kInfoX:
    case kInfoY:
    case kInfoHosei:
    case kInfoKakudai:
    case kInfoTakasa:
    case kInfoBeara:
    case kInfoModule:
    case kInfoNarrow:
    case kInfoBold:
      return true;
    default:
      return false;
  }
}

// "%f" reads what strtod reads, which is hexadecimal, infinities and "nan"
// as well as decimal: a decimal number is made of signs, digits, a point and
// an exponent's 'e' alone, and each of the others takes a letter besides.
TInfoFault InfoNumberFault(const char* field, double* read) {
  char* end = nullptr;
  const double value = std::strtod(field, &end);
  const char* number = field;
  while (number < end && std::strchr(" \t\n\v\f\r", *number)) ++number;
  // For "0x64", strtod reads 4 bytes but only "0" is in the decimal set, so 1 < 4 marks it. *read
  // is set only when a fault is returned.
  if (number == end || std::strspn(number, "+-.0123456789eE") >= static_cast<size_t>(end - number))
    return kInfoFieldGood;
  *read = value;
  if (std::isnan(value)) return kInfoNotANumber;
  if (std::isinf(value)) return kInfoInfinite;
  return kInfoHexadecimal;
}

float InfoNumber(const char* field) {
  float value = 0.0f;
  // A failed scan gives 0.0f, and a double value narrows to float.
  return std::sscanf(field, "%f", &value) == 1 ? value : 0.0f;
}

bool InfoFlag(const char* field) { return std::strcmp(field, kInfoOn) == 0; }

int InfoUnwritableField(TInfoFields fields) {
  for (int i = 0; i < kInfoFieldCount; ++i)
    if (std::strpbrk(fields[i], "\t\r\n")) return i;
  return -1;
}

size_t InfoFormatLine(TInfoFields fields, char* out) {
  size_t n = 0;
  for (int i = 0; i < kInfoFieldCount; ++i) {
    // Capping at 255 bytes bounds the line at 19 × 255 bytes plus 19 separators, which is 4864, or
    // kInfoLineMax.
    size_t length = strnlen(fields[i], kInfoFieldSize - 1);
    std::memcpy(out + n, fields[i], length);
    n += length;
    // No terminating zero is written, so out is a byte count, not a string.
    out[n++] = i == kInfoFieldCount - 1 ? kCR : kTab;
  }
  return n;
}
