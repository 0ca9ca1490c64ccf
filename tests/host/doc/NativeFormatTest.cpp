// The native document: random models read back identically and rewrite
// byte for byte; plain SVG texts become point texts; bad files are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

#include "Guard.h"
#include "ModelTools.h"
#include "NativeFormat.h"
#include "NativeInternal.h"

namespace host::doc {
namespace {

using testing::differences;
using testing::randomDocument;

// What a viewer is told to draw of each laid-out line of text, in order: the
// x attribute and the text of every innermost <tspan> that has an x.
struct Shown {
  std::string x, text;
};
std::vector<std::vector<Shown>> shownLines(const std::string& svg) {
  pugi::xml_document xml;
  EXPECT_TRUE(xml.load_string(svg.c_str(), pugi::parse_default | pugi::parse_ws_pcdata));
  std::vector<std::vector<Shown>> lines;
  for (auto line : xml.select_nodes("//*[local-name()='text']/*[local-name()='tspan']")) {
    lines.emplace_back();
    for (pugi::xml_node g : line.node().children("tspan"))
      lines.back().push_back({g.attribute("x").value(), g.text().get()});
  }
  return lines;
}

// The x positions of a line, each of which must be one number.
std::vector<double> places(const std::vector<Shown>& line) {
  std::vector<double> xs;
  for (const Shown& g : line) {
    size_t used = 0;
    xs.push_back(std::stod(g.x, &used));
    EXPECT_EQ(used, g.x.size()) << "one number, not a list: \"" << g.x << '"';
  }
  return xs;
}

std::string textOf(const std::vector<Shown>& line) {
  std::string s;
  for (const Shown& g : line) s += g.text;
  return s;
}

TEST(NativeFormat, RandomModelsReadBackIdenticallyAndRewriteByteForByte) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto doc = randomDocument(seed);
    std::string first = writeNative(*doc);
    auto back = readDocument(first);
    EXPECT_EQ(differences(*doc, *back), "");
    EXPECT_EQ(writeNative(*back), first);
  }
}

// Documents written before the format was made compact still read, and what
// they held comes back the same through the current format.
TEST(NativeFormat, DocumentsOfThePreviousVersionStillRead) {
  auto old = readDocumentFile(std::filesystem::path(QUENNET_TEST_DATA) / "version1.svg");
  ASSERT_EQ(old->layers().size(), 1u);
  std::vector<std::string> kinds;
  size_t curves = 0;
  old->forEachArt([&](Art& a) {
    if (const Tag* t = a.findTag("TB_KIND")) kinds.push_back(t->value);
    for (const auto& s : a.segments)
      curves += s.in.h != s.p.h || s.in.v != s.p.v || s.out.h != s.p.h || s.out.v != s.p.v;
  });
  EXPECT_EQ(kinds, (std::vector<std::string>{"JAN", "JAN-OCR"}));
  EXPECT_GT(curves, 0u) << "the bearer's rounded corners";
  std::string now = writeNative(*old);
  EXPECT_NE(now.find("q:version=\"2\""), std::string::npos);
  auto back = readDocument(now);
  EXPECT_EQ(differences(*old, *back), "");
  EXPECT_EQ(writeNative(*back), now);
}

// Documents whose texts gave every glyph's place in one list of x positions
// (which librsvg reads only the first of) read as before; written again, each
// glyph gets a place of its own and the model stays the same.
TEST(NativeFormat, DocumentsWithListedGlyphPlacesStillRead) {
  auto old = readDocumentFile(std::filesystem::path(QUENNET_TEST_DATA) / "listed-glyph-places.svg");
  std::vector<std::u16string> stories;
  std::vector<std::string> kinds;
  old->forEachArt([&](Art& a) {
    if (a.kind == ArtKind::TextFrame) stories.push_back(a.text->story->text());
    if (const Tag* t = a.findTag("TB_KIND")) kinds.push_back(t->value);
  });
  EXPECT_EQ(kinds, std::vector<std::string>{"JAN"});
  EXPECT_EQ(stories, (std::vector<std::u16string>{u"4\uFF62901234\uFF66567894\r",
                                                  u"MAG100% BWR0\u03BC(1/1000mm)"}));
  std::string now = writeNative(*old);
  auto lines = shownLines(now);
  ASSERT_EQ(lines.size(), 2u) << now;
  EXPECT_EQ(textOf(lines[0]), "4901234567894");
  EXPECT_EQ(places(lines[0]).front(), 53.4741);
  EXPECT_EQ(places(lines[0]).back(), 145.3491);
  EXPECT_EQ(textOf(lines[1]), "MAG100% BWR0\u03BC(1/1000mm)");
  auto back = readDocument(now);
  EXPECT_EQ(differences(*old, *back), "");
  EXPECT_EQ(writeNative(*back), now);
}

// A viewer falls back to another font for a character the mapped font lacks
// (the guard bytes of a JAN digit line become half-width kana); the host
// leaves a gap. The visible text shows that gap, the story keeps the bytes.
TEST(NativeFormat, CharactersTheFontLacksShowAsGapsWhileTheStoryKeepsThem) {
  Document doc;
  Art& t = doc.newPointText(kPlaceAboveAll, nullptr, kHorizontalTextOrientation, {100, 100});
  host::text::CharFeatures f;
  f.font = "OCRB-Circle";
  f.size = 10.5;
  const std::u16string digits = u"4\uFF62901234\uFF66567894";
  *t.text->story = host::text::Story(digits, f, host::text::Justification::Left);
  std::string svg = writeNative(doc);
  auto lines = shownLines(svg);
  ASSERT_EQ(lines.size(), 1u) << svg;
  EXPECT_EQ(textOf(lines[0]), "4901234567894");
  EXPECT_EQ(svg.find("\xEF\xBD\xA2"), std::string::npos) << "U+FF62 is not shown";
  // The gaps stay where the guards are: one digit's advance is left empty
  // after the first digit and after the seventh.
  std::vector<double> xs = places(lines[0]);
  ASSERT_EQ(xs.size(), 13u);
  const double advance = xs[2] - xs[1];
  EXPECT_GT(advance, 0);
  for (size_t i = 1; i < xs.size(); ++i)
    EXPECT_NEAR(xs[i] - xs[i - 1], i == 1 || i == 7 ? 2 * advance : advance, 1e-3) << i;
  auto back = readDocument(svg);
  EXPECT_EQ(back->layers()[0]->root->first->text->story->text(), digits);
}

// Without its font the text is shown as the viewer lays it out: unpaired
// surrogates as U+FFFD and what XML cannot hold left out, while the story
// keeps every unit.
TEST(NativeFormat, TextWithoutItsFontShowsUnpairedSurrogatesAsReplacement) {
  Document doc;
  Art& t = doc.newPointText(kPlaceAboveAll, nullptr, kHorizontalTextOrientation, {100, 100});
  host::text::CharFeatures f;
  f.font = "NoSuchFont-Regular";
  f.size = 12;
  const std::u16string units = {u'a',
                                char16_t(0xD83D),
                                char16_t(0xDE00),
                                u'b',
                                char16_t(0xD800),
                                u'c',
                                char16_t(0xDC00),
                                u'd',
                                char16_t(0x01),
                                u'e',
                                char16_t(0xFFFE),
                                char16_t(0xDBFF)};
  *t.text->story = host::text::Story(units, f, host::text::Justification::Left);
  std::string svg = writeNative(doc);
  EXPECT_NE(svg.find(">a\U0001F600b\uFFFDc\uFFFDde\uFFFD</tspan>"), std::string::npos) << svg;
  auto back = readDocument(svg);
  EXPECT_EQ(back->layers()[0]->root->first->text->story->text(), units);
}

