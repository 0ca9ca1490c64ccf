#include "IsbnEncoder.h"

#include <cstring>

#include "JanElements.h"

using namespace jan_elements;

namespace {

constexpr int kShortestText = 22;  // up to the classification code, no price
constexpr int kLongestText = 28;   // five price digits
constexpr int kPriceStart = 23;
constexpr int kTextBlockWidth = 33;  // ISBN line, CR and a price line of at least 11

// Length of the data: a final CR is not part of it.
int DataLength(const char* text, int length) {
  if (length > 0 && text[length - 1] == '\r') return length - 1;
  return length;
}

ASErr CheckText(const char* text, int length) {
  const int n = DataLength(text, length);
  if (n < kShortestText || n > kLongestText) return kBadLengthErr;

  bool hyphen = false;  // the one hyphen of the ISBN part
  for (int i = 0; i < n; ++i) {
    const char c = text[i];
    if (i <= 5) {
      if (!IsDigit(c)) return kBadLengthErr;
    } else if (i <= 12) {
      if (c == '-') {
        if (i == 12 || hyphen) return kBadLengthErr;
        hyphen = true;
      } else if (!IsDigit(c)) {
        return kBadLengthErr;
      }
    } else if (i == 13 || i == 17 || i == 22) {
      if (c != '-') return kBadLengthErr;
    } else {
      if (!IsDigit(c)) return kBadLengthErr;
      if (i == 14 && c != '1') return kBadLengthErr;
      if (i == 15 && c != '9') return kBadLengthErr;
      if (i == 16 && c != '1' && c != '2') return kBadLengthErr;
    }
  }
  // Thirteen digits would leave no room for a computed check digit.
  if (!hyphen) return kBadLengthErr;
  return kNoErr;
}

}  // namespace

ASErr CheckISBNStr(char* text, int length) { return CheckText(text, length); }

ASErr EncodeISBN(const char* text, TISBNSymbols* symbols) {
  *symbols = TISBNSymbols{};
  const int length = static_cast<int>(strnlen(text, kISBNStringSize));
  const ASErr err = CheckText(text, length);
  if (err != kNoErr) return err;
  const int n = DataLength(text, length);

  // ISBN symbol: the 12 digits of positions 0 to 12 and their check digit.
  char* isbn = symbols->isbnData;
  int k = 0;
  for (int i = 0; i <= 12; ++i) {
    if (text[i] != '-') isbn[k++] = text[i];
  }
  const char c1 = CheckDigitChar(GetModulus10(isbn, 12, 0));
  if (c1 == 0) return kBadCharErr;
  isbn[12] = c1;
  isbn[13] = '\r';
  ASErr e = EncodeJan13(isbn, symbols->isbnList, &symbols->isbnCount, &symbols->isbnTotal);
  if (e != kNoErr) return e;

  // Price symbol: flag, classification, price padded to five digits.
  const int p = n - kPriceStart;
  if (p < 1) return kBadCharErr;
  char* price = symbols->priceData;
  std::memcpy(price, text + 14, 3);
  std::memcpy(price + 3, text + 18, 4);
  std::memset(price + 7, '0', 5 - p);
  std::memcpy(price + 12 - p, text + kPriceStart, p);
  const char c2 = CheckDigitChar(GetModulus10(price, 12, 0));
  if (c2 == 0) return kBadCharErr;
  price[12] = c2;
  price[13] = '\r';
  e = EncodeJan13(price, symbols->priceList, &symbols->priceCount, &symbols->priceTotal);
  if (e != kNoErr) return e;

  // Text block. ISBN line: ISBN978-4-10-123456-4 (the group after the prefix
  // and the registration group as typed, then the same check digit).
  char* block = symbols->textBlock;
  k = 0;
  auto put = [&](const char* from, int count) {
    std::memcpy(block + k, from, count);
    k += count;
  };
  put("ISBN", 4);
  put(text, 3);
  block[k++] = '-';
  block[k++] = text[3];
  block[k++] = '-';
  put(text + 4, 9);
  block[k++] = '-';
  block[k++] = c1;
  block[k++] = '\r';
  // Price line: C0093 \1500E; flag 191 prints P in place of the yen sign.
  block[k++] = 'C';
  put(text + 18, 4);
  block[k++] = ' ';
  block[k++] = text[16] == '1' ? 'P' : '\x5C';
  put(text + kPriceStart, p);
  block[k++] = 'E';
  while (k < kTextBlockWidth) block[k++] = ' ';
  block[k++] = '\r';
  block[k] = 0;
  return kNoErr;
}
