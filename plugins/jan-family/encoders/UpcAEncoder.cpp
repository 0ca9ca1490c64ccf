/*
 * Encodes an eleven-digit UPC-A number with the EAN-13 widths and writes its readable line.
 * EncodeUPCA makes one ChangeUPCcode call per digit. The mode of each call adds the guard that
 * belongs beside that digit, and the long-bar flag set there marks the guards and the first and
 * last digit.
 */
#include "UpcAEncoder.h"

#include <cstring>

#include "JanElements.h"

using namespace jan_elements;

namespace {

// One UPC-A digit: set A on the left half (positions 0 to 5), set C on the right.
int AppendUPCDigit(long pos, char ch, TDrawBlock* list, int* count, float* total, uint8_t longBar) {
  // Position 11, the check digit, falls in the right half with positions 6 to 10.
  const bool left = pos <= 5;
  if (!IsDigit(ch)) return left ? -1 : -3;
  AppendDigit(list, count, total, ch - '0', left ? kSetA : kSetC, longBar);
  return 0;
}

}  // namespace

int ChangeUPCcode(AIFilterMessage* /*message*/, long pos, char ch, TDrawBlock* list, int* count,
                  int mode, float* total) {
  switch (mode) {
    case kEncodeStart:
      AppendGuard(list, count, total, kDrawBlockBar, 3, 1);
      return AppendUPCDigit(pos, ch, list, count, total, 1);
    case kEncodeCentre:
      AppendGuard(list, count, total, kDrawBlockSpace, 5, 1);
      return AppendUPCDigit(pos, ch, list, count, total, 0);
    case kEncodeEnd: {
      const int refusal = AppendUPCDigit(pos, ch, list, count, total, 1);
      if (refusal != 0) return refusal;
      AppendGuard(list, count, total, kDrawBlockBar, 3, 1);
      return 0;
    }
    default:
      return AppendUPCDigit(pos, ch, list, count, total, 0);
  }
}

ASErr EncodeUPCA(const char* text, TDrawBlock* list, int* count, float* total, char* check) {
  *count = 0;
  *total = 0.0f;
  const size_t n = strnlen(text, 11);
  // Past the first test n is 11, so this refuses a CR at byte 10, that is ten digits and a line
  // break.
  if (n < 11 || text[n - 1] == '\r') return kBadLengthErr;

  char digits[13] = {};
  std::memcpy(digits, text, 11);

  for (long pos = 0; pos < 11; ++pos) {
    // Digit 0 carries the start guard and digit 6 the centre guard, so neither guard needs a call
    // of its own.
    const int mode = pos == 0 ? kEncodeStart : pos == 6 ? kEncodeCentre : kEncodeDigit;
    if (ChangeUPCcode(nullptr, pos, digits[pos], list, count, mode, total) != 0) return kBadCharErr;
  }
  // For 03600029145: 3 × (0+6+0+2+1+5) + (3+0+0+9+4) = 58, and 10 - 8 = 2, so the check is '2'.
  const char c = CheckDigitChar(GetModulus10(digits, 11, 1));
  if (c == 0) return kBadCharErr;
  ChangeUPCcode(nullptr, 11, c, list, count, kEncodeEnd, total);
  *check = c;
  return kNoErr;
}

void MakeUPCAReadable(const char* text, char check, char* readable) {
  int k = 0;
  readable[k++] = text[0];
  readable[k++] = ' ';
  for (int i = 1; i <= 5; ++i) readable[k++] = text[i];
  readable[k++] = '\xA6';  // centre guard
  for (int i = 6; i <= 10; ++i) readable[k++] = text[i];
  readable[k++] = ' ';
  readable[k++] = check;
  readable[k++] = '\r';
  readable[k] = 0;
}
