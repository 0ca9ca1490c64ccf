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

  // A Code 39 or NW-7 symbol converted at (100, 500) with crop marks, its
  // characters at fs points under the bars: bars bars of 18 points after the
  // crop mark, its gap and the quiet zone q, spanning W; the characters
  // centred under them; the information line below the bearer depth
  // (points); the crop marks' outer ends on the anchor, their box reserving
  // the characters.
  void ExpectCharacterLayout(const std::vector<Art*>& paths, const std::vector<Art*>& texts,
                             size_t bars, double q, double W, double fs, double bearerDepth) {
    const double x0 = 100 + 14 + 1 + q, y0 = 500 - 14 - 1;
    EXPECT_NEAR(this->Left(paths[0]), x0, 1e-3);
    EXPECT_NEAR(this->Right(paths[bars - 1]), x0 + W, 1e-3) << "the symbol ends on its last bar";
    for (size_t i = 0; i < bars; ++i) {
      EXPECT_NEAR(this->Top(paths[i]), y0, 1e-3);
      EXPECT_NEAR(this->Height(paths[i]), 18, 1e-4) << "automatic height below 18 points";
    }
    EXPECT_NEAR(texts[0]->size, fs, 1e-4);
    EXPECT_NEAR(texts[0]->anchor.h, x0 + W / 2, 1e-3);
    EXPECT_NEAR(texts[0]->anchor.v, y0 - 18 - 0.85 * fs, 1e-3);
    EXPECT_EQ(texts[0]->tracking, 0);
    EXPECT_NEAR(texts[1]->size, 7.5, 1e-6);
    EXPECT_NEAR(texts[1]->anchor.v, y0 - 7.5 - (18 + 0.85 * fs + bearerDepth) - 14 - bearerDepth,
                1e-3);
    EXPECT_NEAR(this->Left(paths[bars + 1]), 100, 1e-3);
    EXPECT_NEAR(this->Top(paths[bars]), 500, 1e-3);
    EXPECT_NEAR(this->Top(paths[bars + 2]), y0 - 18 - 0.85 * fs - 1, 1e-3);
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