// A point text another editor turned keeps its matrix (written, read and
// written again byte for byte), and a viewer is told to draw each glyph
// where the model puts it: at the anchor plus the matrix times the glyph's
// distance from the anchor. An upright text beside it writes no matrix.
TEST(NativeFormat, ATurnedTextKeepsItsMatrixAndIsShownTurnedAboutItsAnchor) {
  struct Case {
    const char* name;
    TextMatrix m;
    std::string written;
  } cases[] = {
      {"a quarter turn", {0, 1, -1, 0}, "0 1 -1 0"},
      {"a mirror", {-1, 0, 0, 1}, "-1 0 0 1"},
      {"a scale", {2, 0, 0, 0.5}, "2 0 0 0.5"},
      {"a skew of long numbers", {1, 0, 1.0 / 3, 1}, "1 0 0.3333333333333333 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document doc(300, 200);
    Art& t = doc.newPointText(kPlaceAboveAll, nullptr, kHorizontalTextOrientation, {100, 60});
    host::text::CharFeatures f;
    f.font = "OCRB-Circle";
    *t.text->story = host::text::Story(u"A1", f, host::text::Justification::Center);
    t.text->matrix = c.m;
    doc.newPointText(kPlaceAboveAll, nullptr, kHorizontalTextOrientation, {10, 10});
    const std::string svg = writeNative(doc);
    EXPECT_NE(svg.find(" q:matrix=\"" + c.written + "\""), std::string::npos) << svg;
    EXPECT_EQ(svg.find("q:matrix"), svg.rfind("q:matrix")) << "the upright text has none";
    auto back = readDocument(svg);
    EXPECT_EQ(differences(doc, *back), "");
    EXPECT_EQ(writeNative(*back), svg);

    // The layer turns the model's y over; inside it, the text's transform
    // takes each glyph's place (x, y) of the drawing to the model.
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(svg.c_str()));
    pugi::xml_node text = xml.select_node("//*[@q:matrix]").node();
    ASSERT_TRUE(text);
    double e[6];
    ASSERT_EQ(std::sscanf(text.attribute("transform").value(), "matrix(%lf %lf %lf %lf %lf %lf)",
                          &e[0], &e[1], &e[2], &e[3], &e[4], &e[5]),
              6)
        << text.attribute("transform").value();
    size_t glyphs = 0;
    for (pugi::xml_node line : text.children("tspan"))
      for (pugi::xml_node g : line.children("tspan")) {
        const double x = g.attribute("x").as_double(), y = line.attribute("y").as_double();
        // Upright, the layout set this glyph at (x, -y) of the model.
        const double dx = x - 100, dy = -y - 60;
        EXPECT_NEAR(e[0] * x + e[2] * y + e[4], 100 + c.m.a * dx + c.m.c * dy, 1e-3);
        EXPECT_NEAR(e[1] * x + e[3] * y + e[5], 60 + c.m.b * dx + c.m.d * dy, 1e-3);
        ++glyphs;
      }
    EXPECT_EQ(glyphs, 2u) << svg;
  }
}

TEST(NativeFormat, TagBytesSurviveExactly) {
  Document doc;
  Art& g = doc.newArt(ArtKind::Group, kPlaceAboveAll, nullptr);
  const std::string values[] = {
      "",                      // present but empty
      "line one\vline two\v",  // memo line breaks are VT
      "\x5c"
      "100",                       // yen sign in Shift-JIS
      "\x83\xca\x82\xa0\xa2\xa6",  // Shift-JIS with half-width kana bytes
      "\x81",                      // a lone lead byte: not valid in any encoding
      std::string(300, '\xff'),    // longer than any plug-in buffer
      "<&\"'>]]>",                 // XML's own characters
  };
  for (size_t i = 0; i < std::size(values); ++i) g.setTag("TB_" + std::to_string(i), values[i]);
  g.setTag("\x83\x81\x83\x82", "name in Shift-JIS");
  doc.layers()[0]->title = "\xe3\x83\xac\xe3\x82\xa4\xe3\x83\xa4\xe3\x83\xbc";  // UTF-8 as it is
  doc.addLayer("tab\there");  // a control character
  auto back = readDocument(writeNative(doc));
  EXPECT_EQ(back->layers()[0]->title, doc.layers()[0]->title);
  EXPECT_EQ(back->layers()[1]->title, "tab\there");
  const Art& h = *back->layers()[0]->root->first;
  ASSERT_EQ(h.tags.size(), std::size(values) + 1);
  for (size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(*h.tags[i].name, "TB_" + std::to_string(i));
    EXPECT_EQ(h.tags[i].value, values[i]) << i;
  }
  EXPECT_EQ(*h.tags.back().name, "\x83\x81\x83\x82");
}

// Names come back on many objects, some needing escapes and some not, and
// values far longer than a plug-in's buffer; the document is many times the
// writer's buffer, so tags and numbers also fall across its refills.
TEST(NativeFormat, RepeatedNamesAndLongTagsSurviveAcrossTheWritersBuffer) {
  Document doc;
  std::string longValue;
  for (int i = 0; i < 6000; ++i) longValue += i % 7 ? static_cast<char>('a' + i % 26) : ' ';
  const std::string names[] = {"TB_MEMO", "na me", "TB_KIND", "%41", "\xff"};
  AIPathSegment rect[4] = {{{1, 2}, {1, 2}, {1, 2}, 0},
                           {{1, 5.25f}, {1, 5.25f}, {1, 5.25f}, 0},
                           {{3.1f, 5.25f}, {3.1f, 5.25f}, {3.1f, 5.25f}, 0},
                           {{3.1f, 2}, {3.1f, 2}, {3.1f, 2}, 0}};
  for (int i = 0; i < 3000; ++i) {
    Art& p = doc.newArt(ArtKind::Path, kPlaceAboveAll, nullptr);
    for (int k = 0; k < 4; ++k) rect[k].p.h = rect[k].in.h = rect[k].out.h += 0.125f;
    doc.setSegments(p, 0, rect, 4);
    for (size_t k = 0; k < std::size(names); ++k)
      if ((i + k) % 3) doc.setTag(p, names[k], i % 97 == 0 ? longValue : std::to_string(i * k));
  }
  std::string svg = writeNative(doc);
  ASSERT_GT(svg.size(), size_t{4} << 16);
  auto back = readDocument(svg);
  EXPECT_EQ(differences(doc, *back), "");
  EXPECT_EQ(writeNative(*back), svg);
  size_t escapedNames = 0;
  for (size_t at = svg.find("na%20me="); at != std::string::npos; at = svg.find("na%20me=", at + 1))
    ++escapedNames;
  EXPECT_EQ(escapedNames, 2000u) << "every use of a name with a space is escaped";
}

