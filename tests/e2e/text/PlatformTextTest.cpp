// Text in the platform encoding through the `quennet` program, as a user
// meets it: the characters Windows users type survive the memo palette,
// information output, automatic generation and file names byte for byte;
// a character without a form, and bytes that are no text, stop the run with
// a message that names them, and nothing is written.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "Decode.h"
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

// ㈱クエネット①～②－№髙橋 as typed on Windows (FULLWIDTH TILDE and FULLWIDTH
// HYPHEN-MINUS), its Windows-31J bytes, and how those bytes read back: as
// typed, since they read as Windows reads them.
const std::string kTyped = "㈱クエネット①～②－№髙橋";
const std::string kBytes =
    "\x87\x8A\x83\x4E\x83\x47\x83\x6C\x83\x62\x83\x67\x87\x40\x81\x60\x87\x41\x81\x7C\x87\x82"
    "\xFB\xFC\x8B\xB4";
const std::string kShown = kTyped;

class PlatformText : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  using Result = testsupport::ProgramRun;

  Result quennet(const std::string& args) {
    return testsupport::runProgram(QUENNET_BINARY, dir.path(), args);
  }

  // The TB_MEMO values of every part of every barcode in the document.
  std::vector<std::string> memos(const fs::path& file) {
    std::vector<std::string> found;
    std::unique_ptr<host::doc::Document> d = host::doc::readDocumentFile(file);
    d->forEachArt([&](Art& a) {
      if (a.kind == ArtKind::Group) return;
      if (const auto* t = a.findTag("TB_MEMO")) found.push_back(t->value);
    });
    return found;
  }
  void expectAllMemos(const fs::path& file, const std::string& bytes) {
    std::vector<std::string> found = memos(file);
    EXPECT_GT(found.size(), 30u) << file;  // the bars, lines and marks
    for (const std::string& m : found) ASSERT_EQ(m, bytes) << file;
  }
  // The fields of the first line of a barcode information file.
  static std::vector<std::string> fields(const std::string& tsv) {
    std::vector<std::string> out(1);
    for (char c : tsv.substr(0, tsv.find('\r'))) {
      if (c == '\t')
        out.emplace_back();
      else
        out.back() += c;
    }
    return out;
  }
};

TEST_F(PlatformText, Code128OfAnEuroPriceFailsWithCharAndWritesNothing) {
  ASSERT_EQ(quennet("new e.svg --text '100,700:Price 5€'").status, 0);
  const std::string before = slurp(dir.path() / "e.svg");
  Result r = quennet("filter e.svg Quennet_CODE128_CS3 -o eo.svg");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("CHAR"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the text frame \"Price 5€\": U+20AC (€) has no form"), std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir.path() / "eo.svg"));
  // A run that converts keeps the filter's values; this one keeps nothing.
  EXPECT_EQ(slurp(dir.path() / "prefs").find("[Dorv_Barcode_CODE128]"), std::string::npos);
  EXPECT_EQ(slurp(dir.path() / "e.svg"), before);
}

TEST_F(PlatformText, WindowsCharactersInAMemoSurvivePaletteInformationOutputAndGeneration) {
  ASSERT_EQ(quennet("new t.svg --text 100,700:490123456789").status, 0);
  ASSERT_EQ(quennet("filter t.svg Quennet_JAN_CS3 -o doc.svg").status, 0);

  Result set = quennet("memo doc.svg --select 1 --set " + shellQuote(kTyped) + " -o m.svg");
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.out, kShown + "\n");
  expectAllMemos(dir.path() / "m.svg", kBytes);
  EXPECT_EQ(quennet("memo m.svg --select 1").out, kShown + "\n");

  // Information output into a file whose name holds ①: on disk in UTF-8.
  Result info = quennet("info m.svg ①.tsv");
  ASSERT_EQ(info.status, 0) << info.err;
  const std::string tsv = slurp(dir.path() / "①.tsv");
  std::vector<std::string> f = fields(tsv);
  ASSERT_EQ(f.size(), 19u) << tsv;
  EXPECT_EQ(f[17], "490123456789");
  EXPECT_EQ(f[18], kBytes);

  // Automatic generation reads it back under that name, into a document and,
  // saving, into a file named after the memo.
  Result gen = quennet("auto ①.tsv -o a.svg");
  ASSERT_EQ(gen.status, 0) << gen.err;
  expectAllMemos(dir.path() / "a.svg", kBytes);
  EXPECT_EQ(quennet("memo a.svg").out, kShown + "\n");
  ASSERT_EQ(quennet("info a.svg again.tsv").status, 0);
  EXPECT_EQ(slurp(dir.path() / "again.tsv"), tsv);
  ASSERT_EQ(quennet("export a.svg a.png --dpi 300").status, 0);
  std::vector<std::string> read;
  for (const auto& d : testsupport::zbarDecode(dir.path() / "a.png")) read.push_back(d.text);
  EXPECT_EQ(read, std::vector<std::string>{"4901234567894"});

  fs::create_directory(dir.path() / "saved");
  Result saved = quennet("auto ①.tsv --save saved --names memo");
  ASSERT_EQ(saved.status, 0) << saved.err;
  const fs::path named = dir.path() / "saved" / (kShown + ".ai");
  ASSERT_TRUE(fs::exists(named)) << saved.err;
  expectAllMemos(named, kBytes);
}

