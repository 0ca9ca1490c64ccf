// The Code 39 and ITF filters end to end: the real modules in the real host,
// a point text, the filter run as the Filter menu runs it (or its action
// played), the drawing rendered to PNG and read back by ZXing and zbar. The
// readers return the optional check characters as data; the expected texts
// carry them as computed by hand.
#include <gtest/gtest.h>

#include "ActionManager.h"
#include "Decode.h"
#include "Document.h"
#include "FilterFixture.h"

using host::doc::Art;

namespace {

constexpr ActionParamKeyID key(int n) { return testsupport::actionKey(n); }

class WideNarrowFilter : public testsupport::FilterFixture {
 protected:
  void SetUp() override { start({"Quennet_CODE39_CS3", "Quennet_ITF_CS3"}); }
};

struct ScanCase {
  const char* plugin;
  const char* text;
  const char* dialog;  // 17 narrow, 19 wide (mm), 27 check character
  double dpi;
  const char* zxing;
  const char* zbar;
};

const ScanCase kScanCases[] = {
    // Code 39 at the ratios 2.5 (defaults), 2.0 and 3.0, with and without
    // the modulo-43 check character (CODE39 sums to 75: W).
    {"Quennet_CODE39_CS3", "CODE39", "ok", 300, "Code39:CODE39", "CODE-39:CODE39"},
    {"Quennet_CODE39_CS3", "CODE39", "click 27;ok", 300, "Code39:CODE39W", "CODE-39:CODE39W"},
    {"Quennet_CODE39_CS3", "0123456789ABCDEFGHIJ", "19=0.5;click 27;ok", 300,
     "Code39:0123456789ABCDEFGHIJI", "CODE-39:0123456789ABCDEFGHIJI"},
    {"Quennet_CODE39_CS3", "KLMNOPQRSTUVWXYZ-. $/+%\r", "19=0.75;ok", 300,
     "Code39:KLMNOPQRSTUVWXYZ-. $/+%", "CODE-39:KLMNOPQRSTUVWXYZ-. $/+%"},
    {"Quennet_CODE39_CS3", "QUENNET-2026", "13=80;11=15;17=0.3;19=0.9;click 22;23=-2;click 27;ok",
     400, "Code39:QUENNET-2026X", "CODE-39:QUENNET-2026X"},
    // ITF of 6 to 30 digits at the same ratios, with and without the
    // modulo-10 check digit; an even count with the check digit loses its
    // last digit.
    {"Quennet_ITF_CS3", "123456", "ok", 300, "ITF:123456", "I2/5:123456"},
    {"Quennet_ITF_CS3", "12345", "click 27;ok", 300, "ITF:123457", "I2/5:123457"},
    {"Quennet_ITF_CS3", "1234567890123", "19=0.5;click 27;ok", 300, "ITF:12345678901231",
     "I2/5:12345678901231"},
    {"Quennet_ITF_CS3", "4901234567\r", "19=0.75;click 27;ok", 300, "ITF:4901234564",
     "I2/5:4901234564"},
    {"Quennet_ITF_CS3", "123456789012345678901234567890", "19=0.75;ok", 300,
     "ITF:123456789012345678901234567890", "I2/5:123456789012345678901234567890"},
    {"Quennet_ITF_CS3", "49123456789012345678901234567", "13=120;click 22;23=3;click 27;ok", 300,
     "ITF:491234567890123456789012345679", "I2/5:491234567890123456789012345679"},
};

void PrintTo(const ScanCase& c, std::ostream* os) {
  *os << c.plugin << " \"" << c.text << "\" " << c.dialog;
}

class WideNarrowScan : public WideNarrowFilter, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(WideNarrowScan, SymbolScansAsItsData) {
  const ScanCase& c = GetParam();
  text(40, 700, c.text, host::text::Justification::Left, true);
  ASSERT_EQ(run(c.plugin, c.dialog), 0) << errorCode();
  ASSERT_EQ(groups().size(), 1u);
  const auto file = png(c.dpi);
  EXPECT_EQ(decoded(testsupport::zxingDecode(file)), std::vector<std::string>{c.zxing});
  EXPECT_EQ(decoded(testsupport::zbarDecode(file)), std::vector<std::string>{c.zbar});
}

INSTANTIATE_TEST_SUITE_P(Cases, WideNarrowScan, ::testing::ValuesIn(kScanCases),
                         [](const ::testing::TestParamInfo<ScanCase>& info) {
                           return testsupport::scanCaseName(info.param.plugin, info.index);
                         });

TEST_F(WideNarrowFilter, RefusedTextsAreReportedAndStay) {
  struct Case {
    const char* plugin;
    const char* text;
    const char* code;
  };
  const Case cases[] = {
      {"Quennet_CODE39_CS3", "code39", "CHAR"},
      {"Quennet_CODE39_CS3", "0123456789012345678901234567890123456789012345678901234567890123X",
       "STRE"},
      {"Quennet_ITF_CS3", "12X4", "CHAR"},
  };
  for (const Case& c : cases) {
    Art& frame = text(100, 700, c.text, host::text::Justification::Left, true);
    EXPECT_NE(run(c.plugin, "ok"), 0) << c.text;
    EXPECT_EQ(errorCode(), c.code) << c.text;
    EXPECT_TRUE(groups().empty()) << c.text;
    EXPECT_EQ(sourceTexts().size(), 1u) << c.text;
    doc->dispose(frame);
  }
}

// Played with its dialog off, as a recorded action or automatic generation
// plays it: nothing selected, the frame tagged "TB_ACTION" is converted with
// the played values and the played memo.
TEST_F(WideNarrowFilter, PlayedActionMakesTheBarcode) {
  Art& frame = text(40, 700, "12345678901234");
  frame.setTag("TB_ACTION", "ACTION");
  host::ParamValue v;
  const float reals[] = {0, 0, 0, 100, 15, 0.3f, 0.9f};
  for (int k = 0; k < 7; ++k) v.set(key(k + 1), reals[k]);
  v.set(key(8), false);
  v.set(key(9), 0.0f);
  v.set(key(10), true);
  v.set(key(11), true);
  v.set(key(12), false);
  v.set(key(13), true);
  v.set(key(14), std::string("played memo"));
  ASSERT_EQ(host->actions().play("Quennet_ITF_CS3", false, v), 0) << errorCode();
  ASSERT_EQ(groups().size(), 1u);
  const Art* g = groups()[0];
  EXPECT_EQ(tag(g, "TB_NARROW"), "0.3000");
  EXPECT_EQ(tag(g, "TB_BOLD"), "0.9000");
  EXPECT_EQ(tag(g, "TB_TAKASA"), "15.0000");
  EXPECT_EQ(tag(g, "TB_CD"), "1");
  EXPECT_EQ(tag(g, "TB_INFO_FLG"), "0");
  EXPECT_EQ(tag(g, "TB_INPUT"), "12345678901234");
  EXPECT_EQ(tag(g, "TB_ACTION"), "ACTION");
  EXPECT_EQ(tag(g->first, "TB_MEMO"), "played memo");
  const auto file = png(300);
  EXPECT_EQ(decoded(testsupport::zxingDecode(file)),
            std::vector<std::string>{"ITF:12345678901231"});
  EXPECT_EQ(host->memory().liveHandles(), 0u) << "the playback's block is disposed";
}

TEST_F(WideNarrowFilter, ARecordedRunReplaysOnTheNextText) {
  text(40, 700, "AB", host::text::Justification::Left, true);
  host->actions().startRecording();
  ASSERT_EQ(run("Quennet_CODE39_CS3", "17=0.3;19=0.6;click 27;ok"), 0);
  const host::RecordedAction action = host->actions().stopRecording();
  doc->dispose(*groups()[0]);
  text(40, 500, "XYZ", host::text::Justification::Left, true);
  ASSERT_EQ(host->actions().replay(action), 0) << errorCode();
  ASSERT_EQ(groups().size(), 1u);
  EXPECT_EQ(tag(groups()[0], "TB_NARROW"), "0.3000");
  const auto file = png(300);
  // X Y Z weigh 33 + 34 + 35 = 102; 102 mod 43 = 16, G.
  EXPECT_EQ(decoded(testsupport::zbarDecode(file)), std::vector<std::string>{"CODE-39:XYZG"});
}

}  // namespace
