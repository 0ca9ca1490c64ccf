// The rows every narrow/wide front end shares: the twelve action keys and
// preference keys of the narrow/wide fields, the dialog items behind them and
// the dialog rules, for the two dialog layouts. A block holds its
// TWideNarrowParms first, so the fields' offsets are the block's.
#pragma once

#include <array>
#include <cstddef>

#include "FrontEnd.h"
#include "WideNarrowParms.h"

#define WIDE_NARROW_FIELD(type, name) \
  TParmRef { type, offsetof(TWideNarrowParms, name) }

inline constexpr int kWideNarrowRowCount = 12;

// "aa01" to "aa12": automatic generation plays these keys in this order. The
// keys put the bearer flag before its width and the crop marks before the
// human-readable line, unlike the block.
inline constexpr std::array<TActionKey, kWideNarrowRowCount> kWideNarrowActionKeys = {{
    {ActionKey("aa01"), WIDE_NARROW_FIELD(kParmReal, BX), true},
    {ActionKey("aa02"), WIDE_NARROW_FIELD(kParmReal, BY), true},
    {ActionKey("aa03"), WIDE_NARROW_FIELD(kParmReal, Hosei), true},
    {ActionKey("aa04"), WIDE_NARROW_FIELD(kParmReal, Kakudai), true},
    {ActionKey("aa05"), WIDE_NARROW_FIELD(kParmReal, Takasa), true},
    {ActionKey("aa06"), WIDE_NARROW_FIELD(kParmReal, Hoso), true},
    {ActionKey("aa07"), WIDE_NARROW_FIELD(kParmReal, Futo), true},
    {ActionKey("aa08"), WIDE_NARROW_FIELD(kParmBool, bBeara), true},
    {ActionKey("aa09"), WIDE_NARROW_FIELD(kParmReal, Beara), true},
    {ActionKey("aa10"), WIDE_NARROW_FIELD(kParmBool, bTonbo), true},
    {ActionKey("aa11"), WIDE_NARROW_FIELD(kParmBool, bOcr), true},
    {ActionKey("aa12"), WIDE_NARROW_FIELD(kParmBool, bInfo), true},
}};

// The narrow and wide widths come before the bearer width.
inline constexpr std::array<TPrefKey, kWideNarrowRowCount> kWideNarrowPrefKeys = {{
    {"iRealBX", WIDE_NARROW_FIELD(kParmReal, BX)},
    {"iRealBY", WIDE_NARROW_FIELD(kParmReal, BY)},
    {"iRealHosei", WIDE_NARROW_FIELD(kParmReal, Hosei)},
    {"iRealKakudai", WIDE_NARROW_FIELD(kParmReal, Kakudai)},
    {"iRealTakasa", WIDE_NARROW_FIELD(kParmReal, Takasa)},
    {"iRealHoso", WIDE_NARROW_FIELD(kParmReal, Hoso)},
    {"iRealFuto", WIDE_NARROW_FIELD(kParmReal, Futo)},
    {"iRealBeara", WIDE_NARROW_FIELD(kParmReal, Beara)},
    {"bBeara", WIDE_NARROW_FIELD(kParmBool, bBeara)},
    {"bTonbo", WIDE_NARROW_FIELD(kParmBool, bTonbo)},
    {"bOcr", WIDE_NARROW_FIELD(kParmBool, bOcr)},
    {"bInfo", WIDE_NARROW_FIELD(kParmBool, bInfo)},
}};

// The item numbers of the two dialog layouts: Code 39, ITF and NW-7 share the
// first, the two-of-five filters leave gaps after the narrow and wide items.
struct TWideNarrowLayout {
  ASInt32 bx, by, hosei, kakudai, takasa, hoso, futo, ratio, bearerCheck, bearerWidth, tonboCheck,
      ocrCheck, infoCheck;
};
inline constexpr TWideNarrowLayout kWideNarrowFirstLayout{7,  9,  11, 13, 15, 17, 19,
                                                          21, 22, 23, 24, 25, 26};
inline constexpr TWideNarrowLayout kWideNarrowSecondLayout{7,  9,  11, 13, 15, 17, 20,
                                                           23, 24, 25, 26, 27, 28};

constexpr std::array<TDialogItem, kWideNarrowRowCount> WideNarrowItems(const TWideNarrowLayout& l) {
  return {{
      {l.bx, WIDE_NARROW_FIELD(kParmReal, BX)},
      {l.by, WIDE_NARROW_FIELD(kParmReal, BY)},
      {l.hosei, WIDE_NARROW_FIELD(kParmReal, Hosei)},
      {l.kakudai, WIDE_NARROW_FIELD(kParmReal, Kakudai)},
      {l.takasa, WIDE_NARROW_FIELD(kParmReal, Takasa)},
      {l.hoso, WIDE_NARROW_FIELD(kParmReal, Hoso)},
      {l.futo, WIDE_NARROW_FIELD(kParmReal, Futo)},
      {l.bearerWidth, WIDE_NARROW_FIELD(kParmReal, Beara)},
      {l.bearerCheck, WIDE_NARROW_FIELD(kParmBool, bBeara)},
      {l.tonboCheck, WIDE_NARROW_FIELD(kParmBool, bTonbo)},
      {l.ocrCheck, WIDE_NARROW_FIELD(kParmBool, bOcr)},
      {l.infoCheck, WIDE_NARROW_FIELD(kParmBool, bInfo)},
  }};
}

inline constexpr auto kWideNarrowFirstItems = WideNarrowItems(kWideNarrowFirstLayout);
inline constexpr auto kWideNarrowSecondItems = WideNarrowItems(kWideNarrowSecondLayout);

// No magnification rule (the bar height is automatic); the narrow and wide
// widths with their live ratio.
constexpr TDialogRules WideNarrowRules(const TWideNarrowLayout& l) {
  return {.resetItem = 3,
          .bearerCheckItem = l.bearerCheck,
          .bearerWidthItem = l.bearerWidth,
          .tonboCheckItem = l.tonboCheck,
          .hosoItem = l.hoso,
          .futoItem = l.futo,
          .ratioItem = l.ratio};
}

// The shared rows followed by a front end's own.
template <class T, size_t N, size_t M>
constexpr std::array<T, N + M> Joined(const std::array<T, N>& shared, const std::array<T, M>& own) {
  std::array<T, N + M> rows{};
  for (size_t i = 0; i < N; ++i) rows[i] = shared[i];
  for (size_t i = 0; i < M; ++i) rows[N + i] = own[i];
  return rows;
}
