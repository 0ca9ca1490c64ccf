// The run of automatic generation over real barcode information files: where
// the barcodes land, the documents it saves, and what each bad line does.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "ADMDialog.h"
#include "ActionManager.h"
#include "AutoFixture.h"
#include "DialogManager.h"
#include "Documents.h"
#include "Encoding.h"
#include "FileSystem.h"
#include "Faults.h"

using autotest::AutoFixture;
using autotest::janLine;
using autotest::kAuto;
using host::doc::Art;
using testsupport::entries;

namespace {

// 終了しました。
const std::string kDoneAlert = "終了しました。";

// Reads at most n bytes from the start of the file in binary mode. The string is cut to gcount(),
// so a shorter file gives fewer bytes and a file that cannot be opened gives an empty string. The
// saving tests compare these bytes with each format's opening signature.
std::string head(const std::filesystem::path& file, size_t n) {
  std::ifstream in(file, std::ios::binary);
  std::string s(n, '\0');
  in.read(s.data(), static_cast<std::streamsize>(n));
  s.resize(static_cast<size_t>(in.gcount()));
  return s;
}

// Two helpers for the run tests. expectedBounds works out where a barcode should land, and inputs
// lists the TB_INPUT tag of every barcode in the document in the order barcodes() returns them.
class AutoRun : public AutoFixture {
 protected:
  // The bounds the JAN filter gives the data played at this anchor, in a
  // document of its own: where the run must have put its barcode.
  AIRealRect expectedBounds(AIRealPoint anchor, const std::string& data) {
    // text() and barcodes() act on the member doc, so it is pointed at a scratch document for the
    // reference play and restored afterwards. Otherwise the reference barcode would be drawn into
    // the run's document and counted there.
    host::doc::Document* runDoc = doc;
    host::doc::Document& scratch = host->documents().create();
    doc = &scratch;
    Art& t = text(anchor.h, anchor.v, data);
    // The filter played as an action takes the text that carries this tag, the same mark the run's
    // lines leave on their texts.
    t.setTag("TB_ACTION", "ACTION");
    host::ParamValue v;
    // Keys 1 to 5 take these reals in order (i = 3 sets key 4 to 100), and keys 6 to 11 take the
    // flags, a zero and an empty string. The run's placement is compared with the result to within
    // 1e-3, so these values must ask for the same barcode that janLine's default line does.
    const float reals[] = {0, 0, 0, 100, 22.86f};
    for (int i = 0; i < 5; ++i) v.set(testsupport::actionKey(i + 1), reals[i]);
    v.set(testsupport::actionKey(6), false);
    v.set(testsupport::actionKey(7), 0.0f);
    v.set(testsupport::actionKey(8), true);
    v.set(testsupport::actionKey(9), true);
    v.set(testsupport::actionKey(10), true);
    v.set(testsupport::actionKey(11), std::string());
    // EXPECT rather than ASSERT, so that the scratch document is still closed and doc restored
    // even when the play fails.
    EXPECT_EQ(host->actions().play("Quennet_JAN_CS3", false, v), 0);
    // at(0) throws if the play made no barcode, instead of reading past the end.
    AIRealRect b = scratch.bounds(*barcodes().at(0));
    // The scratch document is closed before the run's document is made current again. The host's
    // current document and doc then agree for the calls that follow.
    host->documents().close(&scratch);
    host->documents().setCurrent(*runDoc);
    doc = runDoc;
    return b;
  }
  std::vector<std::string> inputs() {
    std::vector<std::string> out;
    for (Art* g : barcodes()) out.push_back(tag(g, "TB_INPUT"));
    return out;
  }
};

TEST_F(AutoRun, LinesPileUpDownwardsFromTheViewCentre) {
  auto first = janLine("JAN", "490123456789", "first");
  // Where the line says it was does not count.
  first[1] = "50.0000";
  first[2] = "50.0000";
  auto info = writeLines({first, janLine("JAN", "453140010000"), janLine("JAN", "978410123456")});
  ASSERT_EQ(runAuto(info), kNoErr);

  auto made = barcodes();
  ASSERT_EQ(made.size(), 3u);
  // The first line's barcode is anchored at view 0's centre.
  const AIRealPoint centre = doc->views().at(0).center;
  AIRealPoint anchor = centre;
  // Lines are checked in file order, because each anchor depends on the barcode before it.
  for (const std::string data : {"490123456789", "453140010000", "978410123456"}) {
    AIRealRect want = expectedBounds(anchor, data);
    // The barcode is found by its data, since barcodes() need not list groups in line order.
    auto it =
        std::find_if(made.begin(), made.end(), [&](Art* g) { return tag(g, "TB_INPUT") == data; });
    ASSERT_NE(it, made.end()) << data;
    AIRealRect got = doc->bounds(**it);
    // Only left, top and bottom are compared; the right edge is not checked.
    EXPECT_NEAR(got.left, want.left, 1e-3) << data;
    EXPECT_NEAR(got.top, want.top, 1e-3) << data;
    EXPECT_NEAR(got.bottom, want.bottom, 1e-3) << data;
    // The next line starts 10 points below this barcode's bottom. For example, a bottom at 700
    // puts the next anchor at 690.
    anchor.v = got.bottom - 10.0f;
  }
  // The marker tag is removed from every group the run made.
  for (Art* g : made) EXPECT_EQ(g->findTag("TB_ACTION"), nullptr);
  // The memo of the first line must reach that line's group, which is found at either end of
  // barcodes().
  EXPECT_EQ(tag(made.back()->first, "TB_MEMO") == "first" ||
                tag(made.front()->first, "TB_MEMO") == "first",
            true);
  EXPECT_EQ(alerts(), std::vector<std::string>{kDoneAlert});
  // sourceTexts() empty means no marked text was left unconverted.
  EXPECT_TRUE(sourceTexts().empty()) << "every marked text was converted";
  // The 12-digit data comes back from the reader with a check digit: "490123456789" is read as
  // "4901234567894". The expected list is in ascending order, not line order.
  EXPECT_EQ(decoded(testsupport::zxingDecode(png())),
            (std::vector<std::string>{"EAN-13:4531400100008", "EAN-13:4901234567894",
                                      "EAN-13:9784101234564"}));
}

TEST_F(AutoRun, EveryJanFamilyKindIsPlayedWithItsLine) {
  auto isbn = janLine("ISBN", "978410-123456-192-0093-1500");
  // Field 14 set to kLeft comes back on the ISBN group as TB_RF_FLG "1".
  isbn[14] = autotest::kLeft;
  auto info = writeLines({janLine("JAN-S", "4901234"), janLine("JAN-OCR", "490123456789"),
                          janLine("JAN-S-OCR", "4901234"), janLine("UPC-A", "03600029145"),
                          janLine("UPC-E", "04210000526"), isbn});
  ASSERT_EQ(runAuto(info), kNoErr) << errorCode();
  std::vector<std::string> kinds;
  for (Art* g : barcodes()) kinds.push_back(tag(g, "TB_KIND"));
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds,
            (std::vector<std::string>{"ISBN", "JAN-OCR", "JAN-S", "JAN-S-OCR", "UPC-A", "UPC-E"}));
  for (Art* g : barcodes())
    if (tag(g, "TB_KIND") == "ISBN") {
      EXPECT_EQ(tag(g, "TB_RF_FLG"), "1") << "left arrangement";
    }
}