TEST(NativeFormat, HandWrittenSvgTextsBecomePointTexts) {
  const char* svg = R"(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="600" height="800" viewBox="0 0 600 800">
  <rect x="0" y="0" width="10" height="10"/>
  <text x="100" y="50">4901234567894</text>
  <text x="300" y="150" text-anchor="middle" font-size="20">
    <tspan>first line</tspan>
    <tspan x="300" dy="24">second   line</tspan>
  </text>
  <g><text x="500" y="250" style="text-anchor:end;font-size:9px">12345670</text></g>
</svg>)";
  std::vector<std::string> notes;
  auto doc = readDocument(svg, &notes);
  // A size without a unit is CSS pixels, three quarters of a point.
  EXPECT_EQ(doc->pageWidth(), 450);
  EXPECT_EQ(doc->pageHeight(), 600);
  std::vector<Art*> texts;
  size_t paths = 0;
  doc->forEachArt([&](Art& a) {
    if (a.kind == ArtKind::TextFrame) texts.push_back(&a);
    paths += a.kind == ArtKind::Path;
  });
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(paths, 1u);  // the <rect>, a path of the drawing
  struct Expected {
    AIRealPoint anchor;
    host::text::Justification j;
    std::u16string text;
    double size;
  } expected[] = {
      {{75, 562.5}, host::text::Justification::Left, u"4901234567894", 12},
      {{225, 487.5}, host::text::Justification::Center, u"first line\rsecond line", 15},
      {{375, 412.5}, host::text::Justification::Right, u"12345670", 6.75},
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TextFrame& t = *texts[i]->text;
    EXPECT_EQ(t.type, kPointTextType);
    EXPECT_EQ(t.anchor.h, expected[i].anchor.h);
    EXPECT_EQ(t.anchor.v, expected[i].anchor.v);
    EXPECT_EQ(t.story->text(), expected[i].text);
    for (const auto& p : t.story->paragraphs()) EXPECT_EQ(p.justification, expected[i].j);
    EXPECT_EQ(t.story->featuresAt(0).size, expected[i].size);
    EXPECT_EQ(t.story->featuresAt(0).font, "Osaka");
    EXPECT_EQ(texts[i]->attributes, 0);  // nothing read is selected
  }
  EXPECT_TRUE(notes.empty());
}

TEST(NativeFormat, EditorSvgInMillimetresIsScaledToPoints) {
  // An editor's A4 page: user units are millimetres.
  const char* svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="210mm" height="297mm" viewBox="0 0 210 297">
  <text style="font-size:4.23333px;font-family:'OCR B'"><tspan x="105" y="148.5" style="text-anchor:middle">X</tspan></text>
</svg>)";
  auto doc = readDocument(svg);
  Art* t = doc->layers()[0]->root->first;
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->text->anchor.h, Document::kA4Width / 2, 1e-3);
  EXPECT_NEAR(t->text->anchor.v, Document::kA4Height / 2, 1e-3);
  EXPECT_NEAR(t->text->story->featuresAt(0).size, 12.0, 1e-3);
  EXPECT_EQ(t->text->story->featuresAt(0).font, "OCRB-Circle");
  EXPECT_EQ(t->text->story->paragraphs()[0].justification, host::text::Justification::Center);
}

// Every prefix of a valid document must be refused with a clear error, never
// read as a smaller document and never crash.
TEST(NativeFormat, TruncatedDocumentsAreRefused) {
  std::string whole = writeNative(*randomDocument(7));
  size_t end = whole.rfind("</svg>");
  for (size_t n = 0; n < end; n += 1 + n / 50) {
    SCOPED_TRACE("first " + std::to_string(n) + " bytes");
    try {
      readDocument(std::string_view(whole).substr(0, n));
      ADD_FAILURE() << "accepted";
    } catch (const HostError& e) {
      EXPECT_EQ(e.code, kHostIOErr);
      EXPECT_GT(std::strlen(e.what()), 10u);
    }
  }
}

std::string nativeWith(
    const std::string& body,
    const std::string& root = "q:version=\"1\" q:page=\"100 100\" q:origin=\"0 0\"") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:q=\"urn:quennet:document:1\" " + root +
         ">" + body + "</svg>";
}
const std::string kLayer =
    "<g q:kind=\"layer\" q:title=\"L\" q:visible=\"1\" q:locked=\"0\" q:current=\"1\">";
const std::string kPathAttrs = "q:fill=\"1 gray:1 0\" q:stroke=\"0 gray:1 0 1\"";
const std::string kVersion2 = "q:version=\"2\" q:page=\"100 100\" q:origin=\"0 0\"";
const std::string kStyle = "<q:style id=\"s0\" paint=\"1 gray:1 0|0 gray:1 0 1\"/>";
// A text of `type` (with `attrs` of its own) in a layer, whose element
// starts at line 1, column 191.
std::string textWith(const std::string& type, const std::string& attrs) {
  return nativeWith(
      kLayer + "<text q:kind=\"text\" q:type=\"" + type + "\" q:orientation=\"horizontal\" " +
      attrs +
      "><q:story text=\"0041\"><q:run length=\"1\" font=\"Osaka\" size=\"12\" "
      "tracking=\"0\" align=\"0\"/><q:pending font=\"Osaka\" size=\"12\" "
      "tracking=\"0\" align=\"0\"/><q:para just=\"0\"/></q:story>" +
      (type == "point" ? "" : "<q:path q:kind=\"path\" q:segments=\"\" " + kPathAttrs + "/>") +
      "</text></g>");
}

