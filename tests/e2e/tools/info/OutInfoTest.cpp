// Information output over barcode groups the JAN-family filters made: the
// lines it writes, which groups it writes, how it replaces the output file,
// how it fails, and its recorded action.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "ActionManager.h"
#include "DialogManager.h"
#include "Documents.h"
#include "Encoding.h"
#include "FileSystem.h"
#include "FilterFixture.h"
#include "InfoLines.h"

namespace fs = std::filesystem;
using host::doc::Art;
using infotest::expectedLine;
using infotest::Line;
using infotest::readInfo;
using infotest::slurp;

namespace {

constexpr const char* kOutInfo = "Quennet_OutInfo_CS3";
const char* const kJanFamily[] = {
    "Quennet_JAN_CS3",  "Quennet_JAN_OCR_CS3", "Quennet_JAN_S_CS3", "Quennet_JAN_S_OCR_CS3",
    "Quennet_ISBN_CS3", "Quennet_UPC-A_CS3",   "Quennet_UPC-E_CS3"};

struct Barcode {
  const char* plugin;
  const char* text;
  const char* dialog;
};

class OutInfo : public testsupport::FilterFixture {
 protected:
  fs::path out;

  void SetUp() override {
    std::vector<std::string> plugins(std::begin(kJanFamily), std::end(kJanFamily));
    plugins.push_back(kOutInfo);
    start(plugins);
    out = dir.path() / "out.tsv";
  }
  // Converts one selected text with the filter; returns the new group.
  Art* make(const Barcode& b, float y = 700) {
    std::vector<Art*> before = groups();
    text(100, y, b.text, host::text::Justification::Left, true);
    EXPECT_EQ(run(b.plugin, b.dialog), kNoErr) << b.plugin;
    for (Art* g : groups())
      if (std::find(before.begin(), before.end(), g) == before.end()) return g;
    return nullptr;
  }
  ASErr output(const fs::path& file) {
    return run(kOutInfo, "click 4;file " + file.string() + ";ok");
  }
  ASErr output() { return output(out); }
  // A file the run worked in, left behind (they are hidden while they live).
  bool partLeft() {
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().front() == '.') return true;
    return false;
  }
};

TEST_F(OutInfo, EachFiltersBarcodeGivesALineOfItsTags) {
  const Barcode cases[] = {
      {"Quennet_JAN_CS3", "490123456789", "ok"},
      {"Quennet_JAN_OCR_CS3", "490123456789", "13=120;ok"},
      {"Quennet_JAN_S_CS3", "4901234", "click 16;ok"},
      {"Quennet_JAN_S_OCR_CS3", "4901234", "ok"},
      {"Quennet_ISBN_CS3", "978410-123456-192-0093-1500", "ok"},
      {"Quennet_UPC-A_CS3", "03600029145", "click 18;ok"},
      {"Quennet_UPC-E_CS3", "04210000526", "ok"},
      // Module width and the code-value flag filled; the final line break
      // is not part of the data.
      {"Quennet_CODE128_CS3", "104033034", "click 24;ok"},
      {"Quennet_CODE93_CS3", "QUENNET-93\r", "ok"},
  };
  for (const Barcode& b : cases) {
    SCOPED_TRACE(b.plugin);
    start({b.plugin, kOutInfo});
    Art* group = make(b);
    ASSERT_NE(group, nullptr);
    selectAll();
    ASSERT_EQ(output(), kNoErr);
    infotest::Read r = readInfo(slurp(out));
    ASSERT_EQ(r.code, kNoErr);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], expectedLine(*group));
    EXPECT_EQ(r.lines[0][kInfoInput].find('\r'), std::string::npos);
  }
}

TEST_F(OutInfo, TheExactBytesOfAJanLineMadeWithTheDefaults) {
  make({"Quennet_JAN_CS3", "490123456789", "ok"});
  selectAll();
  ASSERT_EQ(output(), kNoErr);
  // Bearer off, crop marks, digits and information line on, right arrangement
  // ("右" in Shift-JIS), no check-character or code flags, no narrow/wide/module.
  EXPECT_EQ(slurp(out),
            "JAN\t0.0000\t0.0000\t0.0000\t100.0000\t22.8600\tOFF\t0.0000\tON\tON\tON\t\t\t\t"
            "\x89\x45\tOFF\tOFF\t490123456789\t\r");
}

