#include "Code128Encoder.h"

#include <array>

#include "CodePatterns.h"

namespace {

// The symbol characters of ISO/IEC 15417 (Code 128), values 0 to 105: module
// counts of bar, space, bar, space, bar, space. Values 0 to 94 are the code
// set B characters space to "~" (byte - 32); 103, 104, 105 are Start A, B, C.
constexpr std::array<const char*, 106> kCode128SymbolCharacters = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312",  //   0-7
    "132212", "221213", "221312", "231212", "112232", "122132", "122231", "113222",  //   8-15
    "123122", "123221", "223211", "221132", "221231", "213212", "223112", "312131",  //  16-23
    "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321",  //  24-31
    "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",  //  32-39
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121",  //  40-47
    "313121", "211331", "231131", "213113", "213311", "213131", "311123", "311321",  //  48-55
    "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224",  //  56-63
    "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",  //  64-71
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",  //  72-79
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",  //  80-87
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113",  //  88-95
    "114311", "411113", "411311", "113141", "114131", "311141", "411131", "211412",  //  96-103
    "211214", "211232",                                                              // 104-105
};

// The stop character and its termination bar: 2331112.
constexpr const char* kCode128Stop = "2331112";

// Every character is 11 modules with an even number of them in bars (the
// standard's self-check); a typing error in the table breaks one of the two.
constexpr bool WellFormed(const char* p, int modules) {
  int all = 0, bars = 0;
  for (int i = 0; p[i]; ++i) {
    all += p[i] - '0';
    if (i % 2 == 0) bars += p[i] - '0';
  }
  return all == modules && bars % 2 == 0;
}
constexpr bool TableWellFormed() {
  for (const char* p : kCode128SymbolCharacters)
    if (!WellFormed(p, 11)) return false;
  return WellFormed(kCode128Stop, 13);
}
static_assert(TableWellFormed(), "Code 128 symbol characters");

// Weight of the value at data position i is i + 1, the start's weight 1.
int Code128Check(long sum) { return static_cast<int>(sum % 103); }

}  // namespace

int CharToCode128(float module, int value, TDrawBlock* list, int* count, float* total) {
  if (value < 0 || value > kCode128MaxValue) return -1;
  AppendModules(module, kCode128SymbolCharacters[static_cast<size_t>(value)], list, count, total);
  return value;
}

int ChangeCode128(float module, long position, const char* text, TDrawBlock* list, int* count,
                  float* total, int mode, int draw, int codeMode) {
  if (mode == kCodeStart) {
    CharToCode128(module, kCode128StartB, list, count, total);
    return 0;
  }
  if (mode == kCodeStop) {
    AppendModules(module, kCode128Stop, list, count, total);
    return 0;
  }
  int value = -1;
  if (codeMode == 0) {
    const auto byte = static_cast<unsigned char>(text[position]);
    if (byte < 32 || byte > 126) return -1;
    value = byte - 32;
  } else {
    if (!ReadCodeGroup(text, position, 3, &value)) return -1;
    if (position == 0 && (value < kCode128StartA || value > kCode128StartC)) return -2;
  }
  if (!draw) return value;
  return CharToCode128(module, value, list, count, total);
}

int GetModulus103(float module, const char* text, int n, TDrawBlock* list, int* count, float* total,
                  int codeMode) {
  long sum = 0;
  if (codeMode == 0) {
    sum = kCode128StartB;
    for (int i = 0; i < n; ++i) {
      const int x = ChangeCode128(module, i, text, nullptr, nullptr, nullptr, kCodeValue, 0, 0);
      if (x < 0) return -1;
      sum += static_cast<long>(i + 1) * x;
    }
  } else {
    // Without a first group there is no start value to begin the sum with.
    if (n <= 0) return -1;
    for (int j = 0; 3 * j < n; ++j) {
      int x = 0;
      if (!ReadCodeGroup(text, 3L * j, 3, &x)) return -1;
      sum += static_cast<long>(j == 0 ? 1 : j) * x;
    }
  }
  return CharToCode128(module, Code128Check(sum), list, count, total);
}

ASErr EncodeCode128(float module, const char* text, int n, bool codeValues, TDrawBlock* list,
                    int* count, float* total) {
  *count = 0;
  *total = 0;
  const int codeMode = codeValues ? 1 : 0;
  if (!codeValues) {
    ChangeCode128(module, 0, text, list, count, total, kCodeStart, 1, 0);
  } else if (n <= 0) {
    // No groups: no start character, so no symbol.
    return kBadCodeErr;
  }
  const int step = codeValues ? 3 : 1;
  for (long i = 0; i < n; i += step) {
    const int r = ChangeCode128(module, i, text, list, count, total, kCodeValue, 1, codeMode);
    if (r == -2) return kBadCodeErr;
    if (r < 0) return kBadCharErr;
  }
  if (GetModulus103(module, text, n, list, count, total, codeMode) < 0) return kBadCharErr;
  ChangeCode128(module, 0, text, list, count, total, kCodeStop, 1, 0);
  return kNoErr;
}
