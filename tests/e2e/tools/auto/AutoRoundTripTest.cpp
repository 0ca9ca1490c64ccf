// Barcodes of every kind written out by information output and made again by
// automatic generation: the same kind, parameters, data and memo, and the
// same symbols for the readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "AutoFixture.h"
#include "Documents.h"

using autotest::kAuto;
using host::doc::Art;

namespace {

struct Made {
  const char* plugin;
  const char* text;
  const char* dialog;
};

// Every filter once, most with some of their values changed from the
// defaults so that the round trip has something to carry.
const Made kEveryKind[] = {
    {"Quennet_JAN_CS3", "490123456789", "13=120;click 18;click 16;17=2;ok"},
    {"Quennet_JAN_OCR_CS3", "453140010000", "ok"},
    {"Quennet_JAN_S_CS3", "4901234", "11=20;ok"},
    {"Quennet_JAN_S_OCR_CS3", "4912345", "ok"},
    {"Quennet_ISBN_CS3", "978410-123456-192-0093-1500", "ok"},
    {"Quennet_UPC-A_CS3", "03600029145", "click 20;ok"},
    {"Quennet_UPC-E_CS3", "04210000526", "ok"},
    {"Quennet_CODE128_CS3", "Quennet-2026", "13=80;ok"},
    {"Quennet_CODE93_CS3", "CODE-93", "ok"},
    {"Quennet_CODE39_CS3", "QUENNET-39", "13=80;11=15;17=0.3;19=0.9;click 27;ok"},
    {"Quennet_ITF_CS3", "1234567890123", "19=0.5;click 27;ok"},
    {"Quennet_DUC_CS3", "4901234567890", "13=80;11=20;17=-3;ok"},
    {"Quennet_NW7_CS3", "a31415b", "17=0.3;19=0.9;13=80;11=15;ok"},
    {"Quennet_INDUST2OF5_CS3", "20261214", "ok"},
    {"Quennet_COOP2OF5_CS3", "12345", "ok"},
    {"Quennet_ZIP_CS3", "1060032", "13=12.5;11=20;ok"},
};

class AutoRoundTrip : public autotest::AutoFixture {
 protected:
  static constexpr double kPageHeight = 2400;

  void SetUp() override {
    std::vector<std::string> plugins = {kAuto, "Quennet_OutInfo_CS3"};
    for (const Made& m : kEveryKind) plugins.push_back(m.plugin);
    start(plugins);
    doc->setPageSize(host::doc::Document::kA4Width, kPageHeight);
  }