TEST(NativeFormat, BadDocumentsGetAClearError) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;  // part of the error text
  } cases[] = {
      {"empty", "", "empty"},
      {"not XML", "%PDF-1.4 binary \x01\x02\xff", "XML"},
      {"binary zeros", std::string(64, '\0'), "XML"},
      {"not SVG", "<html><body/></html>", "SVG"},
      {"unclosed", "<svg xmlns=\"http://www.w3.org/2000/svg\"><text>", "XML"},
      {"other version of our namespace", "<svg xmlns:q=\"urn:quennet:document:2\"/>",
       "another version"},
      {"version",
       nativeWith(kLayer + "</g>", "q:version=\"9\" q:page=\"100 100\" q:origin=\"0 0\""),
       "version"},
      {"no page", nativeWith(kLayer + "</g>", "q:version=\"1\" q:origin=\"0 0\""), "q:page"},
      {"page zero",
       nativeWith(kLayer + "</g>", "q:version=\"1\" q:page=\"0 100\" q:origin=\"0 0\""),
       "page size"},
      {"page huge",
       nativeWith(kLayer + "</g>", "q:version=\"1\" q:page=\"1e300 100\" q:origin=\"0 0\""),
       "page size"},
      {"page nan",
       nativeWith(kLayer + "</g>", "q:version=\"1\" q:page=\"nan 100\" q:origin=\"0 0\""), "range"},
      {"no layer", nativeWith(""), "no layer"},
      {"no current layer", nativeWith("<g q:kind=\"layer\" q:title=\"L\"></g>"), "current"},
      {"two current layers", nativeWith(kLayer + "</g>" + kLayer + "</g>"),
       "more than one current"},
      {"unknown kind", nativeWith(kLayer + "<g q:kind=\"banana\"/></g>"), "unknown art kind"},
      {"art outside a layer", nativeWith("<path q:kind=\"path\"/>" + kLayer + "</g>"),
       "outside a layer"},
      {"bad flag",
       nativeWith("<g q:kind=\"layer\" q:title=\"L\" q:visible=\"yes\" q:current=\"1\"></g>"),
       "flag"},
      {"absurd coordinate",
       nativeWith(kLayer + "<path q:kind=\"path\" q:segments=\"1e30 0 0 0 0 0 0\" " + kPathAttrs +
                  "/></g>"),
       "out of range"},
      {"infinite coordinate",
       nativeWith(kLayer + "<path q:kind=\"path\" q:segments=\"inf 0 0 0 0 0 0\" " + kPathAttrs +
                  "/></g>"),
       "range"},
      {"short segment",
       nativeWith(kLayer + "<path q:kind=\"path\" q:segments=\"1 2 3\" " + kPathAttrs + "/></g>"),
       "seven"},
      {"word as number",
       nativeWith(kLayer + "<path q:kind=\"path\" q:segments=\"a 0 0 0 0 0 0\" " + kPathAttrs +
                  "/></g>"),
       "bad number"},
      {"bad colour",
       nativeWith(kLayer + "<path q:kind=\"path\" q:segments=\"\" q:fill=\"1 red 0\" q:stroke=\"0 "
                           "gray:1 0 1\"/></g>"),
       "colour"},
      {"odd hex",
       nativeWith(kLayer + "<g q:kind=\"group\"><q:tag name=\"A\" value=\"abc\"/></g></g>"), "hex"},
      {"bad hex",
       nativeWith(kLayer + "<g q:kind=\"group\"><q:tag name=\"A\" value=\"zz\"/></g></g>"), "hex"},
      {"zero byte in a tag",
       nativeWith(kLayer + "<g q:kind=\"group\"><q:tag name=\"A\" value=\"4100\"/></g></g>"),
       "zero byte"},
      {"tag twice",
       nativeWith(kLayer + "<g q:kind=\"group\"><q:tag name=\"A\" value=\"\"/><q:tag name=\"A\" "
                           "value=\"\"/></g></g>"),
       "twice"},
      {"unknown element of ours", nativeWith(kLayer + "<q:banana/></g>"), "unknown element"},
      {"text without story",
       nativeWith(kLayer + "<text q:kind=\"text\" q:type=\"point\" q:orientation=\"horizontal\" "
                           "q:anchor=\"0 0\"/></g>"),
       "q:story"},
      {"runs beyond the text",
       nativeWith(kLayer +
                  "<text q:kind=\"text\" q:type=\"point\" q:orientation=\"horizontal\" "
                  "q:anchor=\"0 0\"><q:story text=\"0041\"><q:run length=\"5\" font=\"Osaka\" "
                  "size=\"12\" tracking=\"0\" align=\"0\"/><q:pending font=\"Osaka\" size=\"12\" "
                  "tracking=\"0\" align=\"0\"/><q:para just=\"0\"/></q:story></text></g>"),
       "run length"},
      {"paragraphs missing",
       nativeWith(
           kLayer +
           "<text q:kind=\"text\" q:type=\"point\" q:orientation=\"horizontal\" q:anchor=\"0 "
           "0\"><q:story text=\"0041000d0042\"><q:run length=\"3\" font=\"Osaka\" size=\"12\" "
           "tracking=\"0\" align=\"0\"/><q:pending font=\"Osaka\" size=\"12\" tracking=\"0\" "
           "align=\"0\"/><q:para just=\"0\"/></q:story></text></g>"),
       "fewer paragraphs"},
      {"font size zero",
       nativeWith(kLayer +
                  "<text q:kind=\"text\" q:type=\"point\" q:orientation=\"horizontal\" "
                  "q:anchor=\"0 0\"><q:story text=\"\"><q:pending font=\"Osaka\" size=\"0\" "
                  "tracking=\"0\" align=\"0\"/><q:para just=\"0\"/></q:story></text></g>"),
       "font size"},
      {"area text without path",
       nativeWith(kLayer +
                  "<text q:kind=\"text\" q:type=\"area\" q:orientation=\"horizontal\"><q:story "
                  "text=\"\"><q:pending font=\"Osaka\" size=\"12\" tracking=\"0\" "
                  "align=\"0\"/><q:para just=\"0\"/></q:story></text></g>"),
       "q:path"},
      {"text matrix flattening the text",
       textWith("point", "q:anchor=\"0 0\" q:matrix=\"1 2 2 4\""),
       "q:matrix needs a determinant other than 0 and no entry beyond 10000 either way (element "
       "<text> at line 1, column 191)"},
      {"text matrix scaling past any page",
       textWith("point", "q:anchor=\"0 0\" q:matrix=\"20000 0 0 1\""), "no entry beyond 10000"},
      {"text matrix of three numbers", textWith("point", "q:anchor=\"0 0\" q:matrix=\"0 1 -1\""),
       "expected 4 numbers in matrix"},
      {"text matrix not a number", textWith("point", "q:anchor=\"0 0\" q:matrix=\"0 1 -1 nan\""),
       "range in matrix"},
      {"text matrix of a word", textWith("point", "q:anchor=\"0 0\" q:matrix=\"0 1 -1 x\""),
       "bad number \"x\" in matrix"},
      {"matrix on area text", textWith("area", "q:matrix=\"0 1 -1 0\""),
       "only point text has a matrix"},
      {"group in a compound path",
       nativeWith(kLayer + "<path q:kind=\"compound\"><g q:kind=\"group\"/></path></g>"),
       "only paths"},
      {"plain SVG with a bad viewBox",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 -1 5\"/>", "viewBox"},
      {"plain text far away",
       "<svg xmlns=\"http://www.w3.org/2000/svg\"><text x=\"1e300\">A</text></svg>",
       "out of range"},
      {"tag escape cut short",
       nativeWith(kLayer + "<g q:kind=\"group\" q:tags=\"A=%4\"/></g>", kVersion2),
       "two hex digits"},
      {"tag byte that should be escaped",
       nativeWith(kLayer + "<g q:kind=\"group\" q:tags=\"A=&lt;\"/></g>", kVersion2), "%-encoded"},
      {"path of an unknown style",
       nativeWith(kLayer + "<path class=\"s9\" d=\"M0 0\"/></g>", kVersion2),
       "a path needs the class of a q:style (element <path> at line 1, column 191)"},
      {"tag elements in version 2, on a group",
       nativeWith(kLayer + "<g q:kind=\"group\"><q:tag name=\"A\" value=\"41\"/></g></g>",
                  kVersion2),
       "tags of this version go in q:tags"},
      {"tag elements in version 2, on a path",
       nativeWith(kStyle + kLayer +
                      "<path class=\"s0\" d=\"M0 0\"><q:tag name=\"A\" value=\"41\"/></path></g>",
                  kVersion2),
       "tags of this version go in q:tags"},
      {"element after the root that is not closed", nativeWith(kLayer + "</g>") + "<x>", "XML"},
      {"cut short after a fault of ours",
       "<svg xmlns:q=\"urn:quennet:document:1\" q:version=\"1\"><g", "not a well-formed XML"},
      {"drawing with a curve cut short",
       nativeWith(kStyle + kLayer + "<path class=\"s0\" d=\"M0 0Q1 1 2\"/></g>", kVersion2),
       "bad path data: "},
      {"drawing that does not start with a moveto",
       nativeWith(kStyle + kLayer + "<path class=\"s0\" d=\"L0 0\"/></g>", kVersion2),
       "at byte 0 of d (element <path> at line 1, column 241)"},
      {"drawing far away",
       nativeWith(kStyle + kLayer + "<path class=\"s0\" d=\"M0 0H2e7Z\"/></g>", kVersion2),
       "of d (element <path> at line 1, column 241)"},
      {"plain text spaced wider than tracking can say",
       "<svg xmlns=\"http://www.w3.org/2000/svg\">\n<text x=\"5\" y=\"5\" "
       "style=\"letter-spacing:2000px\">490123456789</text></svg>",
       "letter-spacing too wide for its font size (2000px) (element <text> at line 2, column 1)"},
      {"plain text spaced wide for a tiny font",
       "<svg xmlns=\"http://www.w3.org/2000/svg\"><text font-size=\"0.01\" "
       "letter-spacing=\"5px\">1</text></svg>",
       "letter-spacing"},
      {"plain text holding a NUL reference",
       "<svg xmlns=\"http://www.w3.org/2000/svg\"><text>&#0;490123456789</text></svg>",
       "&#0; names no character XML can hold at line 1, column 47"},
      {"NUL reference in hex with leading zeros",
       "<svg xmlns=\"http://www.w3.org/2000/svg\"><text>49&#x000;</text></svg>", "&#x000;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      readDocument(c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const HostError& e) {
      EXPECT_EQ(e.code, kHostIOErr);
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// A style may stand anywhere among the root's children, also after the
// paths that name it.
TEST(NativeFormat, AStyleAfterItsPathsStillPaintsThem) {
  auto doc = readDocument(
      nativeWith(kLayer + "<path class=\"s0\" d=\"M0 0L5 5\"/></g>" + kStyle, kVersion2));
  const Art* path = nullptr;
  doc->forEachArt([&](Art& a) { path = &a; });
  ASSERT_NE(path, nullptr);
  AIPathStyle st = path->style;
  EXPECT_TRUE(st.fillPaint);
  EXPECT_FALSE(st.strokePaint);
  EXPECT_EQ(st.fill.color.kind, kGrayColor);
  EXPECT_EQ(st.fill.color.c.g.gray, 1.0f);
}

// A document is read from its file as a stream: one several times larger
// than what is read at a time comes back the same as from memory.
TEST(NativeFormat, ALargeFileReadsLikeTheSameBytesInMemory) {
  std::string body = kLayer;
  for (int i = 0; i < 9000; ++i) {
    std::string n = std::to_string(i);
    body += "<g q:kind=\"group\" q:tags=\"Code=JAN Number=49" + n + "\"><path class=\"s0\" d=\"M" +
            n + " 0H" + n + ".5V70H" + n + "Z\"/><!-- " + std::string(i % 300, '-' + 1) +
            " --></g>";
  }
  std::string bytes = nativeWith(kStyle + body + "</g>", kVersion2);
  ASSERT_GT(bytes.size(), size_t{2} << 20);
  auto file = std::filesystem::temp_directory_path() / "quennet-large-document.svg";
  {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
  }
  auto fromFile = readDocumentFile(file);
  std::filesystem::remove(file);
  auto fromMemory = readDocument(bytes);
  EXPECT_EQ(fromFile->artCount(), size_t{18001});  // and the layer's root
  EXPECT_EQ(differences(*fromFile, *fromMemory), "");
  EXPECT_EQ(writeNative(*fromFile), writeNative(*fromMemory));
}

// Whatever the reader takes, the writer writes so that it reads back: inputs
// at the edges of what a document may hold.
// One object may carry any number of tags: a group of 160,000 reads every
// one, in order (in a time that grows with their number: the benchmark
// ReadManyTags measures it), and one name given twice is still refused.
TEST(NativeFormat, AGroupOfManyTagsReadsEveryTagInOrder) {
  constexpr int kTags = 160000;
  std::string tags;
  for (int i = 0; i < kTags; ++i)
    tags += (i ? " T" : "T") + std::to_string(i) + "=v" + std::to_string(i * 7);
  auto doc = readDocument(
      nativeWith(kLayer + "<g q:kind=\"group\" q:tags=\"" + tags + "\"/></g>", kVersion2));
  const Art* group = nullptr;
  doc->forEachArt([&](Art& a) {
    if (a.kind == ArtKind::Group) group = &a;
  });
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->tags.size(), size_t{kTags});
  int wrong = 0;
  for (int i = 0; i < kTags; ++i)
    wrong += *group->tags[i].name != "T" + std::to_string(i) ||
             group->tags[i].value.view() != "v" + std::to_string(i * 7);
  EXPECT_EQ(wrong, 0);
  try {
    readDocument(nativeWith(
        kLayer + "<g q:kind=\"group\" q:tags=\"" + tags + " T81234=again\"/></g>", kVersion2));
    ADD_FAILURE() << "read";
  } catch (const HostError& e) {
    EXPECT_NE(std::string(e.what()).find("tag set twice"), std::string::npos) << e.what();
  }
}

TEST(NativeFormat, DocumentsAtTheLimitsReadBackIdentically) {
  std::string deep = kLayer;
  for (int i = 0; i < 199; ++i) deep += "<g q:kind=\"group\">";
  deep += "<path q:kind=\"path\" q:segments=\"1 2 1 2 1 2 0\" " + kPathAttrs + "/>";
  for (int i = 0; i < 199; ++i) deep += "</g>";
  const char* plainSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"groups nested as deep as allowed", nativeWith(deep + "</g>")},
      {"text at the coordinate limit",
       std::string(plainSvg) + "<text x=\"10000000\" y=\"-9999000\">1</text></svg>"},
      {"widest tracking a font size allows",
       std::string(plainSvg) + "<text font-size=\"10\" letter-spacing=\"1000\">12</text></svg>"},
      {"largest font size", std::string(plainSvg) + "<text font-size=\"10000\">1</text></svg>"},
      {"segments and stroke at their limits",
       nativeWith(kLayer + "<path q:kind=\"path\" q:closed=\"1\" q:segments=\"1e7 -1e7 -1e7 1e7 0 "
                           "1e-45 1;-0 0 0 0 0 0 0\" q:fill=\"1 cmyk:1,0,0.5,1e-7 1\" "
                           "q:stroke=\"1 gray:-3 0 100000\"/></g>")},
      {"controls and entities in plain text",
       std::string(plainSvg) + "<text>&#x7f;&#x85;&amp;&lt;\t&#xFFFD;</text></svg>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = readDocument(c.bytes);
    std::string written = writeNative(*doc);
    auto back = readDocument(written);
    EXPECT_EQ(differences(*doc, *back), "");
    EXPECT_EQ(writeNative(*back), written);
  }
}

