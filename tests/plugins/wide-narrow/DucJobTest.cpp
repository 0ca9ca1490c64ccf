// The DUC job through the shared job frame on the in-memory stand-in for the
// host's suites: the data length, the check digit, the grouped digit line,
// the bearer frame and the placement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DucParms.h"
#include "ErrorCodes.h"
#include "FakeHost.h"
#include "JobFixture.h"
#include "PluginValues.h"

using fakehost::Art;
using fakehost::kMM;

// Identity values the plugin code links against in this test binary, for the DUC kind.
const TPluginValues gPluginValues = {"Quennet_DUC_CS3", "DUC", "", "", kFilterSuiteTable, nullptr};

// 100 %, bars 31.8 mm, bearer 4.8 mm, digits and information line on.
template <>
void fakehost::FixtureDefaults<TFilterParms>(TFilterParms& p) {
  // The job fixture starts its block from these values, and tests then change parms directly.
  p.Kakudai = 100;
  p.Takasa = 31.8f;
  p.Beara = 4.8f;
  p.bOcr = p.bInfo = 1;
}

namespace {

const double N = 1.016 * kMM, Wd = 2.54 * kMM, q = 10.9 * kMM, b = 4.8 * kMM, h = 31.8 * kMM;

class DucJob : public fakehost::JobFixture<TFilterParms> {};

TEST_F(DucJob, FourteenDigitsAreTheWorkedExample) {
  // Thirteen data digits take a computed check digit, which makes seven pairs.
  Art* group = Convert("1234567890123", 100, 500);
  ASSERT_EQ(error, kNoErr);
  const std::vector<Art*> paths = Paths(group), texts = Texts(group);
  ASSERT_EQ(paths.size(), 39u + 4u) << "start 2, seven pairs of 5, stop 2; the frame";
  ASSERT_EQ(texts.size(), 2u);
  // The check digit comes from a sum weighted 3 and 1 starting at the rightmost data digit; here
  // that sum is 109, so the check digit is 1.
  EXPECT_EQ(texts[0]->text, "123 45678 90123 1\r");
  EXPECT_EQ(texts[1]->text, "MAG100% BWR0\x83\xCA(1/1000mm)");

  // The bars begin after the bearer and the quiet zone, and their top is the anchor lowered only
  // by the bearer, since the digits go below.
  const double x0 = 100 + q + b, y0 = 500 - b, W = 122.428 * kMM;
  EXPECT_NEAR(Left(paths[0]), x0, 1e-3);
  // The width is 48 × 1.016 + 29 × 2.54 = 48.768 + 73.66 = 122.428 mm.
  EXPECT_NEAR(Right(paths[38]), x0 + W, 2e-3) << "48 narrow and 29 wide elements";
  // Start: four narrow elements; stop: wide bar, narrow space, narrow bar.
  EXPECT_NEAR(Width(paths[0]), N, 1e-4);
  EXPECT_NEAR(Left(paths[1]) - Right(paths[0]), N, 1e-4);
  EXPECT_NEAR(Width(paths[37]), Wd, 1e-4);
  EXPECT_NEAR(Width(paths[38]), N, 1e-4);
  for (int i = 0; i < 39; ++i) {
    EXPECT_NEAR(Top(paths[i]), y0, 1e-3);
    EXPECT_NEAR(Height(paths[i]), h, 1e-3);
  }
  // The frame tight on the bars, around the quiet zones, its outer edge on
  // the anchor.
  EXPECT_NEAR(Left(paths[39]), 100, 1e-3);
  EXPECT_NEAR(Top(paths[39]), 500, 1e-3);
  EXPECT_NEAR(Top(paths[40]), y0 - h, 1e-3);
  EXPECT_NEAR(Right(paths[42]), x0 + W + q + b, 2e-3);

  EXPECT_NEAR(texts[0]->size, 21, 1e-4);
  // The digits are 21 points with tracking −102, and their anchor is 0.93 × 21 points below the
  // bottom bearer.
  EXPECT_EQ(texts[0]->tracking, -102);
  EXPECT_NEAR(texts[0]->anchor.h, x0 + W / 2, 1e-3);
  EXPECT_NEAR(texts[0]->anchor.v, y0 - h - b - 0.93 * 21, 1e-3);
  EXPECT_NEAR(texts[1]->size, 7.5, 1e-6);
  // The information line sits one 7.5-point size below a block of the bar height, 0.93 of the
  // digit size and 5 points, and then the bearer.
  EXPECT_NEAR(texts[1]->anchor.v, y0 - 7.5 - (h + 0.93 * 21 + 5) - b, 1e-3);

  // Flags the DUC job leaves unset record empty strings, and TB_INPUT keeps the data digits
  // without the check digit.
  const std::vector<std::pair<std::string, std::string>> tags = {
      {"TB_KIND", "DUC"},
      {"TB_X", "0.0000"},
      {"TB_Y", "0.0000"},
      {"TB_HOSEI", "0.0000"},
      {"TB_KAKUDAI", "100.0000"},
      {"TB_TAKASA", "31.8000"},
      {"TB_BEARA_FLG", ""},
      {"TB_BEARA", "4.8000"},
      {"TB_TONBO_FLG", ""},
      {"TB_OCR_FLG", "1"},
      {"TB_INFO_FLG", "1"},
      {"TB_NARROW", ""},
      {"TB_BOLD", ""},
      {"TB_RF_FLG", ""},
      {"TB_MODULE", ""},
      {"TB_CD", ""},
      {"TB_CODE", ""},
      {"TB_INPUT", "1234567890123"},
  };
  EXPECT_EQ(group->tags, tags);
}

// How many characters are data, which check digit follows them and how the
// digits are grouped; or the error that leaves the frame as it was.
TEST_F(DucJob, TextsAndTheirSymbols) {
  struct Case {
    std::string text;
    ASErr error;
    const char* readable;
    const char* input;
  };
  // Five, thirteen or fifteen characters are data, and longer texts are cut to the longest length
  // that fits, so 12 give five and 14 give thirteen. A CR inside the kept part, fewer than five
  // characters or more than 64 is a length error. For 12345 the sum 5×3 + 4 + 3×3 + 2 + 1×3 = 33
  // gives 7.
  const Case cases[] = {
      {"12345", kNoErr, " 12345 7\r", "12345"},
      {"12345\r", kNoErr, " 12345 7\r", "12345"},
      {"123456789012", kNoErr, " 12345 7\r", "12345"},
      {"12345X", kNoErr, " 12345 7\r", "12345"},
      {"12345678901234", kNoErr, "123 45678 90123 1\r", "1234567890123"},  // typed 4 replaced
      {"123456789012345", kNoErr, " 12345 67890 12345 2\r", "123456789012345"},
      {"4901234567890123\r", kNoErr, " 49012 34567 89012 7\r", "490123456789012"},
      {"50005", kNoErr, " 50005 0\r", "50005"},  // 30: the check value 10
      {"", kBadLengthErr, nullptr, nullptr},
      {"1234", kBadLengthErr, nullptr, nullptr},
      {"1234\r", kBadLengthErr, nullptr, nullptr},
      {"123456789012\r", kBadLengthErr, nullptr, nullptr},
      {"12345678901234\r", kBadLengthErr, nullptr, nullptr},  // the CR would be data
      {std::string(65, '1'), kBadLengthErr, nullptr, nullptr},
      {"1234X", kBadCharErr, nullptr, nullptr},
      {"12 45", kBadCharErr, nullptr, nullptr},
      {"1234567890-23", kBadCharErr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    Art* frame = host.addPointText(100, 500, c.text);
    ASSERT_EQ(Run({frame}), c.error) << c.text;
    if (c.error) {
      // A refused text must leave its frame in place and add no group. The test then disposes and
      // removes the frame so that the next case's GroupAt(0) is its own.
      EXPECT_FALSE(frame->disposed) << c.text;
      EXPECT_EQ(host.layer()->children.front(), frame) << "no group left for " << c.text;
      frame->disposed = true;
      host.layer()->children.erase(host.layer()->children.begin());
      continue;
    }
    Art* group = GroupAt(0);
    EXPECT_EQ(Texts(group)[0]->text, c.readable) << c.text;
    EXPECT_EQ(*group->tag("TB_INPUT"), c.input) << c.text;
  }
}

// GroupAt(0) is the second frame's group. Five data digits and a check make 3 pairs, so 2 + 15 + 2
// = 19 bars, while fifteen and a check make 8 pairs, so 44 bars.
TEST_F(DucJob, EachFrameShowsOnlyItsOwnDigits) {
  Art* first = host.addPointText(100, 700, "4901234567890123");
  Art* second = host.addPointText(100, 300, "12345");
  ASSERT_EQ(Run({first, second}), kNoErr);
  ASSERT_EQ(host.layer()->children.size(), 2u);
  EXPECT_EQ(Texts(GroupAt(0))[0]->text, " 12345 7\r");
  EXPECT_EQ(Paths(GroupAt(0)).size(), 19u + 4u);
  EXPECT_EQ(Texts(GroupAt(1))[0]->text, " 49012 34567 89012 7\r");
  EXPECT_EQ(Paths(GroupAt(1)).size(), 44u + 4u);
}

// The bars' x by justification with and without the frame, and where the
// digit and information lines go without one.
TEST_F(DucJob, BearerWidthPlacesTheSymbol) {
  // With the information line off, Texts holds only the digits until the last block.
  parms.bInfo = 0;
  const double W = 24 * N + 13 * Wd;  // 6 digits: 24 narrow and 13 wide elements
  struct Case {
    float beara;
    ASInt32 justification;
    double left, top;
    size_t paths;
  };
  // Left justification puts the outer edge on the anchor, right justification puts the far edge
  // there, and centre justification puts the middle of the bars there whatever the bearer. A
  // negative width places the symbol as a positive one does. Here W = 24.384 + 33.02 = 57.404 mm.
  const Case cases[] = {
      {4.8f, 0, 300 + q + b, 500 - b, 23},
      {-4.8f, 0, 300 + q + b, 500 - b, 23},
      {0, 0, 300 + q, 500, 19},
      {4.8f, kJustifyRight, 300 - W - q - b, 500 - b, 23},
      {0, kJustifyRight, 300 - W - q, 500, 19},
      {4.8f, kJustifyCenter, 300 - W / 2, 500 - b, 23},
      {0, kJustifyCenter, 300 - W / 2, 500, 19},
  };
  for (const Case& c : cases) {
    parms.Beara = c.beara;
    Art* group = Convert("12345", 300, 500, c.justification);
    ASSERT_EQ(error, kNoErr);
    const std::vector<Art*> paths = Paths(group);
    ASSERT_EQ(paths.size(), c.paths) << c.beara << " " << c.justification;
    EXPECT_NEAR(Left(paths[0]), c.left, 2e-3) << c.beara << " " << c.justification;
    EXPECT_NEAR(Top(paths[0]), c.top, 1e-3) << c.beara << " " << c.justification;
    EXPECT_NEAR(Right(paths[18]) - Left(paths[0]), W, 2e-3);
    const double bearer = c.beara != 0 ? b : 0;
    EXPECT_NEAR(Texts(group)[0]->anchor.v, c.top - h - bearer - 0.93 * 21, 1e-3);
  }
  parms.bInfo = 1;
  parms.Beara = 0;
  Art* group = Convert("12345", 300, 500);
  ASSERT_EQ(error, kNoErr);
  // Without a bearer, the information line still ends 14 points lower, as it does with crop marks.
  EXPECT_NEAR(Texts(group)[1]->anchor.v, 500 - 7.5 - (h + 0.93 * 21 + 5) - 14, 1e-3);
}

TEST_F(DucJob, MagnificationScalesWidthsButNotTheHeight) {
  parms.Kakudai = 200;
  parms.Hosei = 30;
  parms.Takasa = 0;
  const double inset = 30 * kMM / 2000;
  Art* group = Convert("12345", 100, 500);
  ASSERT_EQ(error, kNoErr);
  const std::vector<Art*> paths = Paths(group);
  ASSERT_EQ(paths.size(), 23u);
  // The quiet zone doubles with the magnification but the 4.8 mm bearer does not, and the 30 µm
  // reduction moves each left edge by 0.015 mm.
  EXPECT_NEAR(Left(paths[0]), 100 + 2 * q + b + inset, 1e-3);
  EXPECT_NEAR(Width(paths[0]), 2 * N - 2 * inset, 1e-4);
  EXPECT_NEAR(Width(paths[17]), 2 * Wd - 2 * inset, 1e-4);
  EXPECT_NEAR(Height(paths[0]), 0, 1e-6) << "no automatic height: bars of no height";
  // The digit size doubles from 21 to 42 points.
  EXPECT_NEAR(Texts(group)[0]->size, 42, 1e-4);
  EXPECT_EQ(Texts(group)[1]->text, "MAG200% BWR30\x83\xCA(1/1000mm)");
}

}  // namespace
