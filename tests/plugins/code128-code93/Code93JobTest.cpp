// The Code 93 job: what differs from the Code 128 job (the character set,
// the human-readable size, the limits, code values of two digits).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodeJobFixture.h"
#include "ErrorCodes.h"
#include "PluginValues.h"

using fakehost::Art;
using fakehost::kMM;

// Defines the global the shared job frame reads; its second field is the kind the TB_KIND tag
// later shows as CODE93.
const TPluginValues gPluginValues = {"Quennet_CODE93_CS3", "CODE93", "", "",
                                     kFilterSuiteTable,    nullptr};

namespace {

// One module at 0.25 mm and 100 %, the fixture's default Module.
constexpr double kU = 0.25 * kMM;

class Code93Job : public fakehost::CodeJobFixture {};

TEST_F(Code93Job, TEST93WithTheDefaults) {
  // The trailing line break stays on the readable line but is dropped from TB_INPUT.
  Art* g = One("TEST93\r");
  ASSERT_NE(g, nullptr) << error;
  // start, six characters, C, K: three bars each; the stop four.
  const std::vector<Art*> bars = Bars(g);
  ASSERT_EQ(bars.size(), 9u * 3 + 4);
  // x0 lies past the crop mark (14), its gap (1) and the 7.2-point quiet zone; W is nine modules
  // each for start, six characters, C and K, plus ten for the stop: 81 + 10 = 91.
  const double x0 = 100 + 14 + 1 + 7.2, y0 = 485, W = 91 * kU;
  EXPECT_NEAR(Left(bars.front()), x0, 1e-3);
  EXPECT_NEAR(Right(bars.back()), x0 + W, 1e-3);
  EXPECT_NEAR(Height(bars[0]), 18.0, 1e-4);
  EXPECT_EQ(Readable(g)->text, "TEST93\r");
  // Nine modules per character: 9 x 0.25 x 3.9 = 8.775, where Code 128 uses 11.
  EXPECT_NEAR(Readable(g)->size, 8.775, 1e-4);
  EXPECT_NEAR(Readable(g)->anchor.v, y0 - 18 - 0.85 * 8.775, 1e-3);
  EXPECT_NEAR(Info(g)->anchor.v, y0 - 7.5 - (18 + 0.85 * 8.775 + 10) - 14 - 10, 1e-3);
  EXPECT_EQ(*g->tag("TB_KIND"), "CODE93");
  EXPECT_EQ(*g->tag("TB_INPUT"), "TEST93");
  EXPECT_EQ(*g->tag("TB_CODE"), "0");
}

TEST_F(Code93Job, LimitsAndRefusals) {
  struct Case {
    bool codeValues;
    std::string text;
    ASErr error;
  };
  // Sixty-four two-digit values make 128 characters, the longest the frame accepts.
  std::string values64;
  for (int i = 0; i < 64; ++i) values64 += "10";
  const Case cases[] = {
      {false, std::string(64, 'A') + "\r", kNoErr},
      {false, std::string(65, 'A'), kNoErr},
      {false, std::string(66, 'A'), kBadLengthErr},
      {false, "CODE 93", kNoErr},
      {false, "Code", kBadCharErr},
      {false, "A,B", kBadCharErr},
      {false, "A\rB", kBadCharErr},
      {false, "", kNoErr},
      {true, values64, kNoErr},                // 128 characters
      {true, values64 + "\r", kBadLengthErr},  // 129: the frame's limit
      {true, "010", kBadCodeErr},              // odd
      {true, "0102\r", kNoErr},
      {true, "0147", kBadCharErr},
      {true, "01AB", kBadCharErr},
      {true, "", kNoErr},  // start, C 0, K 0, stop, as an empty text
  };
  for (const Case& c : cases) {
    parms.bCode = c.codeValues;
    // The group One returns is not used; only the error code it leaves is checked.
    One(c.text);
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST_F(Code93Job, CodeValuesDrawTheValuesAndAnEmptyLine) {
  parms.bCode = 1;
  Art* g = One("2914282909 3");
  ASSERT_NE(g, nullptr) << error;
  EXPECT_EQ(Readable(g)->text, "");
  // These code values give the same 91-module width as the TEST93 symbol above.
  EXPECT_NEAR(Right(Bars(g).back()) - Left(Bars(g).front()), 91 * kU, 1e-3);
  EXPECT_EQ(*g->tag("TB_INPUT"), "2914282909 3");
}

}  // namespace
