// `quennet memo` and the palette steps of `quennet script`, run as a user
// runs the program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "Documents.h"
#include "Encoding.h"
#include "NativeFormat.h"
#include "Story.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using host::doc::Art;
using host::doc::ArtKind;

using testsupport::shellQuote;
using testsupport::slurp;

// The message the command prints, as UTF-8, when the objects it looks at carry different memos (an
// object with no memo counts as different).
const std::string kDifferent = "現在の選択範囲には、異なるメモが含まれています。";

class MemoCommand : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  using Result = testsupport::ProgramRun;

  // Runs the built program on the temporary folder, so names such as doc.svg, and the missing no/
  // folder checked later, are taken inside dir.
  Result quennet(const std::string& args) {
    return testsupport::runProgram(QUENNET_BINARY, dir.path(), args);
  }

  // Two JAN barcodes made by the filter: numbered 1 (memo "first") and 42
  // (no memo), as `quennet list` shows them.
  void twoBarcodes() {
    host::doc::Document d;
    // Returns the new text so a memo tag can be chained onto it, as the first call does; only the
    // second text is left without one.
    auto add = [&](float y, const char* digits) -> Art& {
      Art& f = d.newPointText(kPlaceBelowAll, nullptr, kHorizontalTextOrientation, {100, y});
      *f.text->story = host::text::Story(host::text::utf8ToUtf16(digits), {});
      return f;
    };
    add(700, "490123456789").setTag("TB_MEMO", "first");
    add(300, "453140010000");
    // Written in binary mode so the file holds exactly the bytes writeNative produced.
    std::ofstream(dir.path() / "texts.svg", std::ios::binary) << host::doc::writeNative(d);
    ASSERT_EQ(quennet("filter texts.svg Quennet_JAN_CS3 -o doc.svg").status, 0);
    Result list = quennet("list doc.svg");
    // A failing ASSERT here returns only from twoBarcodes, and the calling test carries on after
    // it.
    ASSERT_NE(list.out.find("1\tgroup"), std::string::npos) << list.out;
    ASSERT_NE(list.out.find("42\tgroup"), std::string::npos) << list.out;
  }
};

TEST_F(MemoCommand, ShowsAndSetsTheMemoOfRealBarcodes) {
  twoBarcodes();
  struct Case {
    const char* args;
    std::string shown;
  } shows[] = {
      {"memo doc.svg --select 1", "first\n"},
      {"memo doc.svg --select 42", "\n"},
      {"memo doc.svg", kDifferent + "\n"},
  };
  // Barcode 42 has no memo, so it prints just a newline; with no --select both barcodes are read,
  // and "first" against no memo gives the message.
  for (const Case& c : shows) {
    Result r = quennet(c.args);
    EXPECT_EQ(r.status, 0) << c.args << r.err;
    EXPECT_EQ(r.out, c.shown) << c.args;
  }

  const std::string before = slurp(dir.path() / "doc.svg");
  // The C++ "\\n" reaches the shell as a backslash and n inside single quotes; the command turns
  // it into a line break, as its echoed output shows.
  Result set = quennet("memo doc.svg --set 'line A\\nメモ' -o out.svg");
  EXPECT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.out, "line A\nメモ\n") << "what the palette shows after typing";
  EXPECT_EQ(slurp(dir.path() / "doc.svg"), before) << "-o leaves the document as it was";

  // Reading 1 and 42 together gives the memo, not the message, so --set with no --select wrote it
  // to both barcodes.
  Result again = quennet("memo out.svg --select 1,42");
  EXPECT_EQ(again.out, "line A\nメモ\n");
  std::unique_ptr<host::doc::Document> out = host::doc::readDocumentFile(dir.path() / "out.svg");
  int parts = 0;
  // Groups must carry no memo, while every other object must hold it in platform bytes, with the
  // line break stored as a vertical tab.
  out->forEachArt([&](Art& a) {
    if (a.kind == ArtKind::Group) {
      EXPECT_EQ(a.findTag("TB_MEMO"), nullptr);
      return;
    }
    ++parts;
    const auto* t = a.findTag("TB_MEMO");
    ASSERT_NE(t, nullptr) << "every part of both barcodes";
    EXPECT_EQ(t->value, "line A\v\x83\x81\x83\x82");
  });
  // More than 60 tagged parts shows that the memo reached each part of the two barcodes, not one
  // object apiece.
  EXPECT_GT(parts, 60);
}

