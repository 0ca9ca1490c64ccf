// How art is painted, the same in every output: the colour a paint shows and
// whether a style fills and strokes at all.
#pragma once

#include "AIPath.h"
#include "AIPathStyle.h"

namespace host::render {

// Light, as a screen shows it: 1 is white.
struct Color {
  bool gray = true;
  double v[3] = {0, 0, 0};
  bool operator==(const Color& o) const {
    return gray == o.gray && v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2];
  }
};

// Ink to light (gray 1.0 is black; four-colour ink multiplies out to RGB).
// False for a colour of no kind the host knows, which leaves the colour
// before it in place.
bool colorOf(const AIColor& c, Color& out);

inline bool fills(const AIPathStyle& st) {
  return st.fillPaint && st.fill.color.kind != kNoneColor;
}
inline bool strokes(const AIPathStyle& st) {
  return st.strokePaint && st.stroke.color.kind != kNoneColor && st.stroke.width > 0;
}

}  // namespace host::render
