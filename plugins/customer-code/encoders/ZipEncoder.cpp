/*
 * Builds the Japan Post customer barcode for an address text as a flat list of draw elements.
 * EncodeZip appends the start code and then reads the text into at most 20 symbol characters,
 * turning letters into control-code pairs. It pads short texts with CC4 and appends the check
 * character and the stop code. ChangeZIP appends each character's three bars and spaces, and
 * AddLength keeps the running length. Every finished symbol is 133 elements: 4 for the start code,
 * 21 × 6 for the characters and 3 for the stop code. It is 79.8 mm long, from 2.4 + 21 × 3.6 +
 * 1.8.
 */
#include "ZipEncoder.h"

#include <cstring>

namespace {

// Writes at list[*count] without checking capacity, so the caller's list must hold a whole symbol.
void Append(TDrawBlock* list, int* count, unsigned char kind, unsigned char value) {
  TDrawBlock& e = list[*count];
  e.kind = kind;
  e.longBar = 0;
  e.value = value;
  ++*count;
}

void AddLength(float* total, double mm) { *total = static_cast<float>(*total + mm); }

bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

int ZipCharacterValue(char ch) {
  if (ch == '\0') return -1;
  // strchr on a zero byte would match the terminator, which is why zero is rejected first; the
  // value is the offset in kZipSymbolCharacters, for example 'D' gives 14.
  const char* at = std::strchr(kZipSymbolCharacters, ch);
  return at ? static_cast<int>(at - kZipSymbolCharacters) : -1;
}

int ChangeZIP(AIFilterMessage* /*message*/, char ch, TDrawBlock* list, int* count, float* total) {
  const int value = ZipCharacterValue(ch);
  // Rejected characters return before anything is appended, so *count and *total stay as they
  // were.
  if (value < 0) return -1;
  for (unsigned char type : kBarCombinationTable[value]) {
    Append(list, count, kDrawBlockBar, type);
    Append(list, count, kDrawBlockSpace, 1);
  }
  AddLength(total, kZipCharacterMM);
  return 0;
}

char GetModulusZip(const char* symbols) {
  int sum = 0;
  for (int i = 0; i < kZipInfoCharacters; ++i) {
    const int value = ZipCharacterValue(symbols[i]);
    if (value < 0) return ' ';
    sum += value;
  }
  // For example, twenty 'D' pads sum to 280, and 280 % 19 = 14, so the check is (19 - 14) % 19 =
  // 5, giving '5'; the outer % 19 maps a zero remainder to '0' rather than index 19.
  return kZipSymbolCharacters[(19 - sum % 19) % 19];
}

ASErr EncodeZip(const char* text, TDrawBlock* list, int* count, float* total, char* symbols) {
  *count = 0;
  *total = 0.0f;
  std::memset(symbols, 0, kZipInfoCharacters + 2);
  Append(list, count, kDrawBlockBar, kStartCode[0]);
  Append(list, count, kDrawBlockSpace, 1);
  Append(list, count, kDrawBlockBar, kStartCode[1]);
  Append(list, count, kDrawBlockSpace, 1);
  AddLength(total, 4 * kZipPitchMM);

  size_t n = std::strlen(text);
  // Only one trailing CR is dropped; the loop encodes any other control byte, and ChangeZIP
  // rejects it.
  if (n > 0 && text[n - 1] == '\r') --n;

  // One more than 20: a letter's pair may straddle the 20th character.
  char read[kZipInfoCharacters + 1];
  int k = 0;
  for (size_t i = 0; i < n && k < kZipInfoCharacters; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The index is the byte's place in the text, not in read, so the skip applies only to the
    // fourth byte.
    if (i == 3 && c == '-') continue;
    if (IsUpper(c) || IsLower(c)) {
      const TZipLetterPair& pair = kAlphabetConversionTable[(IsUpper(c) ? c - 'A' : c - 'a')];
      ChangeZIP(nullptr, pair.control, list, count, total);
      ChangeZIP(nullptr, pair.digit, list, count, total);
      read[k++] = pair.control;
      read[k++] = pair.digit;
      continue;
    }
    // On this error the list already holds the start code and the characters read so far.
    if (ChangeZIP(nullptr, static_cast<char>(c), list, count, total) != 0) return kBadCharErr;
    read[k++] = static_cast<char>(c);
  }
  // k reaches 21 only when a letter starts at the 20th place; the six elements and 3.6 mm just
  // removed belong to that letter's digit.
  if (k > kZipInfoCharacters) {
    // The control code stays the 20th character; its digit goes.
    k = kZipInfoCharacters;
    *count -= 6;
    AddLength(total, -kZipCharacterMM);
  }
  std::memcpy(symbols, read, static_cast<size_t>(k));
  for (; k < kZipInfoCharacters; ++k) {
    ChangeZIP(nullptr, 'D', list, count, total);
    symbols[k] = 'D';
  }

  const char check = GetModulusZip(symbols);
  if (ChangeZIP(nullptr, check, list, count, total) != 0) return kBadCharErr;
  symbols[kZipInfoCharacters] = check;

  Append(list, count, kDrawBlockBar, kStopCode[0]);
  Append(list, count, kDrawBlockSpace, 1);
  Append(list, count, kDrawBlockBar, kStopCode[1]);
  AddLength(total, 3 * kZipPitchMM);
  return kNoErr;
}