// Two lines of each JAN-family kind, piled up in one document, scan as their
// numbers with both readers.
struct KindScan {
  const char* kind;
  std::string first, second;  // the lines' data
  // Listed in the order decoded() yields them. The ISBN entry has four strings because each ISBN
  // barcode reads as two EAN-13 symbols.
  std::vector<std::string> scanned;
};

const KindScan kKindScans[] = {
    {"JAN", "490123456789", "453140010000", {"EAN-13:4531400100008", "EAN-13:4901234567894"}},
    {"JAN-OCR", "490123456789", "978410123456", {"EAN-13:4901234567894", "EAN-13:9784101234564"}},
    {"JAN-S", "4901234", "1234567", {"EAN-8:12345670", "EAN-8:49012347"}},
    {"JAN-S-OCR", "4901234", "1234567", {"EAN-8:12345670", "EAN-8:49012347"}},
    {"UPC-A", "03600029145", "01234567890", {"UPC-A:012345678905", "UPC-A:036000291452"}},
    {"UPC-E", "04210000526", "01234500005", {"UPC-E:01234558", "UPC-E:04252614"}},
    {"ISBN",
     "978410-123456-192-0093-1500",
     "978410-100006-191-0093-80",
     {"EAN-13:1910093000803", "EAN-13:1920093015004", "EAN-13:9784101000060",
      "EAN-13:9784101234564"}},
};

