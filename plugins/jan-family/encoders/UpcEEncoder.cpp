/*
 * Turns an eleven-digit UPC-A number of number system 0 into the six digits of its zero-suppressed
 * UPC-E symbol and encodes them. EncodeUPCE first computes the UPC-A check digit, because that
 * digit picks the parity of the six digits. ZeroSuppressUPCA then shortens the number, and
 * ChangeUPCEcode appends the start guard, six digits and end guard, 33 elements in all. The six
 * digits and the check digit go back to the caller for MakeUPCEReadable.
 */
#include "UpcEEncoder.h"

#include <cstring>

#include "JanElements.h"

using namespace jan_elements;

namespace {

// Parity of the six digits by the check digit, the number-system-0 table of
// the UPC-E symbology (A odd, G even).
constexpr std::array<const char*, 10> kUPCEParity = {
    "GGGAAA",  // 0
    "GGAGAA",  // 1
    "GGAAGA",  // 2
    "GGAAAG",  // 3
    "GAGGAA",  // 4
    "GAAGGA",  // 5
    "GAAAGG",  // 6
    "GAGAGA",  // 7
    "GAGAAG",  // 8
    "GAAGAG",  // 9
};

bool AllZeros(const char* from, int n) {
  for (int i = 0; i < n; ++i) {
    if (from[i] != '0') return false;
  }
  return true;
}

void SetDigits(char* digits, char e1, char e2, char e3, char e4, char e5, char e6) {
  digits[0] = e1;
  digits[1] = e2;
  digits[2] = e3;
  digits[3] = e4;
  digits[4] = e5;
  digits[5] = e6;
  digits[6] = 0;
}

}  // namespace

int ChangeUPCEcode(AIFilterMessage* /*message*/, long pos, char ch, TDrawBlock* list, int* count,
                   int mode, float* total, char check) {
  if (mode == kEncodeStart) {
    AppendGuard(list, count, total, kDrawBlockBar, 3, 1);
    return 0;
  }
  if (mode == kEncodeEnd) {
    // The UPC-E end guard is six one-module elements, starting with a space and ending on a bar;
    // the symbol has no centre guard.
    AppendGuard(list, count, total, kDrawBlockSpace, 6, 1);
    return 0;
  }
  if (pos < 1 || pos > 6 || !IsDigit(check)) return -1;
  // For check '4' the row is GAGGAA, so positions 1, 3 and 4 go in set B and positions 2, 5 and 6
  // in set A.
  const bool odd = kUPCEParity[check - '0'][pos - 1] == 'A';
  if (!IsDigit(ch)) return odd ? -1 : -2;
  AppendDigit(list, count, total, ch - '0', odd ? kSetA : kSetB, 0);
  return 0;
}

ASErr ZeroSuppressUPCA(const char* number, char* digits) {
  const char* in = number;
  if (in[0] != '0') return kBadUPCEErr;
  // in[1..5] is the manufacturer number, in[6..10] the product code. Each form
  // keeps the significant digits and names the form in the last UPC-E digit,
  // so the UPC-E form expands back to this same number.
  if (AllZeros(in + 6, 4) && in[10] >= '5' && in[10] <= '9') {
    // This form is tried first, so 01234000005, which also fits the next form, becomes 123405 and
    // not 123454.
    SetDigits(digits, in[1], in[2], in[3], in[4], in[5], in[10]);
  } else if (AllZeros(in + 5, 5)) {
    SetDigits(digits, in[1], in[2], in[3], in[4], in[10], '4');
  } else if (AllZeros(in + 4, 5)) {
    SetDigits(digits, in[1], in[2], in[3], in[9], in[10], '3');
  } else if (in[3] >= '0' && in[3] <= '2' && AllZeros(in + 4, 4)) {
    // 04210000526 takes this form and becomes 425261, whose last digit is the 1 of in[3].
    SetDigits(digits, in[1], in[2], in[8], in[9], in[10], in[3]);
  } else {
    return kBadUPCEErr;
  }
  return kNoErr;
}

ASErr EncodeUPCE(const char* text, TDrawBlock* list, int* count, float* total, char* digits,
                 char* check) {
  *count = 0;
  *total = 0.0f;
  const size_t n = strnlen(text, 11);
  if (n < 11 || text[n - 1] == '\r') return kBadLengthErr;

  char number[13] = {};
  std::memcpy(number, text, 11);
  // A non-digit makes GetModulus10 return -1, and CheckDigitChar turns that into 0.
  const char c = CheckDigitChar(GetModulus10(number, 11, 1));
  if (c == 0) return kBadCharErr;

  char e[7] = {};
  const ASErr err = ZeroSuppressUPCA(number, e);
  if (err != kNoErr) return err;

  ChangeUPCEcode(nullptr, 0, 0, list, count, kEncodeStart, total, c);
  for (long pos = 1; pos <= 6; ++pos) {
    if (ChangeUPCEcode(nullptr, pos, e[pos - 1], list, count, kEncodeDigit, total, c) != 0) {
      return kBadCharErr;
    }
  }
  ChangeUPCEcode(nullptr, 0, 0, list, count, kEncodeEnd, total, c);
  // Seven bytes are copied, the six digits and the zero that SetDigits wrote.
  std::memcpy(digits, e, sizeof e);
  *check = c;
  return kNoErr;
}

// The leading 0 is the only number system that ZeroSuppressUPCA accepts. The line is 0, space, six
// digits, space, check digit and CR, which is 10 bytes, then a terminating zero.
void MakeUPCEReadable(const char* digits, char check, char* readable) {
  int k = 0;
  readable[k++] = '0';
  readable[k++] = ' ';
  for (int i = 0; i < 6; ++i) readable[k++] = digits[i];
  readable[k++] = ' ';
  readable[k++] = check;
  readable[k++] = '\r';
  readable[k] = 0;
}
