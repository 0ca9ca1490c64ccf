// The NW-7, Industrial 2 of 5 and COOP 2 of 5 filters end to end: the real
// modules in the real host, the filter run as the Filter menu runs it (or its
// action played), and the drawing rendered and read back by ZXing and zbar
// where they read the symbology.
#include <gtest/gtest.h>

#include <cctype>

#include "ActionManager.h"
#include "Decode.h"
#include "Document.h"
#include "FilterFixture.h"

using host::doc::Art;

namespace {

constexpr ActionParamKeyID key(int n) { return testsupport::actionKey(n); }

class PlainFilter : public testsupport::FilterFixture {
 protected:
  void SetUp() override {
    start({"Quennet_NW7_CS3", "Quennet_INDUST2OF5_CS3", "Quennet_COOP2OF5_CS3"});
  }
};

struct ScanCase {
  const char* text;
  const char* dialog;  // 13 magnification, 11 reduction, 17 narrow, 19 wide
  const char* zxing;
  const char* zbar;
};

// zbar gives the start and stop characters (in upper case), ZXing leaves
// them out. The yen sign is the symbol's '$'.
const ScanCase kNw7Cases[] = {
    {"a123b", "ok", "Codabar:123", "Codabar:A123B"},
    {"a0123456789012345b", "ok", "Codabar:0123456789012345", "Codabar:A0123456789012345B"},
    {"c-¥:/.+d\r", "19=0.5;ok", "Codabar:-$:/.+", "Codabar:C-$:/.+D"},
    {"t31415n", "17=0.3;19=0.9;13=80;11=15;ok", "Codabar:31415", "Codabar:A31415B"},
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << '"' << c.text << "\" " << c.dialog; }

class Nw7Scan : public PlainFilter, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(Nw7Scan, SymbolScansAsItsData) {
  const ScanCase& c = GetParam();
  text(40, 700, c.text, host::text::Justification::Left, true);
  ASSERT_EQ(run("Quennet_NW7_CS3", c.dialog), 0) << errorCode();
  ASSERT_EQ(groups().size(), 1u);
  const auto file = png(300);
  EXPECT_EQ(decoded(testsupport::zxingDecode(file)), std::vector<std::string>{c.zxing});
  EXPECT_EQ(decoded(testsupport::zbarDecode(file)), std::vector<std::string>{c.zbar});
}

INSTANTIATE_TEST_SUITE_P(Cases, Nw7Scan, ::testing::ValuesIn(kNw7Cases));

TEST_F(PlainFilter, UpperCaseStartStopIsRefusedAndStays) {
  text(100, 700, "A123B", host::text::Justification::Left, true);
  EXPECT_NE(run("Quennet_NW7_CS3", "ok"), 0);
  EXPECT_EQ(errorCode(), "CHAR");
  EXPECT_TRUE(groups().empty());
  EXPECT_EQ(sourceTexts().size(), 1u);
}

// Played with its dialog off, as automatic generation plays it: thirteen
// keys, the memo last; nothing selected, the frame tagged "TB_ACTION".
TEST_F(PlainFilter, PlayedNw7ActionMakesTheBarcode) {
  Art& frame = text(40, 700, "b2026d");
  frame.setTag("TB_ACTION", "ACTION");
  host::ParamValue v;
  const float reals[] = {0, 0, 0, 100, 15, 0.3f, 0.75f};
  for (int k = 0; k < 7; ++k) v.set(key(k + 1), reals[k]);
  v.set(key(8), false);
  v.set(key(9), 0.0f);
  v.set(key(10), true);
  v.set(key(11), true);
  v.set(key(12), false);
  v.set(key(13), std::string("played memo"));
  ASSERT_EQ(host->actions().play("Quennet_NW7_CS3", false, v), 0) << errorCode();
  ASSERT_EQ(groups().size(), 1u);
  const Art* g = groups()[0];
  EXPECT_EQ(tag(g, "TB_KIND"), "NW7");
  EXPECT_EQ(tag(g, "TB_NARROW"), "0.3000");
  EXPECT_EQ(tag(g, "TB_BOLD"), "0.7500");
  EXPECT_EQ(tag(g, "TB_CD"), "");
  EXPECT_EQ(tag(g, "TB_INPUT"), "b2026d");
  EXPECT_EQ(tag(g->first, "TB_MEMO"), "played memo");
  const auto file = png(300);
  EXPECT_EQ(decoded(testsupport::zbarDecode(file)), std::vector<std::string>{"Codabar:B2026D"});
  EXPECT_EQ(host->memory().liveHandles(), 0u) << "the playback's block is disposed";
}

}  // namespace