// Lets gtest print a case by its kind in failure messages, instead of as raw bytes.
void PrintTo(const KindScan& c, std::ostream* os) { *os << c.kind; }

class AutoScan : public AutoFixture, public ::testing::WithParamInterface<KindScan> {};

TEST_P(AutoScan, EachKindsLinesScanAsTheirNumbers) {
  const KindScan& c = GetParam();
  ASSERT_EQ(runAuto(writeLines({janLine(c.kind, c.first), janLine(c.kind, c.second)})), kNoErr)
      << errorCode();
  ASSERT_EQ(barcodes().size(), 2u);
  // One rendering is handed to both readers, so they judge the same pixels.
  const auto page = png();
  EXPECT_EQ(decoded(testsupport::zxingDecode(page)), c.scanned);
  EXPECT_EQ(decoded(testsupport::zbarDecode(page)), c.scanned);
}

// gtest names may hold only letters, digits and underscores, so '-' becomes '_'. For example
// "JAN-S-OCR" becomes "JAN_S_OCR".
INSTANTIATE_TEST_SUITE_P(Kinds, AutoScan, ::testing::ValuesIn(kKindScans),
                         [](const ::testing::TestParamInfo<KindScan>& info) {
                           std::string name = info.param.kind;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST_F(AutoRun, ABearerWithCropMarksIsTurnedOffAndSaidSo) {
  auto line = janLine("JAN", "490123456789");
  // Bearer and crop marks both on is the combination the run refuses to draw as given.
  line[6] = "ON";  // bearer
  line[8] = "ON";  // crop marks
  ASSERT_EQ(runAuto(writeLines({line})), kNoErr);
  // The warning comes before the completion alert. The run carries on with the bearer off, as the
  // two tags below show.
  EXPECT_EQ(alerts(),
            (std::vector<std::string>{
                "トンボとベアラーがONになっています。ベアラーをOFFにして処理を続行します。",
                kDoneAlert}));
  ASSERT_EQ(barcodes().size(), 1u);
  EXPECT_EQ(tag(barcodes()[0], "TB_BEARA_FLG"), "0");
  EXPECT_EQ(tag(barcodes()[0], "TB_TONBO_FLG"), "1");
}

TEST_F(AutoRun, LineEndsOfAnySystemReadAlike) {
  const std::string cr = autotest::joinLine(janLine("JAN", "490123456789"));
  // joinLine ends a line with a single CR, so dropping the last byte leaves the fields alone,
  // ready for other line ends.
  const std::string bare = cr.substr(0, cr.size() - 1);
  struct Case {
    const char* what;
    std::string bytes;
    size_t made;
  } cases[] = {
      {"an empty file", "", 0},
      {"CR", cr + cr, 2},
      {"CR LF", bare + "\r\n" + bare + "\r\n", 2},
      {"LF", bare + "\n" + bare + "\n", 2},
      // A last line without its line end is not dropped.
      {"no line end at the end", cr + bare, 2},
  };
  for (const auto& c : cases) {
    // SetUp restarts the fixture, so each case counts only its own barcodes and alerts.
    SetUp();
    ASSERT_EQ(runAuto(writeInfo(c.bytes)), kNoErr) << c.what;
    EXPECT_EQ(barcodes().size(), c.made) << c.what;
    EXPECT_EQ(alerts(), std::vector<std::string>{kDoneAlert}) << c.what;
  }
}

TEST_F(AutoRun, BadLinesStopTheRunAfterTheGoodOnes) {
  const std::string good = autotest::joinLine(janLine("JAN", "490123456789"));
  // Pads with empty fields or truncates to count fields. The messages below show that a line must
  // have 19 fields.
  auto withField = [](size_t count) {
    auto l = janLine("JAN", "453140010000");
    l.resize(count, "");
    return autotest::joinLine(l);
  };
  // Field index 18 is the memo, field 19 in the messages' numbering. 255 bytes are accepted and
  // 256 are refused.
  auto longData = [](size_t n) {
    auto l = janLine("JAN", "453140010000");
    l[18] = std::string(n, 'm');
    return autotest::joinLine(l);
  };
  auto withValue = [](size_t index, const std::string& value) {
    auto l = janLine("JAN", "453140010000");
    l[index] = value;
    return autotest::joinLine(l);
  };
  struct Case {
    const char* what;
    std::string line;
    std::string code;
    // 1 means only the good first line's barcode; 2 means the second line was made too.
    size_t made;       // barcodes in the document afterwards
    std::string said;  // in the one error dialog's message
  } cases[] = {
      {"18 fields", withField(18), "COLU", 1,
       "Line 2 of the barcode information file has 18 fields"},
      {"20 fields", withField(20), "COLU", 1,
       "Line 2 of the barcode information file has more than 19"},
      {"an empty line", "\r", "COLU", 1, "Line 2 of the barcode information file has 1 field;"},
      {"a 256-byte field", longData(256), "STRL", 1,
       "Line 2 of the barcode information file: field 19 (the memo)"},
      {"a 255-byte field", longData(255), "", 2, ""},
      {"a kind in lower case", autotest::joinLine(janLine("jan", "453140010000")), "DERR", 1,
       "Line 2 of the barcode information file: the kind \"jan\""},
      {"a line cut short at the end", autotest::joinLine(janLine("JAN", "1")).substr(0, 30), "COLU",
       1, "Line 2 of the barcode information file has 5 fields"},
      {"data the filter refuses", autotest::joinLine(janLine("JAN", "45314001")), "STRE", 1,
       "The text \"45314001\" cannot be used."},
      {"a parameter the filter cannot draw", withValue(4, "0"), "VALU", 1, "cannot be drawn"},
      {"a reduction wider than a bar", withValue(3, "400"), "VALU", 1,
       "Bar width reduction (μm) is 400, which leaves the narrowest bar no width: that bar is 300 "
       "μm wide at these values"},
      {"a memo that opens with a byte-order mark", withValue(18, "\xEF\xBB\xBFmemo"), "DERR", 1,
       "Line 2 of the barcode information file: field 19 (the memo) opens with a UTF-8 "
       "byte-order mark"},
      {"a magnification in hexadecimal", withValue(4, "0x64"), "DERR", 1,
       "Line 2 of the barcode information file: field 5 (magnification) \"0x64\" is no decimal "
       "number (it is hexadecimal, read as 100)"},
  };
  // Every case puts a good line first, so the run must keep what it made before the bad line stops
  // it.
  for (const auto& c : cases) {
    SetUp();
    // The run succeeds exactly when the case expects no error code.
    ASSERT_EQ(runAuto(writeInfo(good + c.line)) == kNoErr, c.code.empty()) << c.what;
    if (!c.code.empty()) {
      // Only the four-character code is compared; whatever follows it is not checked.
      EXPECT_EQ(errorCode().substr(0, 4), c.code) << c.what;
      // One dialog says it: a filter's error is not repeated by the tool.
      auto shown = entries(*host, "dialog", "Error Dialog");
      // Exactly one error dialog, whether the tool or the filter raised the error.
      ASSERT_EQ(shown.size(), 1u) << c.what;
      EXPECT_NE(shown[0].lines.front().find(c.said), std::string::npos)
          << c.what << ": " << shown[0].lines.front();
    }
    EXPECT_EQ(barcodes().size(), c.made) << c.what;
    auto made = inputs();
    // The good line's barcode survives every bad second line.
    EXPECT_NE(std::find(made.begin(), made.end(), "490123456789"), made.end()) << c.what;
    // The information file must be closed on every path that stops the run.
    EXPECT_EQ(host->files().openForks(), 0u) << c.what << ": the file is closed";
  }
}

// A play that makes nothing of its line: the filter took an older marked
// text, the digits of an earlier barcode in the layer above, which it never
// converts. The run says so and goes on, the next line at the same place;
// saving, each line's document is written as it stands, its origin at 0, 0.
TEST_F(AutoRun, APlayThatLeavesNoGroupIsSaidAndTheRunGoesOn) {
  // The alert a play gives when it leaves no tagged group.
  const std::string noGroup = "タグのあるグループがありません";
  for (const bool saving : {false, true}) {
    SetUp();
    // The digits already carry TB_OBJ as well as the marker. They sit on the first layer, and the
    // run works on the new current layer.
    Art& digits = text(100, 700, "4901234567894");
    digits.setTag("TB_OBJ", "");
    digits.setTag("TB_ACTION", "ACTION");
    doc->setCurrentLayer(doc->addLayer("Layer 2"));
    const AIRealPoint centre = doc->views().at(0).center;
    auto out = dir.path() / "out";
    std::filesystem::create_directories(out);
    auto info = writeLines({janLine("JAN", "490123456789"), janLine("JAN", "453140010000")});
    // An empty path means the run saves nothing.
    ASSERT_EQ(runAuto(info, saving ? out : std::filesystem::path(), "ai"), kNoErr) << errorCode();
    // One alert per line, then the completion alert; the run does not stop at the first.
    EXPECT_EQ(alerts(), (std::vector<std::string>{noGroup, noGroup, kDoneAlert})) << saving;

    // Each line's marked text stays where the line began, at the view centre.
    auto marked = [&](host::doc::Document& d) {
      std::vector<std::string> found;
      // Layer index 1 is the added layer, where the lines' texts go. Each item there must be a
      // marked text frame anchored at the view centre.
      Art* root = d.layers().at(1)->root;
      for (Art* a = root->first; a; a = a->next) {
        EXPECT_EQ(a->kind, host::doc::ArtKind::TextFrame);
        EXPECT_EQ(tag(a, "TB_ACTION"), "ACTION");
        EXPECT_FLOAT_EQ(a->text->anchor.h, centre.h);
        EXPECT_FLOAT_EQ(a->text->anchor.v, centre.v);
        found.push_back(host::text::utf16ToUtf8(a->text->story->text()));
      }
      return found;
    };
    if (!saving) {
      // No barcode is made in either pass.
      EXPECT_TRUE(barcodes().empty());
      EXPECT_EQ(marked(*doc), (std::vector<std::string>{"453140010000", "490123456789"}));
      continue;
    }
    // After saving, the run leaves no document current.
    EXPECT_EQ(host->documents().current(), nullptr);
    // The first saved document holds only its own line's text. The second holds both, because each
    // document is written as it stands and the first line's text is never removed.
    const std::vector<std::vector<std::string>> held = {{"490123456789"},
                                                        {"453140010000", "490123456789"}};
    // With no names option passed, files are named by each line's data.
    const char* names[] = {"490123456789", "453140010000"};
    for (size_t i = 0; i < 2; ++i) {
      doc = &host->documents().open(out / (std::string(names[i]) + ".ai"));
      EXPECT_TRUE(barcodes().empty());
      EXPECT_EQ(marked(*doc), held[i]);
      // Origin 0, 0, since there is no barcode to move it to.
      EXPECT_EQ(doc->rulerOrigin().h, 0.0f);
      EXPECT_EQ(doc->rulerOrigin().v, 0.0f);
    }
  }
}

TEST_F(AutoRun, AnUnknownKindLeavesItsMarkedText) {
  // "Jan" differs from "JAN" only in case and is refused as an unknown kind.
  ASSERT_NE(runAuto(writeLines({janLine("Jan", "490123456789")})), kNoErr);
  EXPECT_EQ(errorCode().substr(0, 4), "DERR");
  auto texts = sourceTexts();
  ASSERT_EQ(texts.size(), 1u);
  // The text the line produced is left in the document, still marked.
  EXPECT_EQ(tag(texts[0], "TB_ACTION"), "ACTION");
}

TEST_F(AutoRun, AKindWhoseFilterIsNotLoadedIsNamed) {
  auto line = janLine("CODE39", "ABC");
  ASSERT_NE(runAuto(writeLines({line})), kNoErr);
  bool named = false;
  // The host transcript must name the filter that could not be found.
  for (const auto& e : entries(*host, "host"))
    for (const auto& l : e.lines)
      named = named || l.find("Quennet_CODE39_CS3") != std::string::npos;
  EXPECT_TRUE(named);
  // Written as the host writes its codes, not byte-reversed.
  EXPECT_EQ(errorCode(), "EVT?");
}

// Without its dialog suite the tool tells of the failure in an error alert,
// the one thing it can show: that is the error shown, as for every command,
// and the command adds no line of its own.
TEST_F(AutoRun, AnErrorAlertIsTheErrorShown) {
  // Withholding the dialog suite leaves the error alert as the only way to report. It is restored
  // at the end.
  host->faults().withhold(kADMDialogSuite, kADMDialogSuiteVersion);
  ASSERT_NE(runAuto(writeLines({janLine("JAN", "490123456789")})), kNoErr);
  EXPECT_TRUE(entries(*host, "dialog", "Error Dialog").empty());
  ASSERT_EQ(entries(*host, "alert", "ErrorAlert").size(), 1u);
  // The host records that an error was shown, whichever way it was shown.
  EXPECT_TRUE(quennet::errorWasShown(*host));
  host->faults().restore(kADMDialogSuite, kADMDialogSuiteVersion);
}

TEST_F(AutoRun, ALockedLayerIsRefusedBeforeAnythingIsMade) {
  // With the current layer locked the run fails with LAYE. It leaves no marked text behind.
  doc->currentLayer()->locked = true;
  ASSERT_NE(runAuto(writeLines({janLine("JAN", "490123456789")})), kNoErr);
  EXPECT_EQ(errorCode().substr(0, 4), "LAYE");
  EXPECT_TRUE(sourceTexts().empty());
}

TEST_F(AutoRun, SavingWritesOneDocumentPerLine) {
  struct Case {
    // names picks the file name source ("data" or "memo"), and magic is the format's opening
    // bytes.
    std::string format, names, extension, magic;
  } cases[] = {
      {"ai", "data", ".ai", "<?xml"},
      {"eps", "data", ".eps", "%!PS-Adobe"},
      {"pdf", "memo", ".pdf", "%PDF-"},
  };
  for (const auto& c : cases) {
    SetUp();
    auto out = dir.path() / ("out-" + c.format);
    std::filesystem::create_directory(out);
    auto info = writeLines({janLine("JAN", "490123456789", "first-memo"),
                            janLine("JAN", "453140010000", "second-memo")});
    ASSERT_EQ(runAuto(info, out, c.format, c.names), kNoErr) << c.format << " " << errorCode();
    EXPECT_EQ(host->documents().current(), nullptr) << "the document is closed at the end";
    const std::vector<std::string> names =
        c.names == "data" ? std::vector<std::string>{"490123456789", "453140010000"}
                          : std::vector<std::string>{"first-memo", "second-memo"};
    for (size_t i = 0; i < names.size(); ++i) {
      auto file = out / (names[i] + c.extension);
      ASSERT_TRUE(std::filesystem::exists(file)) << file;
      EXPECT_EQ(head(file, c.magic.size()), c.magic) << file;
    }
    // Exactly one file per line, with nothing extra in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 2);
    // Only native documents are opened back here.
    if (c.format != "ai") continue;
    // The native documents read back: one barcode each, the origin at its
    // bottom-left corner.
    for (size_t i = 0; i < names.size(); ++i) {
      doc = &host->documents().open(out / (names[i] + ".ai"));
      auto made = barcodes();
      ASSERT_EQ(made.size(), 1u);
      EXPECT_EQ(tag(made[0], "TB_INPUT"), i == 0 ? "490123456789" : "453140010000");
      AIRealRect b = doc->bounds(*made[0]);
      // Each saved document's ruler origin is its barcode's bottom-left corner.
      EXPECT_NEAR(doc->rulerOrigin().h, b.left, 1e-3);
      EXPECT_NEAR(doc->rulerOrigin().v, b.bottom, 1e-3);
    }
    // doc is now the second line's document, so only its barcode is read.
    EXPECT_EQ(decoded(testsupport::zxingDecode(png())),
              std::vector<std::string>{"EAN-13:4531400100008"});
  }
}

TEST_F(AutoRun, SavingDeletesOnlyThePreviousLinesBarcode) {
  // A barcode the user made before the run stays in every document.
  text(100, 750, "978410123456", host::text::Justification::Left, true);
  // A barcode made by the filter itself before the run, with data no line uses.
  ASSERT_EQ(run("Quennet_JAN_CS3", "ok"), kNoErr);
  auto out = dir.path() / "out";
  std::filesystem::create_directory(out);
  auto info = writeLines({janLine("JAN", "490123456789"), janLine("JAN", "453140010000")});
  ASSERT_EQ(runAuto(info, out, "ai"), kNoErr) << errorCode();
  for (const std::string name : {"490123456789", "453140010000"}) {
    doc = &host->documents().open(out / (name + ".ai"));
    auto got = inputs();
    std::sort(got.begin(), got.end());
    // Each saved document holds its own line's barcode and the earlier one, but not the other
    // line's.
    EXPECT_EQ(got, (std::vector<std::string>{name, "978410123456"}));
  }
}

TEST_F(AutoRun, NamesThatCannotBeFileNamesAskForTheFile) {
  struct Case {
    std::string memo, alert;
  } cases[] = {
      {"", "ファイル名が空欄になっています。"},
      // 16 Japanese characters are 32 bytes.
      {std::string(32, 'x'), "ファイル名が31文字を超えています。"},
      {"a/b", "ファイル名に「:」「/」は使用できません。"},
      {"a:b", "ファイル名に「:」「/」は使用できません。"},
  };
  for (const auto& c : cases) {
    SetUp();
    auto out = dir.path() / "out";
    std::filesystem::create_directories(out);
    auto info = writeLines({janLine("JAN", "490123456789", c.memo)});
    auto chosen = dir.path() / "chosen";
    // Answers are used in order: first the run's own dialog, then the file dialog shown after the
    // name alert. The chosen path has no extension.
    host->dialogs().addAnswers(quennet::autoDialogAnswers(info, out, "pdf", "memo", false));
    host->dialogs().addAnswers({host::DialogAnswer::file(chosen)});
    ASSERT_EQ(host->filters().run(filter(kAuto)), kNoErr) << c.memo;
    EXPECT_EQ(alerts(), (std::vector<std::string>{c.alert, kDoneAlert}));
    // The format's extension is added to the chosen name.
    EXPECT_EQ(head(dir.path() / "chosen.pdf", 5), "%PDF-") << "the extension is added";
  }
  // A name of 31 bytes is a name.
  SetUp();
  auto out = dir.path() / "out31";
  std::filesystem::create_directories(out);
  ASSERT_EQ(runAuto(writeLines({janLine("JAN", "490123456789", std::string(31, 'y'))}), out, "pdf",
                    "memo"),
            kNoErr);
  EXPECT_TRUE(std::filesystem::exists(out / (std::string(31, 'y') + ".pdf")));
}

TEST_F(AutoRun, CancellingThePutFileDialogKeepsTheFilesWritten) {
  auto out = dir.path() / "out";
  std::filesystem::create_directories(out);
  auto info =
      writeLines({janLine("JAN", "490123456789", "first"), janLine("JAN", "453140010000", "a/b")});
  host->dialogs().addAnswers(quennet::autoDialogAnswers(info, out, "eps", "memo", false));
  host->dialogs().addScript("cancel");
  ASSERT_NE(host->filters().run(filter(kAuto)), kNoErr);
  EXPECT_EQ(errorCode().substr(0, 4), "OPEN");
  // The one code stands for an unreadable file and for this: the message
  // speaks of both, so the user is not sent to look at a file that is fine.
  auto shown = entries(*host, "dialog", "Error Dialog");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].lines.front().find("no file was chosen in the dialog that asks where to save"),
            std::string::npos)
      << shown[0].lines.front();
  // The first line's file is kept and no second file is written.
  EXPECT_TRUE(std::filesystem::exists(out / "first.eps"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 1);
}

TEST_F(AutoRun, TheFormatsOptionsDialogIsShownWhenAsked) {
  auto out = dir.path() / "out";
  std::filesystem::create_directories(out);
  // The last argument asks for the format's options dialog, which must appear once.
  ASSERT_EQ(runAuto(writeLines({janLine("JAN", "490123456789")}), out, "pdf", "data", true),
            kNoErr);
  EXPECT_EQ(entries(*host, "dialog", "PDF File Format Options").size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(out / "490123456789.pdf"));
}

TEST_F(AutoRun, FilesAndFoldersThatCannotBeReached) {
  auto out = dir.path() / "out";
  std::filesystem::create_directories(out);
  auto info = writeLines({janLine("JAN", "490123456789")});
  // The run is recorded so that it can be replayed with the same file and folder.
  host->actions().startRecording();
  ASSERT_EQ(runAuto(info, out, "ai"), kNoErr);
  const host::RecordedAction action = host->actions().stopRecording();
  // Each replay starts in a new document with an empty transcript, so a case sees only its own
  // calls.
  auto replay = [&] {
    host->documents().create();
    host->clearTranscript();
    return host->actions().replay(action);
  };
  std::filesystem::remove(out / "490123456789.ai");
  ASSERT_EQ(replay(), kNoErr) << "the replay finds the same file and folder";
  EXPECT_TRUE(std::filesystem::exists(out / "490123456789.ai"));

  struct Case {
    const char* what;
    std::function<void()> before, after;
    // The error code the replay must return while the case's change is in place.
    ASErr code;
  } cases[] = {
      {"no input file", [&] { std::filesystem::rename(info, dir.path() / "gone"); },
       [&] { std::filesystem::rename(dir.path() / "gone", info); }, kOpenErr},
      {"input is a folder",
       [&] {
         // A folder stands where the information file was; it is removed again before the file is
         // put back.
         std::filesystem::rename(info, dir.path() / "gone");
         std::filesystem::create_directory(info);
       },
       [&] {
         std::filesystem::remove(info);
         std::filesystem::rename(dir.path() / "gone", info);
       },
       kSizeErr},
      {"no output folder", [&] { std::filesystem::rename(out, dir.path() / "away"); },
       [&] { std::filesystem::rename(dir.path() / "away", out); }, kNoFolderErr},
      // The fourth call of the file suite (folder, file, open) is the first read.
      {"a failing read", [&] { host->faults().failNth(4, kHostInjectedErr, "AI File Path"); },
       [&] { host->faults().clearFailure(); }, kCreateErr},
  };
  for (const auto& c : cases) {
    // before breaks something, and after undoes it, so each case starts from a working setup.
    c.before();
    EXPECT_EQ(replay(), c.code) << c.what;
    c.after();
    // Even a failed replay must leave no file open.
    EXPECT_EQ(host->files().openForks(), 0u) << c.what;
  }
}

}  // namespace