TEST(NativeFormat, DeepNestingIsRefusedNotOverflowed) {
  std::string body = kLayer;
  for (int i = 0; i < 100000; ++i) body += "<g q:kind=\"group\">";
  for (int i = 0; i < 100000; ++i) body += "</g>";
  body += "</g>";
  EXPECT_THROW(readDocument(nativeWith(body)), HostError);
  std::string plain = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
  for (int i = 0; i < 100000; ++i) plain += "<g>";
  for (int i = 0; i < 100000; ++i) plain += "</g>";
  EXPECT_THROW(readDocument(plain + "</svg>"), HostError);
  // Another editor's layers inside layers, each a layer of its own.
  std::string layers =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\">";
  for (int i = 0; i < 5000; ++i) layers += "<g inkscape:groupmode=\"layer\">";
  for (int i = 0; i < 5000; ++i) layers += "</g>";
  EXPECT_THROW(readDocument(layers + "</svg>"), HostError);
}

TEST(NativeFormat, OversizedFilesAreRefusedBeforeReading) {
  auto file = std::filesystem::temp_directory_path() / "quennet-oversized.svg";
  { std::ofstream out(file); }
  std::filesystem::resize_file(file, kMaxDocumentBytes + 1);  // sparse: costs no disk
  try {
    readDocumentFile(file);
    ADD_FAILURE() << "accepted";
  } catch (const HostError& e) {
    EXPECT_EQ(e.code, kHostIOErr);
    EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos);
  }
  std::filesystem::remove(file);
}

