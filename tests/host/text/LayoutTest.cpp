// Fonts from the catalogue and point-text layout from their real metrics.
//
// Expected numbers come from the font files themselves, read with a separate
// FreeType program (FT_Load_Glyph with FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING,
// metrics in font units), not from the code under test:
//   OCRB.otf (fonts-ocr-b): 1000 units/em, ascender 938, descender -336; every
//     glyph advances 723; ink boxes (xMin..xMax, yMin..yMax):
//     '1' 144..456, -10..770   '2' 130..593, 1..773   '3' 113..604, -13..758
//     '9' 113..613, -10..773   U+FF62 is not in the font (.notdef: no ink).
//   ipag.ttf (fonts-ipafont-gothic): 2048 units/em; 'M', 'A', 'G' advance 1024.
#include <gtest/gtest.h>

#include "ASTypes.h"
#include "loader/Guard.h"
#include "text/Layout.h"

namespace {

using namespace host::text;

// Restores the catalogue's mapping of the names a test changes.
class LayoutTest : public testing::Test {
 protected:
  void TearDown() override {
    FontCatalogue::instance().map("OCRB-Circle", "OCR B:style=Regular");
    FontCatalogue::instance().map("Osaka", "IPAGothic");
    FontCatalogue::instance().unmap("Quennet-Test-A");
    FontCatalogue::instance().unmap("Quennet-Test-B");
  }
};

CharFeatures font(const char* name, double size, int tracking = 0) {
  CharFeatures f;
  f.font = name;
  f.size = size;
  f.tracking = tracking;
  return f;
}

Story story(std::u16string text, CharFeatures f, Justification j = Justification::Left) {
  return Story(std::move(text), std::move(f), j);
}

std::vector<PositionedGlyph> glyphs(const TextLayout& l) {
  std::vector<PositionedGlyph> out;
  for (const auto& r : l.runs) out.insert(out.end(), r.glyphs.begin(), r.glyphs.end());
  return out;
}

TEST_F(LayoutTest, CatalogueFindsTheInstalledFontsForThePluginsNames) {
  const FontFace* ocr = FontCatalogue::instance().find("OCRB-Circle");
  ASSERT_NE(ocr, nullptr);
  EXPECT_EQ(ocr->postScriptName, "OCRB-Circle");
  EXPECT_EQ(ocr->file.filename(), "OCRB.otf");
  EXPECT_EQ(ocr->family, "OCR B");
  EXPECT_DOUBLE_EQ(ocr->ascent, 0.938);
  EXPECT_DOUBLE_EQ(ocr->descent, 0.336);
  EXPECT_EQ(ocr->glyphMetrics(ocr->glyphIndex(U'1')).advance, 0.723);

  const FontFace* osaka = FontCatalogue::instance().find("Osaka");
  ASSERT_NE(osaka, nullptr);
  EXPECT_EQ(osaka->family, "IPAGothic");
  EXPECT_NE(osaka->glyphIndex(U'\u03BC'), 0u);  // the information line's micro
}

TEST_F(LayoutTest, NamesOutsideTheCatalogueOrWithoutAMatchingFontAreNotInstalled) {
  auto& fonts = FontCatalogue::instance();
  EXPECT_EQ(fonts.find("Helvetica"), nullptr);
  // fontconfig would fall back to some other family; the catalogue must not.
  fonts.map("Quennet-Test-A", "No Such Family Anywhere");
  EXPECT_EQ(fonts.find("Quennet-Test-A"), nullptr);
  fonts.unmap("OCRB-Circle");
  EXPECT_EQ(fonts.find("OCRB-Circle"), nullptr);
  fonts.map("OCRB-Circle", "OCR B:style=Regular");
  EXPECT_NE(fonts.find("OCRB-Circle"), nullptr);
}

TEST_F(LayoutTest, ConfigurationStringMapsUnmapsAndReportsWhatItCannotRead) {
  auto& fonts = FontCatalogue::instance();
  auto problems = fonts.configure("Quennet-Test-A=IPAGothic; ;bad entry;Osaka=;=OCR B;");
  EXPECT_EQ(problems.size(), 2u);  // "bad entry" and "=OCR B"
  ASSERT_NE(fonts.find("Quennet-Test-A"), nullptr);
  EXPECT_EQ(fonts.find("Quennet-Test-A")->family, "IPAGothic");
  EXPECT_EQ(fonts.find("Osaka"), nullptr);
  EXPECT_EQ(fonts.pattern("Osaka"), "");
}

TEST_F(LayoutTest, BoundsOfAnOcrLineFollowTheFontAndTheJustification) {
  // "123" in OCR-B at 10 pt: pens at 0, 7.23, 14.46 from the line's start;
  // ink from 1.44 ('1' xMin) to 14.46 + 6.04 = 20.50 ('3' xMax), width of the
  // line 21.69; top 7.73 ('2'), bottom -0.13 ('3').
  const struct {
    Justification j;
    double lineStart;
  } cases[] = {
      {Justification::Left, 100},
      {Justification::Right, 100 - 21.69},
      {Justification::Center, 100 - 21.69 / 2},
      {Justification::FullLastLineLeft, 100},
      {Justification::FullLastLineRight, 100 - 21.69},
      {Justification::FullLastLineCenter, 100 - 21.69 / 2},
      {Justification::FullLastLineFull, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.j));
    TextLayout l = layoutPointText(story(u"123", font("OCRB-Circle", 10), c.j), {100, 200});
    EXPECT_FALSE(l.empty);
    EXPECT_NEAR(l.bounds.left, c.lineStart + 1.44, 1e-4);
    EXPECT_NEAR(l.bounds.right, c.lineStart + 20.50, 1e-4);
    EXPECT_NEAR(l.bounds.top, 207.73, 1e-4);
    EXPECT_NEAR(l.bounds.bottom, 199.87, 1e-4);
  }
}

