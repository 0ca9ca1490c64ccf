/*
 * Builds a Code 93 symbol as a list of alternating bar and space elements: start, one character
 * per text byte (or per two-digit group with code values), the check characters C and K, then the
 * stop with its termination bar. EncodeCode93 draws each step through ChangeCode93, which maps
 * input to a value with CharValue or ReadCodeGroup and appends it through CharToCode93 and
 * AppendModules. The checks come from a second pass over the same text, GetModulus47 or
 * GetModulus47_Code, which read values without drawing and hand them to CheckPair. The
 * static_asserts check the pattern tables at compile time.
 */
#include "Code93Encoder.h"

#include <array>
#include <cstring>

#include "CodePatterns.h"

namespace {

// The character set of Code 93 (ANSI/AIM BC5), values 0 to 46: module
// counts of bar, space, bar, space, bar, space. 0-9, A-Z, then - . space $ / + %, then the
// shift characters ($) (%) (/) (+).
constexpr std::array<const char*, 47> kCode93CharacterSet = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114",  //  0-7
    "131211", "141111", "211113", "211212", "211311", "221112", "221211", "231111",  //  8-15
    "112113", "112212", "112311", "122112", "132111", "111123", "111222", "111321",  // 16-23
    "121122", "131121", "212112", "212211", "211122", "211221", "221121", "222111",  // 24-31
    "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",  // 32-39
    "112131", "113121", "211131", "121221", "312111", "311121", "122211",            // 40-46
};

// The 43 data characters in value order.
constexpr char kCode93Characters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// A character's index in this string is its Code 93 value, so the order must match
// kCode93CharacterSet entries 0 to 42.
static_assert(sizeof kCode93Characters == 44, "43 characters and the zero");

// Start, and stop with its termination bar.
constexpr const char* kCode93Start = "111141";
constexpr const char* kCode93Stop = "1111411";

// Sums the digits of a pattern to get its width in modules; for example, "131112" gives 9.
constexpr int Modules(const char* p) {
  int all = 0;
  for (int i = 0; p[i]; ++i) all += p[i] - '0';
  return all;
}
// The static_assert below evaluates this at compile time, so a mistyped table entry stops the
// build.
constexpr bool TableWellFormed() {
  for (const char* p : kCode93CharacterSet)
    if (Modules(p) != 9) return false;
  return Modules(kCode93Start) == 9 && Modules(kCode93Stop) == 10;
}
static_assert(TableWellFormed(), "Code 93 characters are 9 modules, the stop 10");

int CharValue(unsigned char byte) {
  // strchr also matches the string's terminating zero, which would give 43, a shift character; a
  // zero byte is therefore refused first.
  if (byte == 0) return -1;
  const char* at = std::strchr(kCode93Characters, byte);
  // The offset is the value; for example, 'A' is at offset 10.
  return at ? static_cast<int>(at - kCode93Characters) : -1;
}

// C weighs the data from the right 1 to 20, K the data and C 1 to 15; both
// restart at 1 after their largest weight.
void CheckPair(const int* values, int m, int* C, int* K) {
  long c = 0, k = 0;
  for (int i = 0; i < m; ++i) {
    // Worked example for "AB" (values 10, 11): 10 gets C weight 2 and K weight 3, and 11 gets
    // weights 1 and 2. That makes C = 31 and K = (52 + 31) % 47 = 36.
    const int place = m - i;  // 1 for the last value
    c += static_cast<long>((place - 1) % 20 + 1) * values[i];
    // The last data value gets K weight 2 because C itself is weighed 1 when it is added below.
    k += static_cast<long>(place % 15 + 1) * values[i];
  }
  *C = m > 0 ? static_cast<int>(c % 47) : 0;
  *K = m > 0 ? static_cast<int>((k + *C) % 47) : 0;
}

}  // namespace

int CharToCode93(float module, int value, TDrawBlock* list, int* count, float* total) {
  // The range check also guards the table index.
  if (value < 0 || value > kCode93MaxValue) return -1;
  AppendModules(module, kCode93CharacterSet[static_cast<size_t>(value)], list, count, total);
  return value;
}

int ChangeCode93(float module, long position, const char* text, TDrawBlock* list, int* count,
                 float* total, int mode, int draw, int codeMode) {
  if (mode == kCodeStart) {
    AppendModules(module, kCode93Start, list, count, total);
    return 0;
  }
  if (mode == kCodeStop) {
    AppendModules(module, kCode93Stop, list, count, total);
    return 0;
  }
  int value = -1;
  if (codeMode == 0) {
    // Lowercase letters and any byte outside the 43 are refused, so shift values 43 to 46 can only
    // come from code-value input.
    value = CharValue(static_cast<unsigned char>(text[position]));
    if (value < 0) return -1;
  } else if (!ReadCodeGroup(text, position, 2, &value)) {
    return -1;
  }
  if (!draw) return value;
  return CharToCode93(module, value, list, count, total);
}

int GetModulus47(const char* text, int n, int* C, int* K) {
  int values[256];
  int m = 0;
  // At most 256 values are collected; bytes after them do not enter C or K.
  for (int i = 0; i < n && m < 256; ++i) {
    values[m] = ChangeCode93(0, i, text, nullptr, nullptr, nullptr, kCodeValue, 0, 0);
    if (values[m] < 0) return -1;
    ++m;
  }
  CheckPair(values, m, C, K);
  return 0;
}

int GetModulus47_Code(const char* text, int n, int* C, int* K) {
  int values[128];
  int m = 0;
  // Groups start at even positions. A final lone byte is not read, and the range check relies on
  // the drawing pass that EncodeCode93 runs first.
  for (long pos = 0; pos + 1 < n && m < 128; pos += 2) {
    if (!ReadCodeGroup(text, pos, 2, &values[m])) return -1;
    ++m;
  }
  CheckPair(values, m, C, K);
  return 0;
}

ASErr EncodeCode93(float module, const char* text, int n, bool codeValues, TDrawBlock* list,
                   int* count, float* total) {
  *count = 0;
  *total = 0;
  const int codeMode = codeValues ? 1 : 0;
  ChangeCode93(module, 0, text, list, count, total, kCodeStart, 1, codeMode);
  const int step = codeValues ? 2 : 1;
  // A refused value stops at once; list and *count then hold only what was appended so far.
  for (long i = 0; i < n; i += step)
    if (ChangeCode93(module, i, text, list, count, total, kCodeValue, 1, codeMode) < 0)
      return kBadCharErr;
  int C = 0, K = 0;
  const int r = codeValues ? GetModulus47_Code(text, n, &C, &K) : GetModulus47(text, n, &C, &K);
  if (r < 0) return kBadCharErr;
  // C is appended before K, matching the order in which K already includes C.
  CharToCode93(module, C, list, count, total);
  CharToCode93(module, K, list, count, total);
  ChangeCode93(module, 0, text, list, count, total, kCodeStop, 1, codeMode);
  return kNoErr;
}
