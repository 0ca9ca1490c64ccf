// The fixture of the narrow/wide jobs without check option (NW-7, Industrial
// 2 of 5, COOP 2 of 5) on the FakeHost: their block at the defaults, the tags
// of a default run, and the drawn bars read back as a pattern of narrow and
// wide elements.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "NarrowWideJobFixture.h"
#include "Nw7TwoOfFiveParms.h"

template <>
inline void fakehost::FixtureDefaults<TFilterParms>(TFilterParms& p) {
  NarrowWideDefaults(p);
}

namespace fakehost {

class PlainJob : public NarrowWideJob<TFilterParms> {
 protected:
  // The group's tags after a run at the block's values as the fixture sets them.
  static Tags DefaultTags(const std::string& kind, const std::string& input,
                          const std::string& narrow = "0.2500",
                          const std::string& wide = "0.6250") {
    return NarrowWideTags(kind, input, "", narrow, wide);
  }

  // The first `count` paths of a group as bars and the gaps between them:
  // 'n' or 'w' per element from the first bar to the last, each bar widened
  // back by the reduction `inset` on both sides. Anything neither narrow nor
  // wide shows as '?'.
  static std::string BarPattern(const std::vector<Art*>& paths, size_t count, double narrow,
                                double wide, double inset) {
    auto letter = [&](double w) {
      if (std::fabs(w - narrow) < 1e-3) return 'n';
      if (std::fabs(w - wide) < 1e-3) return 'w';
      return '?';
    };
    std::string s;
    for (size_t i = 0; i < count && i < paths.size(); ++i) {
      if (i > 0) s += letter(Left(paths[i]) - Right(paths[i - 1]) - 2 * inset);
      s += letter(Width(paths[i]) + 2 * inset);
    }
    return s;
  }
};

}  // namespace fakehost
