// The fixture of the narrow/wide jobs (Code 39, ITF) on the FakeHost: their
// block at the filters' defaults, the tags a default run with the check
// option writes, and the look of a refused text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "CheckParms.h"
#include "JobFixture.h"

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

class WideNarrowJob : public JobFixture<TFilterParms> {
 protected:
  using Tags = std::vector<std::pair<std::string, std::string>>;

  // The group's tags after a run at the defaults with the check option.
  static Tags DefaultTags(const std::string& kind, const std::string& input) {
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
        {"TB_NARROW", "0.2500"},
        {"TB_BOLD", "0.6250"},
        {"TB_RF_FLG", ""},
        {"TB_MODULE", ""},
        {"TB_CD", "1"},
        {"TB_CODE", ""},
        {"TB_INPUT", input},
    };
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