TEST_F(LayoutTest, TrackingIsAddedAfterEveryCharacterInThousandthsOfAnEm) {
  // Advance 723 - 98 = 625 units at 10.5 pt: 6.5625 points a character.
  TextLayout l =
      layoutPointText(story(u"191", font("OCRB-Circle", 10.5, -98), Justification::Right), {50, 0});
  auto g = glyphs(l);
  ASSERT_EQ(g.size(), 3u);
  const double start = 50 - 3 * 6.5625;  // the tracking of the last character counts too
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(g[i].x, start + i * 6.5625, 1e-9);
    EXPECT_EQ(g[i].y, 0);
  }
  EXPECT_EQ(g[1].unit, u'9');
  EXPECT_NEAR(l.bounds.right, start + 2 * 6.5625 + 4.56 * 1.05, 1e-4);
}

TEST_F(LayoutTest, LinesGoDownByTheirLeading) {
  // Automatic leading: 1.2 x 10 = 12 points a line.
  TextLayout autoLeading = layoutPointText(story(u"1\r9", font("OCRB-Circle", 10)), {0, 100});
  auto g = glyphs(autoLeading);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].y, 100);
  EXPECT_NEAR(g[1].y, 88, 1e-9);
  EXPECT_NEAR(autoLeading.bounds.bottom, 88 - 0.10, 1e-4);
  EXPECT_EQ(autoLeading.runs.size(), 2u);  // one run per line

  // A set leading, and a final break whose empty line adds no ink.
  CharFeatures f = font("OCRB-Circle", 10);
  f.leading = 22.677166;
  TextLayout fixed = layoutPointText(story(u"1\r9\r", f), {0, 100});
  g = glyphs(fixed);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_NEAR(g[1].y, 100 - 22.677166, 1e-9);
  EXPECT_NEAR(fixed.bounds.bottom, 100 - 22.677166 - 0.10, 1e-4);

  // The largest character of a line sets its leading.
  Story mixed(u"1\r19", font("OCRB-Circle", 10));
  CharFeaturesPatch big;
  big.size = 20;
  mixed.setFeatures(3, 4, big);
  g = glyphs(layoutPointText(mixed, {0, 100}));
  EXPECT_NEAR(g[1].y, 100 - 24, 1e-9);
  EXPECT_NEAR(g[2].y, 100 - 24, 1e-9);
}

TEST_F(LayoutTest, TextWithoutInkIsItsAnchorPoint) {
  for (const char16_t* text : {u"", u"\r", u"   ", u" \r "}) {
    TextLayout l = layoutPointText(story(text, font("OCRB-Circle", 10), Justification::Center),
                                   {12.5f, -3.25f});
    EXPECT_TRUE(l.empty);
    EXPECT_EQ(l.bounds.left, 12.5f);
    EXPECT_EQ(l.bounds.right, 12.5f);
    EXPECT_EQ(l.bounds.top, -3.25f);
    EXPECT_EQ(l.bounds.bottom, -3.25f);
  }
}

TEST_F(LayoutTest, CharacterMissingFromTheFontTakesTheNotdefAdvanceAndNoInk) {
  // The JAN guard byte 0xA2 arrives as U+FF62, which OCR-B lacks.
  TextLayout l = layoutPointText(story(u"1\uFF629", font("OCRB-Circle", 10)), {0, 0});
  auto g = glyphs(l);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[1].glyphIndex, 0u);
  EXPECT_NEAR(g[2].x, 14.46, 1e-9);
  EXPECT_NEAR(l.bounds.right, 14.46 + 6.13, 1e-4);
}

TEST_F(LayoutTest, SurrogatePairIsOneCharacter) {
  TextLayout l = layoutPointText(story(u"1\U0001F6009", font("OCRB-Circle", 10)), {0, 0});
  auto g = glyphs(l);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_NEAR(g[2].x, 14.46, 1e-9);
}

TEST_F(LayoutTest, InformationLineFontAdvances) {
  // 'M', 'A', 'G' in IPAGothic: 1024 / 2048 em each, at 7.5 pt 3.75 points.
  TextLayout l = layoutPointText(story(u"MAG", font("Osaka", 7.5), Justification::Right), {30, 0});
  auto g = glyphs(l);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_NEAR(g[0].x, 30 - 11.25, 1e-9);
  EXPECT_NEAR(g[2].x, 30 - 3.75, 1e-9);
  EXPECT_EQ(l.runs.front().face->postScriptName, "Osaka");
}

TEST_F(LayoutTest, FontThatIsNotInstalledFails) {
  try {
    layoutPointText(story(u"12", font("NoSuchFont", 10)), {0, 0});
    FAIL() << "no error";
  } catch (const host::HostError& e) {
    EXPECT_EQ(e.code, kHostNoSuchFontErr);
  }
  FontCatalogue::instance().unmap("OCRB-Circle");
  EXPECT_THROW(layoutPointText(story(u"12", font("OCRB-Circle", 10)), {0, 0}), host::HostError);
  // A font named only by characters that draw nothing is never needed.
  EXPECT_NO_THROW(layoutPointText(story(u"", font("NoSuchFont", 10)), {0, 0}));
}

}  // namespace
