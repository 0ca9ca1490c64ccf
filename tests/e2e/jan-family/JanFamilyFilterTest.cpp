// The short JAN, OCR-layout, UPC and ISBN filters end to end: the real module
// in the real host, a document with a point text, the filter run as the Filter
// menu runs it, the drawing rendered to PNG and read back by ZXing and zbar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "ActionManager.h"
#include "Decode.h"
#include "FilterFixture.h"
#include "DialogManager.h"
#include "Document.h"
#include "Documents.h"
#include "Encoding.h"
#include "Filters.h"
#include "Preferences.h"
#include "Render.h"
#include "TestSupport.h"

using host::doc::Art;
using host::doc::ArtKind;
using testsupport::entries;
using testsupport::TempDir;

namespace {

#define KEY(a, b, c, d) static_cast<ActionParamKeyID>(AS_HOST_CODE(a, b, c, d))

const char* const kAllFilters[] = {"Quennet_JAN_OCR_CS3",   "Quennet_JAN_S_CS3",
                                   "Quennet_JAN_S_OCR_CS3", "Quennet_ISBN_CS3",
                                   "Quennet_UPC-A_CS3",     "Quennet_UPC-E_CS3"};

class JanFamilyFilter : public testsupport::FilterFixture {
 protected:
  void SetUp() override { start({std::begin(kAllFilters), std::end(kAllFilters)}); }
  // Texts of these tests are selected as they are made.
  Art& text(float x, float y, const std::string& utf8) {
    return FilterFixture::text(x, y, utf8, host::text::Justification::Left, true);
  }
  static std::vector<std::string> texts(const std::vector<testsupport::Decoded>& found) {
    return decoded(found);
  }
};

TEST_F(JanFamilyFilter, EveryFilterRegistersItsMenuEntryAndAction) {
  for (const char* name : kAllFilters) {
    EXPECT_NE(filter(name), nullptr) << name;
    EXPECT_NE(host->actions().event(name), nullptr) << name;
  }
  EXPECT_EQ(host->actions().event("Quennet_ISBN_CS3")->parameters.keys.size(), 12u);
  EXPECT_EQ(host->actions().event("Quennet_UPC-E_CS3")->parameters.keys.size(), 11u);
}

// Each symbol as the readers see it, at the defaults and with the options
// that change its geometry the most; one test per case, so they run side by side.
struct ScanCase {
  const char* plugin;
  const char* text;
  const char* dialog;
  double dpi;
  std::vector<std::string> zxing, zbar;
};

const ScanCase kScanCases[] = {
    {"Quennet_JAN_S_CS3", "4901234", "ok", 300, {"EAN-8:49012347"}, {"EAN-8:49012347"}},
    {"Quennet_JAN_S_CS3",
     "12345678",
     "13=150;click 16;17=-1;ok",
     400,
     {"EAN-8:12345670"},
     {"EAN-8:12345670"}},
    {"Quennet_JAN_OCR_CS3",
     "490123456789",
     "ok",
     300,
     {"EAN-13:4901234567894"},
     {"EAN-13:4901234567894"}},
    // Below 100 % the bars shrink inside the full-size decorations.
    {"Quennet_JAN_OCR_CS3",
     "453140010000\r",
     "13=80;ok",
     400,
     {"EAN-13:4531400100008"},
     {"EAN-13:4531400100008"}},
    {"Quennet_JAN_S_OCR_CS3", "1234567", "ok", 300, {"EAN-8:12345670"}, {"EAN-8:12345670"}},
    {"Quennet_JAN_S_OCR_CS3", "4901234", "13=80;ok", 400, {"EAN-8:49012347"}, {"EAN-8:49012347"}},
    {"Quennet_UPC-A_CS3", "03600029145", "ok", 300, {"UPC-A:036000291452"}, {"UPC-A:036000291452"}},
    {"Quennet_UPC-A_CS3",
     "012345678905",
     "13=120;11=20;ok",
     400,
     {"UPC-A:012345678905"},
     {"UPC-A:012345678905"}},
    {"Quennet_UPC-E_CS3", "04210000526", "ok", 300, {"UPC-E:04252614"}, {"UPC-E:04252614"}},
    {"Quennet_UPC-E_CS3",
     "01234500005",
     "click 16;17=2;ok",
     400,
     {"UPC-E:01234558"},
     {"UPC-E:01234558"}},
    {"Quennet_ISBN_CS3",
     "978410-123456-192-0093-1500",
     "ok",
     300,
     {"EAN-13:1920093015004", "EAN-13:9784101234564"},
     {"EAN-13:1920093015004", "EAN-13:9784101234564"}},
    {"Quennet_ISBN_CS3",
     "978410-100006-191-0093-80\r",
     "click 23;13=90;ok",
     400,
     {"EAN-13:1910093000803", "EAN-13:9784101000060"},
     {"EAN-13:1910093000803", "EAN-13:9784101000060"}},
};

void PrintTo(const ScanCase& c, std::ostream* os) {
  *os << c.plugin << " \"";
  for (const char* p = c.text; *p; ++p)
    *os << (*p == '\r' ? std::string("\\r") : std::string(1, *p));
  *os << "\" " << c.dialog;
}

class JanFamilyScan : public JanFamilyFilter, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(JanFamilyScan, SymbolScansAsItsNumber) {
  const ScanCase& c = GetParam();
  text(100, 700, c.text);
  ASSERT_EQ(run(c.plugin, c.dialog), 0) << errorCode();
  ASSERT_EQ(groups().size(), 1u);
  const auto file = png(c.dpi);
  EXPECT_EQ(texts(testsupport::zxingDecode(file)), c.zxing);
  EXPECT_EQ(texts(testsupport::zbarDecode(file)), c.zbar);
}

INSTANTIATE_TEST_SUITE_P(Cases, JanFamilyScan, ::testing::ValuesIn(kScanCases),
                         [](const ::testing::TestParamInfo<ScanCase>& info) {
                           return testsupport::scanCaseName(info.param.plugin, info.index);
                         });

TEST_F(JanFamilyFilter, RefusedTextsAreReportedAndStay) {
  struct Case {
    const char* plugin;
    const char* text;
    const char* code;
  };
  const Case cases[] = {
      {"Quennet_JAN_S_CS3", "123456\r", "STRE"},
      {"Quennet_JAN_S_OCR_CS3", "12345a7", "CHAR"},
      {"Quennet_JAN_OCR_CS3", "49012345678\r", "STRE"},
      {"Quennet_UPC-A_CS3", "0360002914\r", "STRE"},
      {"Quennet_UPC-E_CS3", "01234567890", "UPCE"},
      {"Quennet_UPC-E_CS3", "12345000005", "UPCE"},
      {"Quennet_ISBN_CS3", "9784101234564-192-0093-1500", "STRE"},
      {"Quennet_ISBN_CS3", "978410-123456-192-0093-", "CHAR"},
  };
  for (const Case& c : cases) {
    host.reset();
    SetUp();
    text(100, 700, c.text);
    EXPECT_NE(run(c.plugin), 0) << c.plugin << " " << c.text;
    EXPECT_EQ(errorCode(), c.code) << c.plugin << " " << c.text;
    EXPECT_TRUE(groups().empty()) << c.plugin << " " << c.text;
  }
}

TEST_F(JanFamilyFilter, IsbnTextBlockCarriesTheYenSign) {
  text(100, 700, "978410-123456-192-0093-1500");
  ASSERT_EQ(run("Quennet_ISBN_CS3"), 0) << errorCode();
  std::vector<std::string> strings;
  for (Art* p = groups()[0]->first; p; p = p->next)
    if (p->kind == ArtKind::TextFrame)
      strings.push_back(host::text::utf16ToUtf8(p->text->story->text()));
  // The byte 0x5C of the price line reads as the yen sign in the platform encoding.
  EXPECT_NE(std::find(strings.begin(), strings.end(), "ISBN978-4-10-123456-4\rC0093 ¥1500E\r"),
            strings.end());
  EXPECT_EQ(tag(groups()[0], "TB_KIND"), "ISBN");
  EXPECT_EQ(tag(groups()[0], "TB_RF_FLG"), "1");
  EXPECT_EQ(tag(groups()[0], "TB_INPUT"), "978410-123456-192-0093-1500");
}

// The arrangement flag: the radio pair of the dialog, the preference, the
// recorded string "右" / "左" and its playback.
TEST_F(JanFamilyFilter, IsbnArrangementTravelsThroughDialogPreferencesAndActions) {
  auto lastDialog = [&] { return entries(*host, "dialog", "Quennet_ISBN_CS3").back().lines; };
  auto has = [](const std::vector<std::string>& lines, const char* line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // First run: symbols on the left, item 22 on and item 23 off.
  text(100, 700, "978410-123456-192-0093-1500");
  ASSERT_EQ(run("Quennet_ISBN_CS3"), 0) << errorCode();
  EXPECT_TRUE(has(lastDialog(), "[x] Symbols left, text right"));
  EXPECT_TRUE(has(lastDialog(), "[ ] Text left, symbols right"));
  EXPECT_EQ(tag(groups()[0], "TB_RF_FLG"), "1");
  EXPECT_EQ(std::get<bool>(*host->preferences().find("Dorv_Barcode_ISBN", "bRF")), true);

  // Item 23 chosen, recorded.
  doc->setUserAttr(*groups()[0], kArtSelected | kArtFullySelected, 0);
  host->actions().startRecording();
  text(100, 500, "978410-123456-192-0093-1500");
  ASSERT_EQ(run("Quennet_ISBN_CS3", "click 23;ok"), 0) << errorCode();
  host::RecordedAction recorded = host->actions().stopRecording();
  EXPECT_TRUE(has(lastDialog(), "[ ] Symbols left, text right"));
  EXPECT_TRUE(has(lastDialog(), "[x] Text left, symbols right"));
  EXPECT_EQ(tag(groups()[0], "TB_RF_FLG"), "0");
  EXPECT_EQ(std::get<bool>(*host->preferences().find("Dorv_Barcode_ISBN", "bRF")), false);

  // The reset button puts the symbols back on the left.
  doc->setUserAttr(*groups()[0], kArtSelected | kArtFullySelected, 0);
  text(100, 400, "978410-123456-192-0093-1500");
  ASSERT_EQ(run("Quennet_ISBN_CS3", "click 3;ok"), 0) << errorCode();
  EXPECT_TRUE(has(lastDialog(), "[x] Symbols left, text right"));
  EXPECT_EQ(tag(groups()[0], "TB_RF_FLG"), "1");

  ASSERT_EQ(recorded.steps.size(), 1u);
  const host::ParamValue& value = recorded.steps[0].value;
  EXPECT_EQ(value.get<std::string>(KEY('a', 'a', '1', '1')), "\x89\x45");  // 右
  EXPECT_EQ(value.get<std::string>(KEY('a', 'a', '1', '2')), "");          // the memo

  struct Play {
    std::string side;
    const char* flag;
  };
  const Play plays[] = {{"\x8D\xB6", "1"}, {"\x89\x45", "0"}, {"", "0"}, {"\x8D\xB6 ", "0"}};
  for (const Play& p : plays) {
    for (Art* g : groups()) doc->setUserAttr(*g, kArtSelected | kArtFullySelected, 0);
    text(100, 300, "978410-123456-192-0093-1500");
    host::ParamValue v = value;
    v.set(KEY('a', 'a', '1', '1'), p.side);
    ASSERT_EQ(host->actions().play("Quennet_ISBN_CS3", false, v), 0) << errorCode();
    std::vector<Art*> g = groups();
    ASSERT_FALSE(g.empty());
    // The newest group is in front: first in document order.
    EXPECT_EQ(tag(g.front(), "TB_RF_FLG"), p.flag) << p.side;
  }
}

}  // namespace
