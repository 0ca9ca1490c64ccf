// The rows every narrow/wide front end shares: the twelve action keys and
// preference keys of the narrow/wide fields, the dialog items behind them and
// the dialog rules, for the two dialog layouts. A block holds its
// TWideNarrowParms first, so the fields' offsets are the block's.
#pragma once

#include <array>
#include <cstddef>

#include "FrontEnd.h"
#include "WideNarrowParms.h"

inline constexpr int kWideNarrowRowCount = 12;

// "aa01" to "aa12": automatic generation plays these keys in this order. The
// keys put the bearer flag before its width and the crop marks before the
// human-readable line, unlike the block.
inline constexpr std::array<TActionKey, kWideNarrowRowCount> kWideNarrowActionKeys = {{
    {.key = ActionKey("aa01"), .field = Field(&TWideNarrowParms::BX), .shown = true},
    {.key = ActionKey("aa02"), .field = Field(&TWideNarrowParms::BY), .shown = true},
    {.key = ActionKey("aa03"), .field = Field(&TWideNarrowParms::Hosei), .shown = true},
    {.key = ActionKey("aa04"), .field = Field(&TWideNarrowParms::Kakudai), .shown = true},
    {.key = ActionKey("aa05"), .field = Field(&TWideNarrowParms::Takasa), .shown = true},
    {.key = ActionKey("aa06"), .field = Field(&TWideNarrowParms::Hoso), .shown = true},
    {.key = ActionKey("aa07"), .field = Field(&TWideNarrowParms::Futo), .shown = true},
    {.key = ActionKey("aa08"), .field = Field(&TWideNarrowParms::bBeara), .shown = true},
    {.key = ActionKey("aa09"), .field = Field(&TWideNarrowParms::Beara), .shown = true},
    {.key = ActionKey("aa10"), .field = Field(&TWideNarrowParms::bTonbo), .shown = true},
    {.key = ActionKey("aa11"), .field = Field(&TWideNarrowParms::bOcr), .shown = true},
    {.key = ActionKey("aa12"), .field = Field(&TWideNarrowParms::bInfo), .shown = true},
}};

// The narrow and wide widths come before the bearer width.
inline constexpr std::array<TPrefKey, kWideNarrowRowCount> kWideNarrowPrefKeys = {{
    {"iRealBX", Field(&TWideNarrowParms::BX)},
    {"iRealBY", Field(&TWideNarrowParms::BY)},
    {"iRealHosei", Field(&TWideNarrowParms::Hosei)},
    {"iRealKakudai", Field(&TWideNarrowParms::Kakudai)},
    {"iRealTakasa", Field(&TWideNarrowParms::Takasa)},
    {"iRealHoso", Field(&TWideNarrowParms::Hoso)},
    {"iRealFuto", Field(&TWideNarrowParms::Futo)},
    {"iRealBeara", Field(&TWideNarrowParms::Beara)},
    {"bBeara", Field(&TWideNarrowParms::bBeara)},
    {"bTonbo", Field(&TWideNarrowParms::bTonbo)},
    {"bOcr", Field(&TWideNarrowParms::bOcr)},
    {"bInfo", Field(&TWideNarrowParms::bInfo)},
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
      {l.bx, Field(&TWideNarrowParms::BX)},
      {l.by, Field(&TWideNarrowParms::BY)},
      {l.hosei, Field(&TWideNarrowParms::Hosei)},
      {l.kakudai, Field(&TWideNarrowParms::Kakudai)},
      {l.takasa, Field(&TWideNarrowParms::Takasa)},
      {l.hoso, Field(&TWideNarrowParms::Hoso)},
      {l.futo, Field(&TWideNarrowParms::Futo)},
      {l.bearerWidth, Field(&TWideNarrowParms::Beara)},
      {l.bearerCheck, Field(&TWideNarrowParms::bBeara)},
      {l.tonboCheck, Field(&TWideNarrowParms::bTonbo)},
      {l.ocrCheck, Field(&TWideNarrowParms::bOcr)},
      {l.infoCheck, Field(&TWideNarrowParms::bInfo)},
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

// The narrowest bar at the block's magnification, micrometres: the narrow
// element, or the wide one where a block holds it narrower (every symbol
// draws bars of both widths).
inline double WideNarrowNarrowestBar(const void* block) {
  const auto* p = static_cast<const TWideNarrowParms*>(block);
  const double least = p->Hoso < p->Futo ? p->Hoso : p->Futo;
  return 1000.0 * least * p->Kakudai / 100.0;
}

// The shared rows followed by a front end's own.
template <class T, size_t N, size_t M>
constexpr std::array<T, N + M> Joined(const std::array<T, N>& shared, const std::array<T, M>& own) {
  std::array<T, N + M> rows{};
  for (size_t i = 0; i < N; ++i) rows[i] = shared[i];
  for (size_t i = 0; i < M; ++i) rows[N + i] = own[i];
  return rows;
}