TEST(NativeFormat, MissingFileNamesTheFile) {
  try {
    readDocumentFile("/nonexistent/dir/doc.svg");
    ADD_FAILURE();
  } catch (const HostError& e) {
    EXPECT_EQ(e.code, kHostIOErr);
    EXPECT_NE(std::string(e.what()).find("/nonexistent/dir/doc.svg"), std::string::npos);
  }
}

// --- SVG as SVG defines it -------------------------------------------------------

// A native document as another editor leaves it: page 100 x 200 pt, one
// style (black fill, no stroke) with the writer's class rule, and one layer
// of ours whose attributes and content the case gives.
std::string editedNative(const std::string& layerAttrs, const std::string& body,
                         const std::string& more = "") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:q=\"urn:quennet:document:1\" "
         "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
         "xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\" "
         "width=\"100pt\" height=\"200pt\" viewBox=\"0 0 100 200\" q:version=\"2\" "
         "q:page=\"100 200\" q:origin=\"0 0\">\n<style>.s0{fill:#000000;stroke:none}</style>\n" +
         kStyle +
         "\n<g q:kind=\"layer\" q:title=\"L\" q:visible=\"1\" q:locked=\"0\" q:current=\"1\" " +
         layerAttrs + ">\n" + body + "\n</g>\n" + more + "</svg>\n";
}
const std::string kTurned = "transform=\"matrix(1 0 0 -1 0 200)\"";
const std::string kBar = "<path class=\"s0\" d=\"M10 20H30V40H10Z\"/>";

std::vector<Art*> artOf(const Document& doc) {
  std::vector<Art*> out;
  doc.forEachArt([&](Art& a) { out.push_back(&a); });
  return out;
}

std::vector<AIRealPoint> anchorsOf(const Art& path) {
  std::vector<AIRealPoint> out;
  for (const AIPathSegment& s : path.segments) out.push_back(s.p);
  return out;
}

std::string pointsText(const std::vector<AIRealPoint>& ps) {
  std::string out;
  for (const auto& p : ps) out += "(" + std::to_string(p.h) + "," + std::to_string(p.v) + ")";
  return out;
}

// Where the first path of a document stands after what another editor did
// to it, or to what holds it.
TEST(NativeFormat, AnotherEditorsTransformsAndPathDataMoveWhatTheyHold) {
  struct Case {
    const char* name;
    std::string svg;
    std::vector<AIRealPoint> anchors;
  } cases[] = {
      {"untouched", editedNative(kTurned, kBar), {{10, 20}, {30, 20}, {30, 40}, {10, 40}}},
      {"relative path data",
       editedNative(kTurned, "<path class=\"s0\" d=\"m 10,20 h 20 v 20 H 10 z\"/>"),
       {{10, 20}, {30, 20}, {30, 40}, {10, 40}}},
      // Moved 60 right and 40 up on the page: SVG's y goes down.
      {"translated layer",
       editedNative("transform=\"matrix(1,0,0,-1,60,160)\"", kBar),
       {{70, 60}, {90, 60}, {90, 80}, {70, 80}}},
      {"rotated barcode group",
       editedNative(kTurned, "<g q:kind=\"group\" transform=\"rotate(90)\">" + kBar + "</g>"),
       {{-20, 10}, {-20, 30}, {-40, 30}, {-40, 10}}},
      {"scaled bar",
       editedNative(kTurned,
                    "<path class=\"s0\" transform=\"scale(1.5)\" "
                    "d=\"M10 20H30V40H10Z\"/>"),
       {{15, 30}, {45, 30}, {45, 60}, {15, 60}}},
      {"plain group around a bar",
       editedNative(kTurned, "<g transform=\"translate(5 -5)\">" + kBar + "</g>"),
       {{15, 15}, {35, 15}, {35, 35}, {15, 35}}},
      {"segments listed in full",
       editedNative("transform=\"matrix(1,0,0,-1,0,190)\"",
                    "<path class=\"s0\" q:segments=\"1 2 1 2 1 2 0;3 4 3 4 3 4 1\" d=\"M1 2L3 "
                    "4\"/>"),
       {{1, 12}, {3, 14}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = readDocument(c.svg);
    const Art* path = nullptr;
    for (Art* a : artOf(*doc))
      if (a->kind == ArtKind::Path && !path) path = a;
    ASSERT_NE(path, nullptr);
    auto got = anchorsOf(*path);
    ASSERT_EQ(got.size(), c.anchors.size()) << pointsText(got);
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].h, c.anchors[i].h, 1e-3) << pointsText(got);
      EXPECT_NEAR(got[i].v, c.anchors[i].v, 1e-3) << pointsText(got);
    }
  }
}

