// A host with the JAN filter and the memo palette, and two JAN barcodes made
// by the filter from texts carrying the memos "memo A" and "memo B".
#pragma once

#include <string>
#include <vector>

#include "DialogManager.h"
#include "FilterFixture.h"

namespace memotest {

using host::doc::Art;
using host::doc::ArtKind;

// Shift-JIS bytes written out independently of the module's sources.
// 現在の選択範囲には、異なるメモが含まれています。
inline const std::string kDifferent =
    "\x8C\xBB\x8D\xDD\x82\xCC\x91I\x91\xF0\x94\xCD\x88\xCD\x82\xC9\x82\xCD\x81"
    "A\x88\xD9\x82\xC8\x82\xE9\x83\x81\x83\x82\x82\xAA\x8A\xDC\x82\xDC\x82\xEA\x82\xC4\x82\xA2"
    "\x82\xDC\x82\xB7\x81"
    "B";

class MemoFixture : public testsupport::FilterFixture {
 protected:
  Art* barcodeA = nullptr;
  Art* barcodeB = nullptr;

  void SetUp() override {
    start({"Quennet_JAN_CS3", "Quennet_Memo_CS3"});
    text(100, 700, "490123456789").setTag("TB_MEMO", "memo A");
    text(100, 400, "453140010000").setTag("TB_MEMO", "memo B");
    selectAll();
    ASSERT_EQ(run("Quennet_JAN_CS3", "ok"), 0);
    for (Art* g : groups())
      if (g->findTag("TB_KIND")) (tag(g->first, "TB_MEMO") == "memo A" ? barcodeA : barcodeB) = g;
    ASSERT_NE(barcodeA, nullptr);
    ASSERT_NE(barcodeB, nullptr);
  }

  _ADMDialog& palette() {
    _ADMDialog* p = host->dialogs().palette("Quennet_Memo_CS3");
    if (!p) throw std::runtime_error("the memo palette was not created");
    return *p;
  }
  _ADMItem& item() { return *host->dialogs().item(&palette(), 1); }
  // What item 1 shows (platform bytes).
  std::string shown() { return item().text; }

  // The user's selection: exactly these objects (a group with everything in
  // it), then the host tells whoever listens.
  void select(const std::vector<Art*>& arts) {
    doc->forEachArt([&](Art& a) { doc->setUserAttr(a, kArtSelected | kArtFullySelected, 0); });
    for (Art* a : arts)
      doc->setUserAttr(*a, kArtSelected | kArtFullySelected, kArtSelected | kArtFullySelected);
    host->idle();
  }
  void type(const std::string& platformText) {
    host->dialogs().typeByUser(palette(), 1, platformText);
  }
  std::vector<Art*> partsOf(Art* group) {
    std::vector<Art*> out;
    for (Art* a = group->first; a; a = a->next) out.push_back(a);
    return out;
  }
  Art& path() { return doc->newArt(ArtKind::Path, kPlaceAboveAll, nullptr); }
};

}  // namespace memotest
