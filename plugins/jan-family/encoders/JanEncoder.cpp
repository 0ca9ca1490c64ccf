#include "JanEncoder.h"

#include <cstring>

#include "JanElements.h"

using namespace jan_elements;

namespace {

// Parity of positions 1 to 6 by the leading digit, the EAN-13 table of
// ISO/IEC 15420 (A odd, B even). The leading digit is not drawn as bars: it is
// read back from this pattern. Leading 0 gives all A, the UPC-A symbol.
constexpr std::array<const char*, 10> kJanParity = {
    "AAAAAA",  // 0
    "AABABB",  // 1
    "AABBAB",  // 2
    "AABBBA",  // 3
    "ABAABB",  // 4
    "ABBAAB",  // 5
    "ABBBAA",  // 6
    "ABABAB",  // 7
    "ABABBA",  // 8
    "ABBABA",  // 9
};

}  // namespace

int ChangeJan(AIFilterMessage* /*message*/, int lead, long pos, char ch, TDrawBlock* list,
              int* count, int mode, float* total) {
  if (mode == kEncodeStart || mode == kEncodeEnd) {
    AppendGuard(list, count, total, kDrawBlockBar, 3, 0);
    return 0;
  }
  if (mode == kEncodeCentre) {
    AppendGuard(list, count, total, kDrawBlockSpace, 5, 0);
    return 0;
  }

  DigitSet set;
  int refusal;
  if (pos > 6) {
    set = kSetC;
    refusal = -3;
  } else if (lead >= 0 && lead <= 9 && pos >= 1 && kJanParity[lead][pos - 1] == 'A') {
    set = kSetA;
    refusal = -1;
  } else {
    // Pattern B, a leading digit outside 0..9, or a position before the first
    // digit (which has no parity of its own).
    set = kSetB;
    refusal = -2;
  }
  if (!IsDigit(ch)) return refusal;
  AppendDigit(list, count, total, ch - '0', set, 0);
  return 0;
}

int GetModulus10(char* text, int n, unsigned char mode) {
  if (n < 1) return 10;
  int sum = 0;
  for (int i = 0; i < n; ++i) {
    const char c = text[i];
    if (!IsDigit(c)) return -1;
    const bool even = i % 2 == 0;
    const int weight = (mode == 1) == even ? 3 : 1;
    sum += (c - '0') * weight;
  }
  return 10 - sum % 10;
}

char CheckDigitChar(int modulus) {
  if (modulus == 10) return '0';
  if (modulus >= 0 && modulus <= 9) return static_cast<char>('0' + modulus);
  return 0;
}

ASErr EncodeJan13(const char* digits, TDrawBlock* list, int* count, float* total) {
  *count = 0;
  *total = 0.0f;
  // The leading digit is tested before anything is appended: it picks the parity.
  if (!IsDigit(digits[0])) return kBadCharErr;
  const int lead = digits[0] - '0';

  ChangeJan(nullptr, lead, 0, 0, list, count, kEncodeStart, total);
  // Stops at the first refusal, so a short text is never read past its end.
  for (long pos = 1; pos <= 12; ++pos) {
    if (ChangeJan(nullptr, lead, pos, digits[pos], list, count, kEncodeDigit, total) != 0) {
      return kBadCharErr;
    }
    if (pos == 6) ChangeJan(nullptr, lead, 0, 0, list, count, kEncodeCentre, total);
  }
  ChangeJan(nullptr, lead, 0, 0, list, count, kEncodeEnd, total);
  return kNoErr;
}

ASErr EncodeJan(const char* text, TDrawBlock* list, int* count, float* total, char* check) {
  *count = 0;
  *total = 0.0f;
  if (strnlen(text, 12) < 12) return kBadLengthErr;

  char digits[14] = {};
  std::memcpy(digits, text, 12);
  const char c = CheckDigitChar(GetModulus10(digits, 12, 0));
  if (c == 0) return kBadCharErr;
  digits[12] = c;

  const ASErr err = EncodeJan13(digits, list, count, total);
  if (err != kNoErr) return err;
  *check = c;
  return kNoErr;
}

void MakeJanReadable(const char* text, char check, char* readable) {
  int k = 0;
  readable[k++] = text[0];
  readable[k++] = '\xA2';  // start guard
  for (int i = 1; i <= 6; ++i) readable[k++] = text[i];
  readable[k++] = '\xA6';  // centre guard
  for (int i = 7; i <= 11; ++i) readable[k++] = text[i];
  readable[k++] = check;
  readable[k++] = '\r';
  readable[k] = 0;
}
