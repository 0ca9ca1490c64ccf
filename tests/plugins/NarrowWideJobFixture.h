// What the narrow/wide job fixtures share, with the check option (Code 39,
// ITF) or without it (NW-7, Industrial 2 of 5, COOP 2 of 5): the block's
// narrow/wide part at the defaults, the tags of a default run, and the look
// of a refused text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "JobFixture.h"

namespace fakehost {

// 100 %, narrow 0.25 mm, wide 0.625 mm, automatic height; crop marks,
// human-readable line and information line on.
template <typename Block>
void NarrowWideDefaults(Block& p) {
  p.wn.Kakudai = 100;
  p.wn.Hoso = 0.25f;
  p.wn.Futo = 0.625f;
  p.wn.bOcr = p.wn.bTonbo = p.wn.bInfo = 1;
}

template <typename Block>
class NarrowWideJob : public JobFixture<Block> {
 protected:
  using Tags = std::vector<std::pair<std::string, std::string>>;

  // The group's tags after a run at the block's values as the fixture sets
  // them; cd is "TB_CD" ("1" with the check option on, "" without the option).
  static Tags NarrowWideTags(const std::string& kind, const std::string& input,
                             const std::string& cd, const std::string& narrow,
                             const std::string& wide) {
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
        {"TB_CD", cd},
        {"TB_CODE", ""},
        {"TB_INPUT", input},
    };
  }

  // A refused text leaves its frame in front and no group; the frame is then
  // taken away so the next case starts from an empty layer front.
  void ExpectRefusedAndClear(Art* frame, const std::string& text) {
    EXPECT_FALSE(frame->disposed) << text;
    EXPECT_EQ(this->host.layer()->children.front(), frame) << "no group left for " << text;
    frame->disposed = true;
    this->host.layer()->children.erase(this->host.layer()->children.begin());
  }
};

}  // namespace fakehost
