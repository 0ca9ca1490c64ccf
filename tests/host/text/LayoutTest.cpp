// Fonts from the catalogue and point-text layout from their real metrics.
//
// Expected numbers come from the font files themselves, read with a separate
// FreeType program (FT_Load_Glyph with FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING,
// metrics in font units), not from the code under test:
//   QuennetOCRB.otf (the build's, from OCRB.otf of fonts-ocr-b): 1000 units/em,
//     ascender 938, descender -336; every glyph advances 723; ink boxes
//     (xMin..xMax, yMin..yMax):
//     '1' 144..456, -10..770   '2' 130..593, 1..773   '3' 113..604, -13..758
//     '9' 113..613, -10..773   U+3042 is not in the font (.notdef: no ink).
//   ipag.ttf (fonts-ipafont-gothic): 2048 units/em; 'M', 'A', 'G' advance 1024.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <limits>
#include <optional>
#include <random>

#include "ASTypes.h"
#include "loader/Guard.h"
#include "text/Layout.h"

namespace {

using namespace host::text;

// Restores the catalogue's mapping of the names a test changes.
class LayoutTest : public testing::Test {
 protected:
  void TearDown() override {
    FontCatalogue::instance().map("OCRB-Circle", "OCR B:postscriptname=QuennetOCRB-Regular");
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
  EXPECT_EQ(ocr->file.filename(), "QuennetOCRB.otf");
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
  fonts.map("OCRB-Circle", "OCR B:postscriptname=QuennetOCRB-Regular");
  EXPECT_NE(fonts.find("OCRB-Circle"), nullptr);
}

// The host's own fonts are found without fontconfig's configuration, every
// other name through it: each pattern the tests use must lead to the same
// file either way (or to none either way). The folder's IPAGothic is a link
// to the system's file, which fontconfig may name by either path.
TEST_F(LayoutTest, EveryPatternFindsTheFileFontconfigFinds) {
  auto& fonts = FontCatalogue::instance();
  const auto same = [](const std::filesystem::path& a, const std::filesystem::path& b) {
    return std::filesystem::canonical(a) == std::filesystem::canonical(b);
  };
  const char* patterns[] = {
      "OCR B:postscriptname=QuennetOCRB-Regular",  // the build's OCR font
      "OCR B:postscriptname=OCRB-Regular",         // the system's OCR-B it is made from
      "OCR B",                                     // either, by fontconfig's choice
      "IPAGothic:postscriptname=IPAGothic",        // the system's, linked beside ours
      "IPAGothic",
      "IPAPGothic:postscriptname=IPAPGothic",          // the same package's other font, not linked
      "IPAGothic:postscriptname=QuennetOCRB-Regular",  // our PostScript name, another family
      "No Such Family Anywhere",
  };
  for (const char* pattern : patterns) {
    SCOPED_TRACE(pattern);
    fonts.map("Quennet-Test-A", pattern);
    const FontFace* face = fonts.find("Quennet-Test-A");
    std::optional<std::filesystem::path> file = fonts.fileThroughFontconfig(pattern);
    ASSERT_EQ(face != nullptr, file.has_value());
    if (face) {
      EXPECT_PRED2(same, face->file, *file);
    }
  }
  // The names the plug-ins ask for, as the catalogue maps them by default.
  for (const char* name : {"OCRB-Circle", "Osaka"}) {
    SCOPED_TRACE(name);
    const FontFace* face = fonts.find(name);
    ASSERT_NE(face, nullptr);
    std::optional<std::filesystem::path> file = fonts.fileThroughFontconfig(fonts.pattern(name));
    ASSERT_TRUE(file.has_value());
    EXPECT_PRED2(same, face->file, *file);
  }
  EXPECT_TRUE(fonts.find("OCRB-Circle")->bundled);
  EXPECT_FALSE(fonts.find("Osaka")->bundled);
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
  TextLayout l = layoutPointText(story(u"1\u30429", font("OCRB-Circle", 10)), {0, 0});
  auto g = glyphs(l);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[1].glyphIndex, 0u);
  EXPECT_NEAR(g[2].x, 14.46, 1e-9);
  EXPECT_NEAR(l.bounds.right, 14.46 + 6.13, 1e-4);
}

// The OCR font is OCR-B with what the plug-ins' lines need and OCR-B lacks:
// glyph for glyph the same outlines and advances, and the yen sign and the
// blanks the JAN family sets at the guard bars (0xA2 and 0xA6 of its lines)
// added at a digit's width.
TEST_F(LayoutTest, OcrFontIsOcrBWithTheYenSignAndTheGuardBlanks) {
  auto& fonts = FontCatalogue::instance();
  fonts.map("Quennet-Test-A", "OCR B:postscriptname=OCRB-Regular");
  const FontFace* ocrB = fonts.find("Quennet-Test-A");
  const FontFace* ours = fonts.find("OCRB-Circle");
  ASSERT_NE(ocrB, nullptr);
  ASSERT_NE(ours, nullptr);
  ASSERT_NE(ocrB->file, ours->file);
  FT_Library lib = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  FT_Face a = nullptr, b = nullptr;
  ASSERT_EQ(FT_New_Face(lib, ocrB->file.c_str(), 0, &a), 0);
  ASSERT_EQ(FT_New_Face(lib, ours->file.c_str(), 0, &b), 0);
  auto outline = [](FT_Face f, char32_t c) {
    std::vector<long> out;
    if (FT_Load_Glyph(f, FT_Get_Char_Index(f, c), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING))
      return out;
    const FT_Outline& o = f->glyph->outline;
    out.push_back(f->glyph->metrics.horiAdvance);
    for (int i = 0; i < o.n_points; ++i) {
      out.push_back(o.points[i].x);
      out.push_back(o.points[i].y);
      out.push_back(o.tags[i] & 3);
    }
    for (int i = 0; i < o.n_contours; ++i) out.push_back(o.contours[i]);
    return out;
  };
  size_t compared = 0;
  FT_UInt index = 0;
  for (FT_ULong c = FT_Get_First_Char(a, &index); index != 0; c = FT_Get_Next_Char(a, c, &index)) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    EXPECT_EQ(outline(a, c), outline(b, c));
    ++compared;
  }
  EXPECT_GE(compared, 95u);  // all of printable ASCII at least
  EXPECT_EQ(FT_Get_Char_Index(a, U'\u00A5'), 0u);