TEST_F(PlatformText, RefusedTextNamesTheCharacterAndWhatHeldItAndWritesNothing) {
  ASSERT_EQ(quennet("new t.svg --text 100,700:490123456789").status, 0);
  ASSERT_EQ(quennet("filter t.svg Quennet_JAN_CS3 -o doc.svg").status, 0);
  ASSERT_EQ(quennet("info doc.svg good.tsv").status, 0);
  std::string line = slurp(dir.path() / "good.tsv");
  // The same line twice, the second one's memo with a lead byte and no trail.
  std::ofstream(dir.path() / "broken.tsv", std::ios::binary)
      << line << line.substr(0, line.size() - 1) << "ab\x87\r";
  fs::remove(dir.path() / "prefs");
  const std::string before = slurp(dir.path() / "doc.svg");

  const struct {
    std::string args;
    std::string says;
    const char* output;
  } cases[] = {
      {"memo doc.svg --select 1 --set 'Price 5€' -o out.svg",
       "the memo \"Price 5€\": U+20AC (€) has no form", "out.svg"},
      {"memo doc.svg --select 1 --set 'M\xC3\xBCller 😀' -o out.svg", "U+00FC (ü)", "out.svg"},
      {"auto broken.tsv -o out.svg",
       "Line 2 of the barcode information file: field 19 (the memo) ends with the lead byte 0x87 "
       "(byte 3), which is no character without its second byte",
       "out.svg"},
      {"info doc.svg 5€.tsv", "the file name \"5€.tsv\": U+20AC (€) has no form", "5€.tsv"},
      {"play doc.svg Quennet_OutInfo_CS3 aa01=0 aa02=0 aa03=5€.tsv",
       "the text of key aa03: U+20AC (€) has no form", "5€.tsv"},
  };
  for (const auto& c : cases) {
    Result r = quennet(c.args);
    EXPECT_NE(r.status, 0) << c.args;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / c.output)) << c.args;
    EXPECT_EQ(slurp(dir.path() / "prefs").find("[Dorv_Barcode_Jan]"), std::string::npos) << c.args;
  }
  EXPECT_EQ(slurp(dir.path() / "doc.svg"), before);
}

// A tag written by another program may hold bytes that are no text: the
// palette refuses to show it as anything else and says which bytes.
TEST_F(PlatformText, AMemoTagOfBrokenBytesIsRefusedWhereItIsShown) {
  host::doc::Document d;
  Art& f = d.newPointText(kPlaceBelowAll, nullptr, kHorizontalTextOrientation, {100, 700});
  *f.text->story = host::text::Story(host::text::utf8ToUtf16("490123456789"), {});
  f.setTag("TB_MEMO", "ab\x87 z");
  std::ofstream(dir.path() / "t.svg", std::ios::binary) << host::doc::writeNative(d);
  ASSERT_EQ(quennet("filter t.svg Quennet_JAN_CS3 -o doc.svg").status, 0);
  expectAllMemos(dir.path() / "doc.svg", "ab\x87 z");
  Result r = quennet("memo doc.svg --select 1");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("the memo palette's text \"ab\\x87 z\": the bytes 0x87 0x20 (byte 3)"),
            std::string::npos)
      << r.err;
}

}  // namespace
