// The DUC filter end to end: the real module in the real host, the filter run
// as the Filter menu runs it (or its action played), the drawing rendered and
// read back by ZXing and zbar as Interleaved 2 of 5 with the computed check
// digit.
#include <gtest/gtest.h>

#include "ActionManager.h"
#include "Decode.h"
#include "Document.h"
#include "FilterFixture.h"

using host::doc::Art;

namespace {

constexpr ActionParamKeyID key(int n) { return testsupport::actionKey(n); }

class DucFilter : public testsupport::FilterFixture {
 protected:
  void SetUp() override { start({"Quennet_DUC_CS3"}); }
};

struct ScanCase {
  const char* text;
  const char* dialog;  // 11 reduction, 13 magnification, 15 height, 17 bearer width
  const char* digits;
};

const ScanCase kDucCases[] = {
    {"12345", "ok", "123457"},
    {"1234567890123\r", "17=0;ok", "12345678901231"},
    {"4901234567890123456", "13=80;11=20;17=-3;ok", "4901234567890127"},
    {"50005", "13=60;15=15;ok", "500050"},
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << '"' << c.text << "\" " << c.dialog; }

class DucScan : public DucFilter, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(DucScan, SymbolScansAsItsDigitsAndCheckDigit) {
  const ScanCase& c = GetParam();
  text(40, 700, c.text, host::text::Justification::Left, true);
  ASSERT_EQ(run("Quennet_DUC_CS3", c.dialog), 0) << errorCode();
  ASSERT_EQ(groups().size(), 1u);
  const auto file = png(300);
  EXPECT_EQ(decoded(testsupport::zxingDecode(file)),
            std::vector<std::string>{std::string("ITF:") + c.digits});
  EXPECT_EQ(decoded(testsupport::zbarDecode(file)),
            std::vector<std::string>{std::string("I2/5:") + c.digits});
}

INSTANTIATE_TEST_SUITE_P(Cases, DucScan, ::testing::ValuesIn(kDucCases));

TEST_F(DucFilter, ShortTextAndLetterAreRefusedAndStay) {
  const std::pair<const char*, const char*> cases[] = {{"1234\r", "STRE"}, {"12a45", "CHAR"}};
  for (auto [content, code] : cases) {
    Art& frame = text(100, 700, content, host::text::Justification::Left, true);
    EXPECT_NE(run("Quennet_DUC_CS3", "ok"), 0) << content;
    EXPECT_EQ(errorCode(), code) << content;
    EXPECT_TRUE(groups().empty()) << content;
    EXPECT_EQ(sourceTexts().size(), 1u) << content;
    doc->dispose(frame);
  }
}

// Played with its dialog off, as automatic generation plays it: nine keys,
// the memo last; nothing selected, the frame tagged "TB_ACTION".
TEST_F(DucFilter, PlayedActionMakesTheBarcode) {
  Art& frame = text(40, 700, "1234567890123");
  frame.setTag("TB_ACTION", "ACTION");
  host::ParamValue v;
  const float reals[] = {0, 0, 10, 90, 25, -2};
  for (int k = 0; k < 6; ++k) v.set(key(k + 1), reals[k]);
  v.set(key(7), true);
  v.set(key(8), false);
  v.set(key(9), std::string("played memo"));
  ASSERT_EQ(host->actions().play("Quennet_DUC_CS3", false, v), 0) << errorCode();
  ASSERT_EQ(groups().size(), 1u);
  const Art* g = groups()[0];
  EXPECT_EQ(tag(g, "TB_KIND"), "DUC");
  EXPECT_EQ(tag(g, "TB_KAKUDAI"), "90.0000");
  EXPECT_EQ(tag(g, "TB_BEARA"), "-2.0000");
  EXPECT_EQ(tag(g, "TB_INFO_FLG"), "0");
  EXPECT_EQ(tag(g, "TB_INPUT"), "1234567890123");
  EXPECT_EQ(tag(g->first, "TB_MEMO"), "played memo");
  const auto file = png(300);
  EXPECT_EQ(decoded(testsupport::zbarDecode(file)),
            std::vector<std::string>{"I2/5:12345678901231"});
  EXPECT_EQ(host->memory().liveHandles(), 0u) << "the playback's block is disposed";
}

}  // namespace