TEST_F(MemoCommand, BadInputWritesNothing) {
  twoBarcodes();
  const std::string before = slurp(dir.path() / "doc.svg");
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"memo missing.svg --set x", "missing.svg"},
      {"memo doc.svg --select 999 --set x", "999"},
      {"memo doc.svg --select 1 --set x -o no/such/folder/out.svg", "out.svg"},
  };
  // Each bad input must exit with 2, name the missing file or unknown number in stderr, and print
  // nothing on stdout.
  for (const Case& c : cases) {
    Result r = quennet(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.args;
  }
  EXPECT_EQ(slurp(dir.path() / "doc.svg"), before);
  EXPECT_FALSE(fs::exists(dir.path() / "no"));
}

TEST_F(MemoCommand, AScriptShowsResizesTypesIntoAndHidesThePalette) {
  twoBarcodes();
  // Hides and shows the palette and resizes it to 300 by 200. It reads barcode 1, types two lines
  // into it, then reads 42 and 1 again. The menu item then toggles the shown palette off, and save
  // writes doc.svg in place.
  std::ofstream(dir.path() / "run.qs", std::ios::binary) << R"(open doc.svg
palette hide
palette show
palette resize 300 200
select 1
palette read
palette type "A\nB"
select 42
palette read
select 1
palette read
menu Quennet_Memo_CS3
save
)";
  Result r = quennet("script run.qs");
  EXPECT_EQ(r.status, 0) << r.err;
  // Three reads: "first", an empty line for 42, which has no memo, and the two typed lines.
  EXPECT_EQ(r.out, "first\n\nA\nB\n");

  std::string prefs = slurp(dir.path() / "prefs");
  // The size is written height first: "resize 300 200" is stored as "200 300".
  EXPECT_NE(prefs.find("point kADM_DPSizeStr = 200 300"), std::string::npos) << prefs;
  EXPECT_NE(prefs.find("bool kADM_DPVisibleStr = 0"), std::string::npos) << "hidden by the menu";
  EXPECT_EQ(quennet("memo doc.svg --select 1").out, "A\nB\n") << "saved";

  struct Bad {
    const char* line;
    const char* message;
  } bad[] = {
      {"palette resize wide 200", "palette size"},
      {"palette type", "usage: palette"},
      {"palette fold", "usage: palette"},
      {"menu No_Such_Item", "no menu item"},
  };
  for (const Bad& b : bad) {
    std::ofstream(dir.path() / "bad.qs", std::ios::binary) << "open doc.svg\n" << b.line << "\n";
    Result e = quennet("script bad.qs");
    EXPECT_EQ(e.status, 1) << b.line;
    EXPECT_NE(e.err.find("bad.qs:2: "), std::string::npos) << b.line << ": " << e.err;
    EXPECT_NE(e.err.find(b.message), std::string::npos) << b.line << ": " << e.err;
  }
}

TEST_F(MemoCommand, AMemoTypedInThePaletteIsWrittenByInformationOutput) {
  twoBarcodes();
  ASSERT_EQ(quennet("memo doc.svg --select 1 --set 'A\\nメモ' -o m.svg").status, 0);
  Result r = quennet("info m.svg out.tsv --select 1");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string line = slurp(dir.path() / "out.tsv");
  ASSERT_FALSE(line.empty());
  // Every line of the output ends in a carriage return, which is removed before splitting.
  ASSERT_EQ(line.back(), '\r');
  line.pop_back();
  std::vector<std::string> fields;
  // The last find gives npos, and substr(start, npos - start) takes the rest of the line before
  // the loop stops; "a\tb" gives "a" and then "b".
  for (size_t start = 0;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  ASSERT_EQ(fields.size(), 19u) << line;
  EXPECT_EQ(fields[0], "JAN");
  EXPECT_EQ(fields[17], "490123456789");
  // The vertical tab keeps the memo's break from ending the record.
  EXPECT_EQ(fields[18], "A\v\x83\x81\x83\x82") << "two lines, kept as one field";
}

}  // namespace
