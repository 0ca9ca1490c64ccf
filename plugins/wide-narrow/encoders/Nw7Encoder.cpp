#include <cstring>

#include "WideElements.h"
#include "WideNarrowEncoder.h"

using wide_elements::Append;

namespace {

// The NW-7 (Codabar) character table of JIS X 0503: per character its seven
// elements bar, space, bar, space, bar, space, bar; 'w' wide, 'n' narrow.
// The start/stop characters are taken in lower case only, with their
// alternative names t, n, * and e; 0x5C is the yen sign of Shift-JIS, which
// Japanese keyboards give for '$'.
struct Nw7Row {
  const char* characters;
  const char* pattern;
};
constexpr Nw7Row kNw7Table[] = {
    {"0", "nnnnnww"}, {"1", "nnnnwwn"},     {"2", "nnnwnnw"},  {"3", "wwnnnnn"},  {"4", "nnwnnwn"},
    {"5", "wnnnnwn"}, {"6", "nwnnnnw"},     {"7", "nwnnwnn"},  {"8", "nwwnnnn"},  {"9", "wnnwnnn"},
    {"-", "nnnwwnn"}, {"$\x5C", "nnwwnnn"}, {":", "wnnnwnw"},  {"/", "wnwnnnw"},  {".", "wnwnwnn"},
    {"+", "nnwnwnw"}, {"at", "nnwwnwn"},    {"bn", "nwnwnnw"}, {"c*", "nnnwnww"}, {"de", "nnnwwwn"},
};

const char* Nw7Pattern(char c) {
  if (c == '\0') return nullptr;
  for (const Nw7Row& row : kNw7Table)
    if (std::strchr(row.characters, c)) return row.pattern;
  return nullptr;
}

}  // namespace

int ChangeNW7(const TBarWidths* w, long, char c, TDrawBlock* list, int* count, float* total) {
  const char* pattern = Nw7Pattern(c);
  if (!pattern) return -1;
  for (int i = 0; i < 7; ++i)
    Append(list, count, total, i % 2 == 0 ? kDrawBlockBar : kDrawBlockSpace,
           pattern[i] == 'w' ? w->wide : w->narrow);
  Append(list, count, total, kDrawBlockSpace, w->narrow);
  return 0;
}
