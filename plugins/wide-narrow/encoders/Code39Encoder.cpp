#include <array>

#include "WideNarrowEncoder.h"
#include "WideElements.h"

using wide_elements::Append;

namespace {

// The character set in value order: the value is the index (ISO/IEC 16388).
constexpr char kCode39Set[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
constexpr int kCode39Values = 43;

// The bar/space table of ISO/IEC 16388: per value the nine elements bar,
// space, bar, space, bar, space, bar, space, bar; 'w' wide, 'n' narrow; three
// of the nine are wide. The last row is the start/stop character '*'.
constexpr std::array<const char*, kCode39Values + 1> kCode39Patterns = {
    "nnnwwnwnn",  //  0 '0'
    "wnnwnnnnw",  //  1 '1'
    "nnwwnnnnw",  //  2 '2'
    "wnwwnnnnn",  //  3 '3'
    "nnnwwnnnw",  //  4 '4'
    "wnnwwnnnn",  //  5 '5'
    "nnwwwnnnn",  //  6 '6'
    "nnnwnnwnw",  //  7 '7'
    "wnnwnnwnn",  //  8 '8'
    "nnwwnnwnn",  //  9 '9'
    "wnnnnwnnw",  // 10 'A'
    "nnwnnwnnw",  // 11 'B'
    "wnwnnwnnn",  // 12 'C'
    "nnnnwwnnw",  // 13 'D'
    "wnnnwwnnn",  // 14 'E'
    "nnwnwwnnn",  // 15 'F'
    "nnnnnwwnw",  // 16 'G'
    "wnnnnwwnn",  // 17 'H'
    "nnwnnwwnn",  // 18 'I'
    "nnnnwwwnn",  // 19 'J'
    "wnnnnnnww",  // 20 'K'
    "nnwnnnnww",  // 21 'L'
    "wnwnnnnwn",  // 22 'M'
    "nnnnwnnww",  // 23 'N'
    "wnnnwnnwn",  // 24 'O'
    "nnwnwnnwn",  // 25 'P'
    "nnnnnnwww",  // 26 'Q'
    "wnnnnnwwn",  // 27 'R'
    "nnwnnnwwn",  // 28 'S'
    "nnnnwnwwn",  // 29 'T'
    "wwnnnnnnw",  // 30 'U'
    "nwwnnnnnw",  // 31 'V'
    "wwwnnnnnn",  // 32 'W'
    "nwnnwnnnw",  // 33 'X'
    "wwnnwnnnn",  // 34 'Y'
    "nwwnwnnnn",  // 35 'Z'
    "nwnnnnwnw",  // 36 '-'
    "wwnnnnwnn",  // 37 '.'
    "nwwnnnwnn",  // 38 ' '
    "nwnwnwnnn",  // 39 '$'
    "nwnwnnnwn",  // 40 '/'
    "nwnnnwnwn",  // 41 '+'
    "nnnwnwnwn",  // 42 '%'
    "nwnnwnwnn",  // start/stop '*'
};
constexpr int kStartStop = kCode39Values;

// The nine elements of a pattern row and the narrow gap after them.
void AppendPattern(const TBarWidths* w, int row, TDrawBlock* list, int* count, float* total) {
  const char* p = kCode39Patterns[row];
  for (int i = 0; i < 9; ++i)
    Append(list, count, total, i % 2 == 0 ? kDrawBlockBar : kDrawBlockSpace,
           p[i] == 'w' ? w->wide : w->narrow);
  Append(list, count, total, kDrawBlockSpace, w->narrow);
}

}  // namespace

int Code39Value(char c) {
  for (int v = 0; v < kCode39Values; ++v)
    if (kCode39Set[v] == c) return v;
  return -1;
}

int CharToCode39(const TBarWidths* widths, int value, TDrawBlock* list, int* count, float* total) {
  if (static_cast<unsigned>(value) >= static_cast<unsigned>(kCode39Values)) return -1;
  AppendPattern(widths, value, list, count, total);
  return value;
}

int ChangeCode39(const TBarWidths* widths, long, char c, TDrawBlock* list, int* count, float* total,
                 int mode, unsigned char draw) {
  if (mode == kWideStart || mode == kWideStop) {
    AppendPattern(widths, kStartStop, list, count, total);
    return 0;
  }
  const int value = Code39Value(c);
  if (value < 0) return -1;
  if (draw != 1) return value;
  return CharToCode39(widths, value, list, count, total);
}