  const double digit = ours->glyphMetrics(ours->glyphIndex(U'0')).advance;
  const GlyphMetrics& yen = ours->glyphMetrics(ours->glyphIndex(U'\u00A5'));
  EXPECT_NE(ours->glyphIndex(U'\u00A5'), 0u);
  EXPECT_TRUE(yen.ink);
  EXPECT_EQ(yen.advance, digit);
  // Within the box of the Y it is drawn on, reaching below its fork.
  const GlyphMetrics& y = ours->glyphMetrics(ours->glyphIndex(U'Y'));
  EXPECT_EQ(yen.yMax, y.yMax);
  EXPECT_EQ(yen.yMin, y.yMin);
  EXPECT_NE(outline(b, U'\u00A5'), outline(b, U'Y'));
  for (char32_t blank : {U'\uFF62', U'\uFF66'}) {
    SCOPED_TRACE(static_cast<unsigned>(blank));
    EXPECT_NE(ours->glyphIndex(blank), 0u);
    EXPECT_FALSE(ours->glyphMetrics(ours->glyphIndex(blank)).ink);
    EXPECT_EQ(ours->glyphMetrics(ours->glyphIndex(blank)).advance, digit);
  }
  FT_Done_Face(a);
  FT_Done_Face(b);
  FT_Done_FreeType(lib);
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

// FreeType asked directly, without the face's memory of earlier answers.
TEST_F(LayoutTest, GlyphLookupsAnswerAsFreeTypeDoesInAnyOrder) {
  for (const char* name : {"OCRB-Circle", "Osaka"}) {
    SCOPED_TRACE(name);
    const FontFace* face = FontCatalogue::instance().find(name);
    ASSERT_NE(face, nullptr);
    FT_Library lib = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    FT_Face ft = nullptr;
    ASSERT_EQ(FT_New_Face(lib, face->file.c_str(), face->faceIndex, &ft), 0);
    std::vector<char32_t> chars = {0,         U'0',      U'9',          U' ',          U'M',
                                   U'\u00A5', U'\u03BC', U'\u3042',     U'\u65E5',     U'\uFF62',
                                   U'\uFFFD', U'\uFFFF', U'\U0001F600', U'\U00020B9F', 0x10FFFF};
    for (char32_t c = 0x20; c < 0x2000; c += 37) chars.push_back(c);
    std::mt19937 rng(7);
    for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from memory
      std::shuffle(chars.begin(), chars.end(), rng);
      for (char32_t c : chars) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        unsigned glyph = FT_Get_Char_Index(ft, c);
        ASSERT_EQ(face->glyphIndex(c), glyph);
        ASSERT_EQ(FT_Load_Glyph(ft, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
        const FT_Glyph_Metrics& g = ft->glyph->metrics;
        const double em = ft->units_per_EM;
        const GlyphMetrics& m = face->glyphMetrics(glyph);
        EXPECT_EQ(m.advance, g.horiAdvance / em);
        EXPECT_EQ(m.ink, g.width > 0 && g.height > 0);
        if (m.ink) {
          EXPECT_EQ(m.xMin, g.horiBearingX / em);
          EXPECT_EQ(m.xMax, (g.horiBearingX + g.width) / em);
          EXPECT_EQ(m.yMin, (g.horiBearingY - g.height) / em);
          EXPECT_EQ(m.yMax, g.horiBearingY / em);
        }
      }
    }
    // The last glyph of the font, in a page of its own.
    EXPECT_EQ(face->glyphMetrics(static_cast<unsigned>(ft->num_glyphs - 1)).advance,
              (FT_Load_Glyph(ft, ft->num_glyphs - 1, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING),
               ft->glyph->metrics.horiAdvance / static_cast<double>(ft->units_per_EM)));
    FT_Done_Face(ft);
    FT_Done_FreeType(lib);
  }
}

// Character by character, asking the story and the catalogue at every one:
// the plain form of the layout, which the real one must match exactly.
TextLayout plainLayout(const Story& story, AIRealPoint anchor) {
  const std::u16string& text = story.text();
  TextLayout out;
  double left = std::numeric_limits<double>::infinity(), right = -left, top = -left, bottom = left;
  double baseline = anchor.v;
  bool firstLine = true;
  auto leadingOf = [](const CharFeatures& f) { return f.leading.value_or(1.2 * f.size); };
  auto isHigh = [](char16_t u) { return u >= 0xD800 && u < 0xDC00; };
  auto isLow = [](char16_t u) { return u >= 0xDC00 && u < 0xE000; };
  for (const Paragraph& para : story.paragraphs()) {
    double leading = para.begin == para.end ? leadingOf(story.featuresAt(para.begin)) : 0;
    for (size_t i = para.begin; i < para.end; ++i)
      leading = std::max(leading, leadingOf(story.featuresAt(i)));
    if (!firstLine) baseline -= leading;
    firstLine = false;
    std::vector<std::pair<const FontFace*, double>> faces;
    std::vector<PositionedGlyph> line;
    double pen = 0;
    for (size_t i = para.begin; i < para.end; ++i) {
      const CharFeatures& f = story.featuresAt(i);
      const FontFace* face = FontCatalogue::instance().find(f.font);
      if (!face) throw host::HostError(kHostNoSuchFontErr, "no font");
      char32_t c = text[i];
      bool pair = isHigh(text[i]) && i + 1 < para.end && isLow(text[i + 1]);
      if (pair) c = 0x10000 + ((text[i] - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      unsigned glyph = face->glyphIndex(c);
      line.push_back({glyph, text[i], c, pen, baseline});
      faces.push_back({face, f.size});
      pen += (face->glyphMetrics(glyph).advance + f.tracking / 1000.0) * f.size;
      if (pair) ++i;
    }
    Justification j = para.justification;
    double start =
        j == Justification::Right || j == Justification::FullLastLineRight     ? anchor.h - pen
        : j == Justification::Center || j == Justification::FullLastLineCenter ? anchor.h - pen / 2
                                                                               : anchor.h;
    for (size_t k = 0; k < line.size(); ++k) {
      auto [face, size] = faces[k];
      if (k == 0 || out.runs.back().face != face || out.runs.back().size != size)
        out.runs.push_back({face, size, {}});
      PositionedGlyph g = line[k];
      g.x = start + g.x;
      out.runs.back().glyphs.push_back(g);
      const GlyphMetrics& m = face->glyphMetrics(g.glyphIndex);
      if (!m.ink) continue;
      left = std::min(left, g.x + m.xMin * size);
      right = std::max(right, g.x + m.xMax * size);
      top = std::max(top, baseline + m.yMax * size);
      bottom = std::min(bottom, baseline + m.yMin * size);
      out.empty = false;
    }
  }
  if (out.empty)
    out.bounds = {anchor.h, anchor.v, anchor.h, anchor.v};
  else
    out.bounds = {static_cast<AIReal>(left), static_cast<AIReal>(top), static_cast<AIReal>(right),
                  static_cast<AIReal>(bottom)};
  return out;
}

void expectSameLayout(const TextLayout& got, const TextLayout& want) {
  EXPECT_EQ(got.empty, want.empty);
  EXPECT_EQ(got.bounds.left, want.bounds.left);
  EXPECT_EQ(got.bounds.top, want.bounds.top);
  EXPECT_EQ(got.bounds.right, want.bounds.right);
  EXPECT_EQ(got.bounds.bottom, want.bounds.bottom);
  ASSERT_EQ(got.runs.size(), want.runs.size());
  for (size_t r = 0; r < want.runs.size(); ++r) {
    EXPECT_EQ(got.runs[r].face, want.runs[r].face);
    EXPECT_EQ(got.runs[r].size, want.runs[r].size);
    ASSERT_EQ(got.runs[r].glyphs.size(), want.runs[r].glyphs.size());
    for (size_t k = 0; k < want.runs[r].glyphs.size(); ++k) {
      const PositionedGlyph &a = got.runs[r].glyphs[k], &b = want.runs[r].glyphs[k];
      EXPECT_EQ(a.glyphIndex, b.glyphIndex);
      EXPECT_EQ(a.unit, b.unit);
      EXPECT_EQ(a.character, b.character);
      EXPECT_EQ(a.x, b.x);
      EXPECT_EQ(a.y, b.y);
    }
  }
}

// Stories of mixed fonts, sizes, tracking, leading, breaks and surrogates
// (pairs split across features too), each laid out afresh and into one
// layout reused from story to story.
TEST_F(LayoutTest, LayoutMatchesThePlainCharacterByCharacterFormForAnyStory) {
  std::mt19937 rng(13);
  const char16_t units[] = {u'1', u'9', u' ', u'M', u'\r', u'\uFF62', u'\u03BC', 0xD83D, 0xDE00};
  const Justification js[] = {Justification::Left, Justification::Right, Justification::Center,
                              Justification::FullLastLineCenter};
  TextLayout reused;
  for (int round = 0; round < 300; ++round) {
    std::u16string text;
    for (size_t n = rng() % 30; n > 0; --n) text += units[rng() % std::size(units)];
    Story s(text, font("OCRB-Circle", 10.5, -98), js[rng() % std::size(js)]);
    for (int k = rng() % 4; k > 0; --k) {
      size_t b = rng() % (text.size() + 1), e = b + rng() % 6;
      CharFeaturesPatch p;
      if (rng() % 2) p.font = rng() % 2 ? "Osaka" : "OCRB-Circle";
      if (rng() % 2) p.size = 5 + rng() % 20 * 0.5;
      if (rng() % 2) p.tracking = static_cast<int>(rng() % 200) - 100;
      if (rng() % 3 == 0) p.leading = 3.0 + rng() % 30;
      s.setFeatures(b, e, p);
      s.setJustification(b, e, js[rng() % std::size(js)]);
    }
    AIRealPoint anchor{static_cast<AIReal>(rng() % 500) + 0.125f, static_cast<AIReal>(rng() % 800)};
    SCOPED_TRACE(round);
    TextLayout want = plainLayout(s, anchor);
    expectSameLayout(layoutPointText(s, anchor), want);
    layoutPointText(s, anchor, reused);
    expectSameLayout(reused, want);
  }
}

}  // namespace