  // Each barcode's kind, the tags the information file carries and its memo,
  // sorted so that the order the barcodes were made in does not count.
  std::vector<std::string> describe() {
    static const char* const kCarried[] = {
        "TB_KIND",      "TB_HOSEI",   "TB_KAKUDAI",  "TB_TAKASA", "TB_BEARA_FLG", "TB_BEARA",
        "TB_TONBO_FLG", "TB_OCR_FLG", "TB_INFO_FLG", "TB_NARROW", "TB_BOLD",      "TB_RF_FLG",
        "TB_MODULE",    "TB_CD",      "TB_CODE",     "TB_INPUT"};
    std::vector<std::string> out;
    for (Art* g : barcodes()) {
      std::string line;
      for (const char* t : kCarried) line += tag(g, t) + "|";
      out.push_back(line + tag(g->first, "TB_MEMO"));
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  // The anchors of every path of each barcode, from its bottom-left corner,
  // by data: the readers cannot read all the kinds, so the drawings are
  // compared too.
  std::map<std::string, std::vector<double>> drawings() {
    std::map<std::string, std::vector<double>> out;
    for (Art* g : barcodes()) {
      const AIRealRect box = doc->bounds(*g);
      auto& shape = out[tag(g, "TB_KIND") + ":" + tag(g, "TB_INPUT")];
      doc->forEachArt([&](Art& a) {
        bool inside = false;
        for (Art* p = a.parent; p && !inside; p = p->parent) inside = p == g;
        if (!inside || a.kind != host::doc::ArtKind::Path) return;
        for (const AIPathSegment& s : a.segments) {
          shape.push_back(s.p.h - box.left);
          shape.push_back(s.p.v - box.bottom);
        }
      });
    }
    return out;
  }
};

TEST_F(AutoRoundTrip, EveryKindIsMadeAgainAsItWasWrittenOut) {
  float y = static_cast<float>(kPageHeight) - 60;
  for (const Made& m : kEveryKind) {
    doc->setUserAttr(*doc->layers()[0]->root, kArtSelected | kArtFullySelected, 0);
    text(60, y, m.text, host::text::Justification::Left, true);
    ASSERT_EQ(run(m.plugin, m.dialog), kNoErr) << m.plugin << ": " << errorCode();
    y = doc->bounds(*barcodes().front()).bottom - 30;
  }
  ASSERT_EQ(barcodes().size(), std::size(kEveryKind));
  ASSERT_GT(y, 0) << "the barcodes must stay on the page to be read";
  // Memos in Japanese (見本, 書籍) on two of them.
  doc->setTag(*barcodes().at(0)->first, "TB_MEMO", "\x8C\xA9\x96\x7B");
  doc->setTag(*barcodes().at(5)->first, "TB_MEMO", "\x8F\x91\x90\xD0");
  const auto before = describe();
  const auto drawnBefore = drawings();
  const auto decodedBefore = decoded(testsupport::zxingDecode(png()));
  // Every kind the reader knows: all but Industrial and COOP 2 of 5 and the
  // customer barcode; ISBN has two symbols.
  EXPECT_EQ(decodedBefore.size(), std::size(kEveryKind) - 3 + 1)
      << ::testing::PrintToString(decodedBefore);

  selectAll();
  auto info = dir.path() / "made.tsv";
  ASSERT_EQ(run("Quennet_OutInfo_CS3", "click 4;file " + info.string() + ";ok"), kNoErr);

  doc = &host->documents().create();
  doc->setPageSize(host::doc::Document::kA4Width, kPageHeight);
  doc->findView(doc->views()[0].handle())->center = {200, static_cast<float>(kPageHeight) - 60};
  ASSERT_EQ(runAuto(info), kNoErr) << errorCode();
  EXPECT_EQ(describe(), before);
  const auto drawnAfter = drawings();
  ASSERT_EQ(drawnAfter.size(), drawnBefore.size());
  for (const auto& [barcode, shape] : drawnBefore) {
    const auto& again = drawnAfter.at(barcode);
    ASSERT_EQ(again.size(), shape.size()) << barcode;
    // Within half a micrometre: the coordinates are single floats, and the
    // barcodes stand elsewhere on the page.
    for (size_t i = 0; i < shape.size(); ++i)
      ASSERT_NEAR(again[i], shape[i], 0.0015) << barcode << " coordinate " << i;
  }
  EXPECT_EQ(decoded(testsupport::zxingDecode(png())), decodedBefore);
}

// The main job's example: one line of each kind, made on the same tall page
// the example document gives it.
TEST_F(AutoRoundTrip, TheShippedExampleMakesOneBarcodeOfEachKind) {
  doc->findView(doc->views()[0].handle())->center = {160, static_cast<float>(kPageHeight) - 50};
  ASSERT_EQ(runAuto(QUENNET_SAMPLE_INFO), kNoErr) << errorCode();
  std::vector<std::string> kinds;
  for (Art* g : barcodes()) kinds.push_back(tag(g, "TB_KIND"));
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<std::string>{"CODE128", "CODE39", "CODE93", "COOP2OF5", "DUC",
                                             "INDUST2OF5", "ISBN", "ITF", "JAN", "JAN-OCR", "JAN-S",
                                             "JAN-S-OCR", "NW7", "UPC-A", "UPC-E", "ZIP"}));
  for (Art* g : barcodes()) EXPECT_GT(doc->bounds(*g).bottom, 0) << tag(g, "TB_KIND");
  // The Code 39 line asks for the check character (Z), which ZXing hands back.
  EXPECT_EQ(decoded(testsupport::zxingDecode(png())),
            (std::vector<std::string>{
                "Codabar:31415", "Code128:Quennet-2026", "Code39:QUENNET-39Z", "Code93:CODE-93",
                "EAN-13:1920093015004", "EAN-13:4531400100008", "EAN-13:4901234567894",
                "EAN-13:9784101234564", "EAN-8:49012347", "EAN-8:49123456", "ITF:12345678",
                "ITF:49012345678904", "UPC-A:036000291452", "UPC-E:04252614"}));
}

}  // namespace
