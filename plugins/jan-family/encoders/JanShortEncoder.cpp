/*
 * Encodes seven digits as an EAN-8 element list and writes its human-readable line. EncodeJanShort
 * calls ChangeJan_short in drawing order: start guard, digits 0 to 3, centre guard, digits 4 to 6,
 * the computed check digit at position 7, then end guard. After a refusal the list keeps the
 * elements appended so far.
 */
#include "JanShortEncoder.h"

#include <cstring>

#include "JanElements.h"

using namespace jan_elements;

int ChangeJan_short(AIFilterMessage* /*message*/, long pos, char ch, TDrawBlock* list, int* count,
                    int mode, float* total) {
  if (mode == kEncodeStart || mode == kEncodeEnd) {
    AppendGuard(list, count, total, kDrawBlockBar, 3, 0);
    return 0;
  }
  if (mode == kEncodeCentre) {
    AppendGuard(list, count, total, kDrawBlockSpace, 5, 0);
    return 0;
  }
  // Positions 0 to 3 form the left half, and 4 to 7, the check digit included, form the right
  // half.
  const bool left = pos < 4;
  if (!IsDigit(ch)) return left ? -1 : -3;
  AppendDigit(list, count, total, ch - '0', left ? kSetA : kSetC, 0);
  return 0;
}

ASErr EncodeJanShort(const char* text, TDrawBlock* list, int* count, float* total, char* check) {
  *count = 0;
  *total = 0.0f;
  if (strnlen(text, 7) < 7 || text[6] == '\r') return kBadLengthErr;

  char digits[9] = {};
  std::memcpy(digits, text, 7);

  ChangeJan_short(nullptr, 0, 0, list, count, kEncodeStart, total);
  for (long pos = 0; pos < 7; ++pos) {
    if (ChangeJan_short(nullptr, pos, digits[pos], list, count, kEncodeDigit, total) != 0) {
      return kBadCharErr;
    }
    if (pos == 3) ChangeJan_short(nullptr, 0, 0, list, count, kEncodeCentre, total);
  }
  // Weight 3 falls on indexes 0, 2, 4 and 6: 4901234 gives 12+9+0+1+6+3+12 = 43, and 10 - 3 = 7,
  // so the check is '7'.
  const char c = CheckDigitChar(GetModulus10(digits, 7, 1));
  if (c == 0) return kBadCharErr;
  ChangeJan_short(nullptr, 7, c, list, count, kEncodeDigit, total);
  ChangeJan_short(nullptr, 0, 0, list, count, kEncodeEnd, total);
  *check = c;
  return kNoErr;
}

void MakeJanShortReadable(const char* text, char check, char* readable) {
  int k = 0;
  for (int i = 0; i <= 3; ++i) readable[k++] = text[i];
  readable[k++] = '\xA6';  // centre guard
  for (int i = 4; i <= 6; ++i) readable[k++] = text[i];
  readable[k++] = check;
  readable[k++] = '\r';
  readable[k] = 0;
}
