// Numbers as PDF and PostScript take them: at most four decimals (a
// ten-thousandth of a point is 0.035 µm, far below what a bar's width is kept
// to), no exponent, no trailing zeros, spelled as the native document spells
// its coordinates.
#pragma once

#include <initializer_list>
#include <string>

#include "NumberText.h"
#include "PageText.h"

namespace host::render {

inline void number(std::string& out, double v) {
  char buf[host::doc::kMaxNumberText];
  out.append(buf, host::doc::fourDecimals(buf, v));
}

inline void number(PageText& out, double v) {
  out.commit(host::doc::fourDecimals(out.room(host::doc::kMaxNumberText), v));
}

// Each followed by a space; out: a std::string or a PageText.
template <class Out>
void numbers(Out& out, std::initializer_list<double> vs) {
  for (double v : vs) {
    number(out, v);
    out += ' ';
  }
}

}  // namespace host::render