// A text of ours another editor turned: its anchor moves with it, and the
// turn (in the model's y-up coordinates) is its matrix. Left alone, it
// reads as it was written.
TEST(NativeFormat, ATextAnotherEditorTurnedKeepsTheTurnInItsMatrix) {
  const std::string story =
      "<q:story text=\"0041\"><q:run length=\"1\" font=\"Osaka\" size=\"12\" tracking=\"0\" "
      "align=\"0\"/><q:pending font=\"Osaka\" size=\"12\" tracking=\"0\" align=\"0\"/><q:para "
      "just=\"0\"/></q:story>";
  auto text = [&](const std::string& transform) {
    return "<text q:kind=\"text\" q:type=\"point\" q:orientation=\"horizontal\" q:anchor=\"10 "
           "20\" " +
           transform + ">" + story + "</text>";
  };
  struct Case {
    const char* name;
    std::string body;
    AIRealPoint anchor;
    TextMatrix m;
  } cases[] = {
      {"untouched", text("transform=\"scale(1 -1)\""), {10, 20}, {1, 0, 0, 1}},
      {"in a group turned a quarter",
       "<g q:kind=\"group\" transform=\"rotate(90)\">" + text("transform=\"scale(1 -1)\"") + "</g>",
       {-20, 10},
       {0, 1, -1, 0}},
      {"moved by its own transform",
       text("transform=\"matrix(1,0,0,-1,5,-7)\""),
       {15, 13},
       {1, 0, 0, 1}},
      {"scaled", text("transform=\"scale(2 -2)\""), {20, 40}, {2, 0, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = readDocument(editedNative(kTurned, c.body));
    const Art* frame = nullptr;
    for (Art* a : artOf(*doc))
      if (a->kind == ArtKind::TextFrame) frame = a;
    ASSERT_NE(frame, nullptr);
    EXPECT_NEAR(frame->text->anchor.h, c.anchor.h, 1e-3);
    EXPECT_NEAR(frame->text->anchor.v, c.anchor.v, 1e-3);
    const TextMatrix& m = frame->text->matrix;
    EXPECT_NEAR(m.a, c.m.a, 1e-9);
    EXPECT_NEAR(m.b, c.m.b, 1e-9);
    EXPECT_NEAR(m.c, c.m.c, 1e-9);
    EXPECT_NEAR(m.d, c.m.d, 1e-9);
    EXPECT_EQ(frame->text->story->featuresAt(0).size, 12);  // the size stays the story's
  }
}

// A JAN document as Inkscape 1.2 saved it after select-all and a move of
// 60 px right and 40 px up (its layer's transform changed, every path's d
// rewritten in relative form), and after a quarter turn: every bar and
// text stands where Inkscape draws it.
TEST(NativeFormat, ADocumentInkscapeMovedOrTurnedReadsWhereInkscapeDrawsIt) {
  const std::filesystem::path data(QUENNET_TEST_DATA);
  auto before = readDocumentFile(data / "inkscape-jan.svg");
  auto moved = readDocumentFile(data / "inkscape-jan-moved.svg");
  auto turned = readDocumentFile(data / "inkscape-jan-turned.svg");
  std::vector<Art*> a = artOf(*before), b = artOf(*moved), c = artOf(*turned);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_EQ(a.size(), c.size());
  size_t paths = 0, texts = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(a[i]->kind, b[i]->kind);
    ASSERT_EQ(a[i]->kind, c[i]->kind);
    if (a[i]->kind == ArtKind::Path) {
      ++paths;
      ASSERT_EQ(a[i]->segments.size(), b[i]->segments.size());
      ASSERT_EQ(a[i]->segments.size(), c[i]->segments.size());
      for (size_t k = 0; k < a[i]->segments.size(); ++k) {
        // 60 px are 45 pt; SVG's 40 up are the model's 30.
        EXPECT_NEAR(b[i]->segments[k].p.h, a[i]->segments[k].p.h + 45, 1e-3);
        EXPECT_NEAR(b[i]->segments[k].p.v, a[i]->segments[k].p.v + 30, 1e-3);
      }
      EXPECT_TRUE(sameStyle(a[i]->style, b[i]->style));
    } else if (a[i]->kind == ArtKind::TextFrame) {
      ++texts;
      EXPECT_NEAR(b[i]->text->anchor.h, a[i]->text->anchor.h + 45, 1e-3);
      EXPECT_NEAR(b[i]->text->anchor.v, a[i]->text->anchor.v + 30, 1e-3);
      EXPECT_TRUE(b[i]->text->matrix.identity());
      const TextMatrix& m = c[i]->text->matrix;
      EXPECT_NEAR(std::fabs(m.b), 1, 1e-9);
      EXPECT_NEAR(m.b, -m.c, 1e-9);
      EXPECT_NEAR(m.a, 0, 1e-9);
      EXPECT_NEAR(m.d, 0, 1e-9);
    }
  }
  EXPECT_GT(paths, 50u);
  EXPECT_GE(texts, 4u);
  // Turned, each bar keeps its size: a width becomes a height.
  auto extent = [](const Art& p, bool across) {
    float lo = 1e9f, hi = -1e9f;
    for (const auto& s : p.segments) {
      float v = across ? s.p.h : s.p.v;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return hi - lo;
  };
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i]->kind == ArtKind::Path) {
      EXPECT_NEAR(extent(*c[i], true), extent(*a[i], false), 1e-3);
      EXPECT_NEAR(extent(*c[i], false), extent(*a[i], true), 1e-3);
    }
}

// Paint by SVG's cascade over a path's q:style; hidden and locked as SVG and
// an editor say them; layers another editor made.
TEST(NativeFormat, AnotherEditorsPaintVisibilityLocksAndLayersReadIntoTheModel) {
  auto doc = readDocument(editedNative(
      kTurned + " display=\"none\"",
      "<path class=\"s0\" style=\"fill:#ff0000;stroke:#0000ff;stroke-width:2\" d=\"M0 0H1V1Z\"/>"
      "<path class=\"s0\" d=\"M0 0H1V1Z\" sodipodi:insensitive=\"true\"/>"
      "<path class=\"s0\" fill=\"#ff0000\" d=\"M0 0H1V1Z\"/>"
      "<g q:kind=\"group\" style=\"display:none\"><path class=\"s0\" d=\"M0 0H1V1Z\"/></g>",
      "<g inkscape:groupmode=\"layer\" inkscape:label=\"Drawn\" sodipodi:insensitive=\"true\">"
      "<rect x=\"0\" y=\"0\" width=\"10\" height=\"20\" style=\"fill:#00ff00\"/></g>\n"));
  ASSERT_EQ(doc->layers().size(), 2u);
  const Layer& ours = *doc->layers()[0];
  EXPECT_FALSE(ours.visible);
  EXPECT_FALSE(ours.locked);
  const Layer& drawn = *doc->layers()[1];
  EXPECT_EQ(drawn.title, "Drawn");
  EXPECT_TRUE(drawn.visible);
  EXPECT_TRUE(drawn.locked);
  EXPECT_EQ(doc->currentLayer(), &ours);

  std::vector<Art*> art = artOf(*doc);
  ASSERT_EQ(art.size(), 6u);
  AIPathStyle red = art[0]->style;
  EXPECT_EQ(native::colorDisplay(red.fill.color), "#ff0000");
  EXPECT_TRUE(red.strokePaint);
  EXPECT_EQ(native::colorDisplay(red.stroke.color), "#0000ff");
  EXPECT_EQ(red.stroke.width, 2);
  EXPECT_EQ(art[1]->attributes & kArtLocked, kArtLocked);
  // A presentation attribute loses to the class rule, as in every viewer.
  AIPathStyle black = art[2]->style;
  EXPECT_EQ(black.fill.color.kind, kGrayColor);
  EXPECT_EQ(black.fill.color.c.g.gray, 1.0f);
  EXPECT_EQ(art[3]->kind, ArtKind::Group);
  EXPECT_EQ(art[3]->attributes & kArtHidden, kArtHidden);
  EXPECT_EQ(art[4]->attributes & kArtHidden, 0);
  // The rect of the other layer, in the model's y-up numbers.
  ASSERT_EQ(art[5]->kind, ArtKind::Path);
  EXPECT_EQ(art[5]->layer(), &drawn);
  auto rect = anchorsOf(*art[5]);
  ASSERT_EQ(rect.size(), 4u) << pointsText(rect);
  EXPECT_NEAR(rect[0].h, 0, 1e-3);
  EXPECT_NEAR(rect[0].v, 200, 1e-3);
  EXPECT_NEAR(rect[2].h, 10, 1e-3);
  EXPECT_NEAR(rect[2].v, 180, 1e-3);
  EXPECT_TRUE(art[5]->closed);
  EXPECT_EQ(native::colorDisplay(AIPathStyle(art[5]->style).fill.color), "#00ff00");
}

