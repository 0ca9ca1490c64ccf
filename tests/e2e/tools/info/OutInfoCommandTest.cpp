// `quennet info` on a saved document holding one barcode of each JAN-family
// filter, and the same run through `quennet filter` and its dialog script.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Documents.h"
#include "FilterFixture.h"
#include "InfoLines.h"

namespace fs = std::filesystem;

namespace {

// Wraps the argument in single quotes for the shell, turning each embedded quote into '\'' (close,
// escaped quote, reopen); for example it's becomes 'it'\''s', and an empty string becomes '',
// still one word.
std::string quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

class InfoCommand : public testsupport::FilterFixture {
 protected:
  // Runs quennet through the shell with preferences kept in the test's folder, standard output
  // discarded and standard error kept in stderr.txt; std::system gives a wait status, so a run
  // ended by a signal returns -1.
  int quennet(const std::vector<std::string>& args) {
    std::string cmd = quote(QUENNET_BINARY) + " --prefs " + quote((dir.path() / "prefs").string());
    for (const auto& a : args) cmd += " " + quote(a);
    cmd += " >/dev/null 2>" + quote((dir.path() / "stderr.txt").string());
    int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
};

TEST_F(InfoCommand, WritesALineOfTagsForEachJanFamilyBarcode) {
  struct Case {
    const char* plugin;
    const char* text;
  };
  const Case cases[] = {
      {"Quennet_JAN_CS3", "490123456789"},
      {"Quennet_JAN_OCR_CS3", "490123456789"},
      {"Quennet_JAN_S_CS3", "4901234"},
      {"Quennet_JAN_S_OCR_CS3", "4901234"},
      {"Quennet_ISBN_CS3", "978410-123456-192-0093-1500"},
      {"Quennet_UPC-A_CS3", "03600029145"},
      {"Quennet_UPC-E_CS3", "04210000526"},
  };
  std::vector<std::string> plugins;
  for (const Case& c : cases) plugins.push_back(c.plugin);
  start(plugins);
  // y is lowered before each text, so the seven texts sit at 700, 600 and on down to 100, each 100
  // points apart.
  float y = 800;
  for (const Case& c : cases) {
    text(100, y -= 100, c.text, host::text::Justification::Left, true);
    ASSERT_EQ(run(c.plugin, "ok"), kNoErr) << c.plugin;
  }
  const fs::path document = dir.path() / "barcodes.svg";
  host->documents().write(document, "Adobe Illustrator Any Format Writer", false);
  std::vector<infotest::Line> expected;
  // Only groups whose parent is a layer root give a line, so groups nested inside a barcode group
  // are not counted; seven lines are expected, one per case.
  for (host::doc::Art* g : groups())
    if (g->parent && g->parent->kind == host::doc::ArtKind::LayerRoot)
      expected.push_back(infotest::expectedLine(*g));
  ASSERT_EQ(expected.size(), std::size(cases));

  const fs::path info = dir.path() / "info.tsv", viaFilter = dir.path() / "filter.tsv";
  ASSERT_EQ(quennet({"info", document.string(), info.string()}), 0)
      << infotest::slurp(dir.path() / "stderr.txt");
  // The filter's dialog script (click 4, then the file, then ok) must write the same bytes as
  // `quennet info`, compared below.
  ASSERT_EQ(quennet({"filter", document.string(), "Quennet_OutInfo_CS3", "--dialog",
                     "click 4;file " + viaFilter.string() + ";ok", "-o",
                     (dir.path() / "copy.svg").string()}),
            0);
  infotest::Read r = infotest::readInfo(infotest::slurp(info));
  ASSERT_EQ(r.code, kNoErr);
  // Each line read back has kInfoFieldCount fields.
  for (const auto& line : r.lines) EXPECT_EQ(line.size(), size_t{kInfoFieldCount});
  EXPECT_EQ(r.lines, expected);
  EXPECT_EQ(infotest::slurp(viaFilter), infotest::slurp(info));

  // Only the selected art: the numbers `quennet list` shows.
  ASSERT_EQ(quennet({"info", document.string(), info.string(), "--select", "1"}), 0);
  EXPECT_EQ(infotest::readInfo(infotest::slurp(info)).lines.size(), 1u);
}

TEST_F(InfoCommand, AnOutputNameNoDialogCouldGiveIsRefusedBeforeAnythingRuns) {
  start({"Quennet_JAN_CS3"});
  const fs::path document = dir.path() / "empty.svg";
  host->documents().write(document, "Adobe Illustrator Any Format Writer", false);
  // (A name with ';' is a name: FileSafetyTest writes one.)
  const std::string name(64, 'x');
  // A 64-character name is refused with status 2, and nothing of that name is created.
  EXPECT_EQ(quennet({"info", document.string(), (dir.path() / name).string()}), 2) << name;
  EXPECT_FALSE(fs::exists(dir.path() / name));
  EXPECT_NE(infotest::slurp(dir.path() / "stderr.txt").find("quennet:"), std::string::npos);
}

}  // namespace