TEST_F(OutInfo, IsbnLinesKeepTheArrangementAndReadBackWithoutTheFinalLineBreak) {
  // The default arrangement puts the symbols on the left: field 14 "左".
  Art* left = make({"Quennet_ISBN_CS3", "978410-123456-192-0093-1500\r", "ok"});
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(tag(left, "TB_RF_FLG"), "1");
  EXPECT_EQ(tag(left, "TB_INPUT").back(), '\r');
  selectAll();
  ASSERT_EQ(output(), kNoErr);
  infotest::Read r = readInfo(slurp(out));
  ASSERT_EQ(r.code, kNoErr);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.lines[0][kInfoRfFlg], kInfoLeft);
  EXPECT_EQ(r.lines[0][kInfoInput], "978410-123456-192-0093-1500");
}

TEST_F(OutInfo, OnlyTheSelectedGroupsWithEveryTagAreWrittenInSelectionOrder) {
  Art* jan = make({"Quennet_JAN_CS3", "490123456789", "ok"}, 700);
  Art* upc = make({"Quennet_UPC-A_CS3", "03600029145", "ok"}, 500);
  Art* isbn = make({"Quennet_ISBN_CS3", "978410-123456-192-0093-1500", "ok"}, 300);
  doc->newArt(host::doc::ArtKind::Path, kPlaceAboveAll, nullptr);
  // A barcode group that lost a tag is left out; the others are written.
  doc->removeTag(*upc, "TB_INPUT");
  selectAll();
  ASSERT_EQ(output(), kNoErr);
  infotest::Read r = readInfo(slurp(out));
  ASSERT_EQ(r.code, kNoErr);
  // The host's order: the newest barcode lies on top.
  EXPECT_EQ(r.lines, (std::vector<Line>{expectedLine(*isbn), expectedLine(*jan)}));
}

TEST_F(OutInfo, WhatTheSelectionDoesToTheOutputFile) {
  make({"Quennet_JAN_CS3", "490123456789", "ok"});
  std::ofstream(out) << "old content that is longer than the new line ........................"
                        "..................................................................\r";
  const std::string old = slurp(out);

  // Nothing selected: nothing is written, the file stays.
  ASSERT_EQ(output(), kNoErr);
  EXPECT_EQ(slurp(out), old);

  // A selection without barcode groups: the file is replaced by an empty one.
  Art& plain = text(100, 100, "not a barcode");
  doc->setUserAttr(plain, kArtSelected | kArtFullySelected, kArtSelected | kArtFullySelected);
  ASSERT_EQ(output(), kNoErr);
  EXPECT_TRUE(fs::exists(out));
  EXPECT_EQ(slurp(out), "");

  // A barcode: replaced, not appended to, also when run again.
  selectAll();
  ASSERT_EQ(output(), kNoErr);
  ASSERT_EQ(output(), kNoErr);
  EXPECT_EQ(readInfo(slurp(out)).lines.size(), 1u);
  EXPECT_FALSE(partLeft());
}

TEST_F(OutInfo, AMemoWithATabIsRefusedNamingTheBarcodeAndNothingIsWritten) {
  for (const char* memo : {"a\tb", "two\rlines", "two\nlines"}) {
    SCOPED_TRACE(memo);
    start({"Quennet_JAN_CS3", kOutInfo});
    Art* group = make({"Quennet_JAN_CS3", "490123456789", "ok"});
    for (Art* a = group->first; a; a = a->next) doc->setTag(*a, "TB_MEMO", memo);
    std::ofstream(out) << "earlier\r";
    selectAll();
    EXPECT_EQ(output(), kSPAlreadyReported);
    EXPECT_EQ(slurp(out), "earlier\r");
    EXPECT_FALSE(partLeft());
    auto alerts = testsupport::entries(*host, "alert", "ErrorAlert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].lines[0].find("memo of the JAN barcode \"490123456789\""),
              std::string::npos)
        << alerts[0].lines[0];
  }
}