// The writer marks each layer as one other editors know, under its title,
// and the reader takes a title renamed there.
TEST(NativeFormat, LayersAreWrittenAsOtherEditorsKnowThem) {
  Document doc;
  doc.layers()[0]->title = "Front";
  std::string svg = writeNative(doc);
  EXPECT_NE(svg.find("xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\""),
            std::string::npos);
  EXPECT_NE(svg.find("inkscape:groupmode=\"layer\" inkscape:label=\"Front\""), std::string::npos)
      << svg;
  size_t at = svg.find("inkscape:label=\"Front\"");
  svg.replace(at, 22, "inkscape:label=\"Back\"");
  EXPECT_EQ(readDocument(svg)->layers()[0]->title, "Back");
}

// A plain drawing keeps its artwork: shapes and paths with their paint, its
// layers, and its texts; what the model has no place for is named by kind.
TEST(NativeFormat, APlainDrawingKeepsItsArtwork) {
  const char* svg =
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" width="100pt" height="50pt" viewBox="0 0 100 50">
<defs><linearGradient id="unused"><stop offset="0"/></linearGradient></defs>
<g inkscape:groupmode="layer" inkscape:label="Label">
<rect x="1" y="2" width="10" height="5" rx="1" fill="#ff0000"/>
<circle cx="50" cy="25" r="5" stroke="#0000ff" stroke-width="2" fill="none"/>
<g transform="translate(10 0)"><path d="M0 0L10 10M20 20L30 30" stroke="#000" fill="none"/></g>
<image href="x.png" width="5" height="5"/>
<image href="y.png" width="5" height="5"/>
<text x="10" y="40" font-size="12">AB</text>
</g>
</svg>)svg";
  std::vector<std::string> notes;
  ReadReport report;
  auto doc = readDocument(svg, &notes, &report);
  EXPECT_FALSE(report.native);
  EXPECT_TRUE(report.drewLeftOut);
  ASSERT_EQ(doc->layers().size(), 1u);
  EXPECT_EQ(doc->layers()[0]->title, "Label");
  std::vector<Art*> art = artOf(*doc);
  ASSERT_EQ(art.size(), 7u);
  EXPECT_EQ(art[0]->kind, ArtKind::Path);  // the rect, its corners rounded
  EXPECT_TRUE(art[0]->closed);
  EXPECT_GT(art[0]->segments.size(), 4u);
  EXPECT_EQ(native::colorDisplay(AIPathStyle(art[0]->style).fill.color), "#ff0000");
  AIPathStyle circle = art[1]->style;
  EXPECT_FALSE(circle.fillPaint);
  EXPECT_TRUE(circle.strokePaint);
  EXPECT_EQ(circle.stroke.width, 2);
  EXPECT_EQ(art[2]->kind, ArtKind::Group);
  ASSERT_EQ(art[3]->kind, ArtKind::CompoundPath);
  EXPECT_EQ(art[4]->kind, ArtKind::Path);
  auto second = anchorsOf(*art[5]);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_NEAR(second[0].h, 30, 1e-3);
  EXPECT_NEAR(second[0].v, 30, 1e-3);
  ASSERT_EQ(art[6]->kind, ArtKind::TextFrame);
  EXPECT_NEAR(art[6]->text->anchor.v, 10, 1e-3);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("2 <image> (the first at line 7, column 1)"), std::string::npos)
      << notes[0];
  EXPECT_NE(notes[0].find("1 <defs> (at line 2, column 1)"), std::string::npos) << notes[0];
}

// What the model has no place for on what draws is refused, naming the
// property, the element and where it is.
TEST(NativeFormat, WhatTheModelCannotDrawIsRefusedByName) {
  const std::string story =
      "<q:story text=\"\"><q:pending font=\"Osaka\" size=\"12\" tracking=\"0\" "
      "align=\"0\"/><q:para just=\"0\"/></q:story>";
  struct Case {
    const char* name;
    std::string svg;
    std::string said;
  } cases[] = {
      {"opacity on a bar",
       editedNative(kTurned, "<path class=\"s0\" style=\"opacity:0.5\" d=\"M0 0H1V1Z\"/>"),
       "opacity 0.5 (element <path> at line 5, column 1)"},
      {"a gradient fill",
       editedNative(kTurned, "<path class=\"s0\" style=\"fill:url(#g)\" d=\"M0 0H1V1Z\"/>"),
       "fill url(#g) (element <path> at line 5"},
      {"a filter on a group", editedNative(kTurned, "<g filter=\"url(#f)\">" + kBar + "</g>"),
       "filter url(#f) (element <g> at line 5"},
      {"a mask on a barcode group",
       editedNative(kTurned, "<g q:kind=\"group\" mask=\"url(#m)\">" + kBar + "</g>"),
       "mask url(#m) (element <g> at line 5"},
      {"a clip path on a layer", editedNative(kTurned + " clip-path=\"url(#c)\"", kBar),
       "clip-path url(#c) (element <g> at line 4"},
      {"malformed path data", editedNative(kTurned, "<path class=\"s0\" d=\"M10 20H30V?Z\"/>"),
       "at byte 10 of d (element <path> at line 5, column 1)"},
      {"a turned area text",
       editedNative(kTurned,
                    "<text q:kind=\"text\" q:type=\"area\" q:orientation=\"horizontal\" "
                    "transform=\"rotate(30) scale(1 -1)\">" +
                        story + "<q:path class=\"s0\" d=\"M0 0H10V10H0Z\"/></text>"),
       "area or path text under a transform"},
      {"a red text",
       editedNative(kTurned,
                    "<text q:kind=\"text\" q:type=\"point\" q:orientation=\"horizontal\" "
                    "q:anchor=\"0 0\" transform=\"scale(1 -1)\" style=\"fill:#ff0000\">" +
                        story + "</text>"),
       "draws every text so"},
      {"several subpaths in a text's path",
       editedNative(kTurned,
                    "<text q:kind=\"text\" q:type=\"area\" q:orientation=\"horizontal\" "
                    "transform=\"scale(1 -1)\">" +
                        story + "<q:path class=\"s0\" d=\"M0 0H10V10Z M20 20H30V30Z\"/></text>"),
       "a path of 2 subpaths"},
      {"a plain shape half transparent",
       "<svg xmlns=\"http://www.w3.org/2000/svg\">\n<rect width=\"5\" height=\"5\" "
       "fill-opacity=\"0.5\"/></svg>",
       "(element <rect> at line 2, column 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      readDocument(c.svg);
      ADD_FAILURE() << "accepted";
    } catch (const HostError& e) {
      EXPECT_EQ(e.code, kHostIOErr);
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
    }
  }
}

// A prefix q: of another namespace, ours declared under a prefix the root
// does not use: the message says where q: points.
TEST(NativeFormat, ARootWithoutOurAttributesSaysWhereItsPrefixPoints) {
  try {
    readDocument(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:k=\"urn:quennet:document:1\" "
        "xmlns:q=\"urn:other\" q:version=\"2\" q:page=\"100 100\" q:origin=\"0 0\"/>");
    ADD_FAILURE() << "accepted";
  } catch (const HostError& e) {
    EXPECT_NE(std::string(e.what()).find("the root has no attribute of our namespace "
                                         "(urn:quennet:document:1)"),
              std::string::npos)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("urn:other, which the prefix q: is bound to"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace host::doc
