// The fixture of the narrow/wide jobs without check option (NW-7, Industrial
// 2 of 5, COOP 2 of 5) on the FakeHost: their block at the defaults, the tags
// of a default run, and the drawn bars read back as a pattern of narrow and
// wide elements.
#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "JobFixture.h"
#include "PlainParms.h"

// 100 %, narrow 0.25 mm, wide 0.625 mm, automatic height; crop marks,
// human-readable line and information line on.
template <>
inline void fakehost::FixtureDefaults<TFilterParms>(TFilterParms& p) {
  p.wn.Kakudai = 100;
  p.wn.Hoso = 0.25f;
  p.wn.Futo = 0.625f;
  p.wn.bOcr = p.wn.bTonbo = p.wn.bInfo = 1;
}

namespace fakehost {

class PlainJob : public JobFixture<TFilterParms> {
 protected:
  using Tags = std::vector<std::pair<std::string, std::string>>;

  // The group's tags after a run at the block's values as the fixture sets them.
  static Tags DefaultTags(const std::string& kind, const std::string& input,
                          const std::string& narrow = "0.2500",
                          const std::string& wide = "0.6250") {
    return {
        {"TB_KIND", kind},
        {"TB_X", "0.0000"},
        {"TB_Y", "0.0000"},
        {"TB_HOSEI", "0.0000"},
        {"TB_KAKUDAI", "100.0000"},
        {"TB_TAKASA", "0.0000"},
        {"TB_BEARA_FLG", "0"},
        {"TB_BEARA", "0.0000"},
        {"TB_TONBO_FLG", "1"},
        {"TB_OCR_FLG", "1"},
        {"TB_INFO_FLG", "1"},
        {"TB_NARROW", narrow},
        {"TB_BOLD", wide},
        {"TB_RF_FLG", ""},
        {"TB_MODULE", ""},
        {"TB_CD", ""},
        {"TB_CODE", ""},
        {"TB_INPUT", input},
    };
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

  // A refused text leaves its frame in front and no group; the frame is then
  // taken away so the next case starts from an empty layer front.
  void ExpectRefusedAndClear(Art* frame, const std::string& text) {
    EXPECT_FALSE(frame->disposed) << text;
    EXPECT_EQ(host.layer()->children.front(), frame) << "no group left for " << text;
    frame->disposed = true;
    host.layer()->children.erase(host.layer()->children.begin());
  }
};

}  // namespace fakehost