TEST_F(OutInfo, EveryFailingFileCallLeavesTheFormerFileAndNoPartialOne) {
  make({"Quennet_JAN_CS3", "490123456789", "ok"});
  make({"Quennet_UPC-E_CS3", "04210000526", "ok"}, 400);
  selectAll();
  const std::string old = "former\r";
  std::ofstream(out) << old;
  host->faults().resetCount();
  host->faults().setLogging(true);
  ASSERT_EQ(output(), kNoErr);
  const std::string written = slurp(out);
  std::vector<std::string> calls;
  for (const auto& c : host->faults().log())
    if (c.rfind(kAIFilePathSuite, 0) == 0) calls.push_back(c.substr(c.find('/') + 1));
  host->faults().setLogging(false);
  for (const char* needed : {"OpenReplacementFork", "WriteFork", "CloseFork"})
    ASSERT_NE(std::find(calls.begin(), calls.end(), needed), calls.end()) << needed;

  for (size_t n = 1; n <= calls.size(); ++n) {
    SCOPED_TRACE(calls[n - 1] + " failing, call " + std::to_string(n));
    std::ofstream(out, std::ios::trunc) << old;
    host->faults().failNth(static_cast<long>(n), kHostInjectedErr, kAIFilePathSuite);
    ASErr code = output();
    host->faults().clearFailure();
    const std::string& call = calls[n - 1];
    if (code == kNoErr) {
      EXPECT_EQ(slurp(out), written);
    } else {
      EXPECT_EQ(slurp(out), old);
      if (call == "OpenReplacementFork") {
        EXPECT_EQ(code, kCreateErr);
      }
      if (call == "WriteFork" || call == "CloseFork") {
        EXPECT_EQ(code, kWriteErr);
      }
    }
    // An injected failure keeps the host from closing at all, which no real
    // close does: the fork stays open until the host drops it.
    if (call == "CloseFork") host->files().closeAll();
    EXPECT_FALSE(partLeft());
    EXPECT_EQ(host->files().openForks(), 0u);
  }
}

TEST_F(OutInfo, AMissingFolderGivesItsCodeAndWritesNothing) {
  make({"Quennet_JAN_CS3", "490123456789", "ok"});
  selectAll();
  ASErr code = output(dir.path() / "missing" / "out.tsv");
  EXPECT_TRUE(code == kFSNotFoundErr || code == kFSNoFolderErr) << code;
  EXPECT_EQ(errorCode(), std::to_string(code));
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

TEST_F(OutInfo, TheRecordedActionWritesTheRecordedFileWhenReplayed) {
  make({"Quennet_JAN_CS3", "490123456789", "ok"});
  selectAll();
  host->actions().startRecording();
  ASSERT_EQ(output(), kNoErr);
  host::RecordedAction action = host->actions().stopRecording();
  ASSERT_EQ(action.steps.size(), 1u);
  const host::ParamValue& v = action.steps[0].value;
  auto key = [](char n) { return static_cast<ActionParamKeyID>(AS_HOST_CODE('a', 'a', '0', n)); };
  // The volume reference travels sign-extended.
  EXPECT_EQ(v.get<int32_t>(key('1')), host::FileSystem::kVolume);
  EXPECT_EQ(v.get<int32_t>(key('2')), host->files().folderId(dir.path()));
  EXPECT_EQ(v.get<std::string>(key('3')), "out.tsv");

  const std::string first = slurp(out);
  fs::remove(out);
  ASSERT_EQ(host->actions().replay(action), kNoErr);
  EXPECT_EQ(slurp(out), first);

  // A name a file spec cannot hold, or one that would leave the folder,
  // is refused; nothing is written.
  for (const std::string& name : {std::string(64, 'n'), std::string("../escape.tsv")}) {
    host::ParamValue bad = v;
    bad.set(key('3'), name);
    EXPECT_EQ(host->actions().play(kOutInfo, false, bad), kFSBadNameErr) << name;
  }
  EXPECT_FALSE(fs::exists(dir.path().parent_path() / "escape.tsv"));
}

TEST_F(OutInfo, TheDialogShowsTheFileAndCancelKeepsTheFormerChoice) {
  make({"Quennet_JAN_CS3", "490123456789", "ok"});
  selectAll();
  ASSERT_EQ(output(), kNoErr);
  // A cancelled put-file dialog changes nothing.
  fs::remove(out);
  ASSERT_EQ(run(kOutInfo, "click 4;cancel;ok"), kNoErr);
  EXPECT_TRUE(fs::exists(out));
  // Cancel of the tool's dialog restores the file chosen before it.
  ASSERT_EQ(run(kOutInfo, "click 4;file " + (dir.path() / "other.tsv").string() + ";cancel"),
            kCanceledErr);
  fs::remove(out);
  ASSERT_EQ(run(kOutInfo, "ok"), kNoErr);
  EXPECT_TRUE(fs::exists(out));
  EXPECT_FALSE(fs::exists(dir.path() / "other.tsv"));
  auto shown = testsupport::entries(*host, "dialog", kOutInfo);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().lines.back(), "out.tsv");
}

}  // namespace
