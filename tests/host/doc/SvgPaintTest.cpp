// SVG's paint as the reader takes it from another editor's file: declarations,
// the document's own sheets, the cascade and inheritance, what the model
// cannot hold, and the model's colours, which the native writer must show as
// the very colours that were read.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <ostream>
#include <string>
#include <vector>

#include "ModelTools.h"
#include "NativeFormat.h"
#include "NativeInternal.h"
#include "svg/Paint.h"

namespace {

using host::svg::computeStyle;
using host::svg::Declaration;
using host::svg::modelColor;
using host::svg::modelStyle;
using host::svg::Paint;
using host::svg::parseDeclarations;
using host::svg::Style;
using host::svg::StyleSheet;
using host::svg::SvgError;
using host::svg::unheld;

// Declarations as "name=value" with a "!" for an important one.
std::string listed(const std::vector<Declaration>& ds) {
  // Joins with " | " and marks important ones with a trailing "!", so an empty list gives an empty
  // string, which the "empty" and "only separators" cases compare against.
  std::string out;
  for (const auto& d : ds) {
    if (!out.empty()) out += " | ";
    out += d.name + "=" + d.value + (d.important ? "!" : "");
  }
  return out;
}

// parseDeclarations appends to the vector it is given, and a malformed list reaches the caller as
// an SvgError, which BadDeclarations catches.
std::string declarations(std::string_view css) {
  std::vector<Declaration> out;
  parseDeclarations(css, out);
  return listed(out);
}

// Parses, then computes against the parent. The default parent Style{} holds SVG's initial values,
// so a style read alone starts from a black fill and no stroke.
Style styleOf(std::string_view css, const Style& parent = Style{}) {
  std::vector<Declaration> ds;
  parseDeclarations(css, ds);
  return computeStyle(parent, ds);
}

// Lower-case, zero-padded to six digits: 0xff becomes "#0000ff". The buffer holds '#', six digits
// and the terminator.
std::string hex(uint32_t rgb) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06x", rgb);
  return buf;
}

// The native writer's own text for a model colour, so a comparison with hex() checks the colour
// that a reader of the written file would see.
std::string shown(const AIColor& c) { return host::doc::native::colorDisplay(c); }

// The paint as one word: none, #rrggbb (with /alpha below 1), currentColor
// or url(...).
std::string paintText(const Paint& p) {
  // A colour's alpha is shown as a rounded percentage and only when below 1. For example, alpha
  // 0x88/255 ≈ 0.533 shows as "/53", and an opaque colour shows bare.
  switch (p.kind) {
    case Paint::None:
      return "none";
    case Paint::Color: {
      std::string s = hex(p.rgb);
      if (p.alpha < 1) s += "/" + std::to_string(std::lround(p.alpha * 100));
      return s;
    }
    case Paint::CurrentColor:
      return "currentColor";
    case Paint::Url:
      return "url(" + p.url + ")";
  }
  // Reached only for a kind outside the four handled above.
  return "?";
}

// Every case table's row shows by its name, in a failure as in the test's.
template <class T>
requires requires(const T& t) { t.name; }
// Found by argument-dependent lookup, because the case structs share this anonymous namespace. The
// constraint keeps it off any type without a name member.
void PrintTo(const T& c, std::ostream* os) { *os << c.name; }

template <class T>
std::string nameOf(const ::testing::TestParamInfo<T>& info) {
  std::string out;
  for (char c : std::string(info.param.name))
    out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

// ---------------------------------------------------------------- declarations

struct DeclarationsCase {
  const char* name;
  const char* css;
  // In listed's form: "name=value", a "!" for important, and " | " between declarations.
  const char* expected;
};

class Declarations : public ::testing::TestWithParam<DeclarationsCase> {};

TEST_P(Declarations, AreReadAsCssReadsThem) {
  EXPECT_EQ(declarations(GetParam().css), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paint, Declarations,
    ::testing::Values(
        DeclarationsCase{"spaced", "fill:#000; stroke : none", "fill=#000 | stroke=none"},
        DeclarationsCase{"empty", "", ""}, DeclarationsCase{"only separators", " ; ;; ", ""},
        DeclarationsCase{"trailing separators", "  fill : red ;;; ", "fill=red"},
        DeclarationsCase{"comments", "/*a*/fill:/* b */red/**/;/*;*/stroke:blue",
                         "fill=red | stroke=blue"},
        DeclarationsCase{"missing values", "fill:;stroke: ;opacity:1", "opacity=1"},
        DeclarationsCase{"important", "fill:red !important;stroke:blue! IMPORTANT",
                         "fill=red! | stroke=blue!"},
        DeclarationsCase{"important alone", "fill:!important", ""},
        DeclarationsCase{"strings hold separators", "font-family:'a;b', \"c/*d*/\";fill:red",
                         "font-family='a;b', \"c/*d*/\" | fill=red"},
        DeclarationsCase{"url holds separators", "fill:url(data:x;y/*z);stroke:red",
                         "fill=url(data:x;y/*z) | stroke=red"},
        DeclarationsCase{"name as written", "FILL:Red", "FILL=Red"},
        DeclarationsCase{"custom property", "--x:{a;b};fill:red", "--x={a;b} | fill=red"},
        DeclarationsCase{"newlines", "fill:red;\n\tstroke:\n blue\n", "fill=red | stroke=blue"}),
    nameOf<DeclarationsCase>);

struct BadDeclarationsCase {
  const char* name;
  const char* css;
  // The byte in the css where the error is reported. In "fill:red;  bogus ;" this is 11: nine
  // bytes of the good declaration, two spaces, then the 'b'.
  size_t offset;
};

class BadDeclarations : public ::testing::TestWithParam<BadDeclarationsCase> {};

TEST_P(BadDeclarations, AreRefusedAtTheirByte) {
  try {
    declarations(GetParam().css);
    // Reached only when nothing was thrown. FAIL() returns from the test here.
    FAIL() << "no error";
  } catch (const SvgError& e) {
    EXPECT_EQ(e.offset, GetParam().offset) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paint, BadDeclarations,
    ::testing::Values(BadDeclarationsCase{"word alone", "garbage", 0},
                      BadDeclarationsCase{"after a good one", "fill:red;  bogus ;", 11},
                      BadDeclarationsCase{"no colon", "fill red", 0},
                      BadDeclarationsCase{"no name", ":red", 0},
                      BadDeclarationsCase{"space in the name", "fi ll:red", 0},
                      BadDeclarationsCase{"name of digits", "1a:red", 0},
                      BadDeclarationsCase{"unclosed comment", "fill:red;/* open", 9},
                      BadDeclarationsCase{"after a comment", "/*x*/ +:red", 6}),
    nameOf<BadDeclarationsCase>);

// The check is exact and case-sensitive. "Fill" and the prefix "fill-rul" are refused, and so are
// geometry, transform and markup attributes such as d, x, style, class and id.
TEST(Paint, PresentationAttributesAreSvgsStylingProperties) {
  for (const char* yes : {"fill", "stroke", "stroke-width", "clip-path", "display", "opacity",
                          "font-size", "marker-end", "visibility", "paint-order"})
    EXPECT_TRUE(host::svg::isPresentationAttribute(yes)) << yes;
  for (const char* no : {"transform", "d", "x", "style", "class", "id", "Fill", "fill-rul"})
    EXPECT_FALSE(host::svg::isPresentationAttribute(no)) << no;
}

// ---------------------------------------------------------------- sheets

std::string matched(const StyleSheet& sheet, std::string_view element, std::string_view id,
                    std::string_view classes) {
  // match appends the declarations of every matching rule in cascade order, lowest first. Classes
  // come as one whitespace-separated string, tabs included.
  std::vector<Declaration> out;
  sheet.match(element, id, classes, out);
  return listed(out);
}

// For path#i.a.b the order is traced from the rules' specificity. First come * (nothing counted)
// and path (one element). Then .b,.a and .a, both with one class and kept in source order. Then
// path.a (a class and an element), and last #i (an id). rect never matches.
TEST(Paint, SheetRulesComeBySpecificityThenOrder) {
  StyleSheet sheet;
  sheet.add(
      "#i{fill:green} path.a{fill:yellow} .b,.a{stroke:red} .a{fill:red} path{fill:blue} "
      "*{stroke:none} rect{fill:black}");
  EXPECT_EQ(matched(sheet, "path", "i", " a\tb "),
            "stroke=none | fill=blue | stroke=red | fill=red | fill=yellow | fill=green");
  // Names are whole and case-sensitive, as in any XML document.
  EXPECT_EQ(matched(sheet, "path", "I", "ab A"), "stroke=none | fill=blue");
  EXPECT_EQ(matched(sheet, "Path", "", ""), "stroke=none");
}

// A rule with a selector list takes the specificity of its most specific selector that matches.
// Without the id it is path's and falls before .a. With id i it is the id's, so it comes after .a.
TEST(Paint, ACommaListCountsItsMostSpecificMatchingSelector) {
  StyleSheet sheet;
  sheet.add("#i, path {fill:red} .a{fill:blue}");
  EXPECT_EQ(matched(sheet, "path", "", "a"), "fill=red | fill=blue");
  EXPECT_EQ(matched(sheet, "path", "i", "a"), "fill=blue | fill=red");
}

// Each add appends its rules after those already held, so equal specificity is settled across
// calls as within one.
TEST(Paint, LaterSheetsComeAfterEarlierOnes) {
  StyleSheet sheet;
  sheet.add(".a{fill:red}");
  sheet.add(".a{fill:blue} path#x.a{stroke:none}");
  EXPECT_EQ(matched(sheet, "path", "x", "a"), "fill=red | fill=blue | stroke=none");
}

// The "<!--" and "-->" markers are skipped. Descendant, child, attribute and pseudo-class
// selectors and any at-rule never match. Each is recorded once in unmatched: the second "g path"
// adds nothing. At-rules are recorded by their name alone. A list holding any such selector is set
// aside whole, so its ".a" does not apply. The rules inside @media are not applied either.
TEST(Paint, OtherSelectorsAndAtRulesAreKeptAside) {
  StyleSheet sheet;
  sheet.add(
      "<!-- g path{fill:red} .a > .b{fill:red} rect[x]{fill:red} a:hover{fill:red}\n"
      "@media print{.a{fill:red}} @import url(x.css); .a, g .a{fill:red} .a{fill:blue} "
      "g path{stroke:red} -->");
  EXPECT_EQ(matched(sheet, "rect", "", "a b"), "fill=blue");
  EXPECT_EQ(sheet.unmatched(), (std::vector<std::string>{"g path", ".a > .b", "rect[x]", "a:hover",
                                                         "@media", "@import", ".a, g .a"}));
  // The sheet still reports itself non-empty, since the plain .a rule was kept.
  EXPECT_FALSE(sheet.empty());
}

TEST(Paint, TheNativeWritersSheetsRead) {
  // The writer's classes, then the font it brought along in a sheet of its
  // own: a data: URL whose base64 holds "/" and whose type holds ";".
  StyleSheet sheet;
  // The writer's rules use only class selectors, so each path's style comes from a single class
  // here.
  sheet.add(
      ".s0{fill:#000000;stroke:none}.s1{fill:none;stroke:#1a2b3c;stroke-width:0.5}"
      ".s2{fill:#ff0000;fill-rule:evenodd;stroke:none}");
  sheet.add(
      "@font-face{font-family:\"OCRB\";src:url(data:font/ttf;base64,AAEAAAAL/+/*AgAD//8="
      ")}@font-face{font-family:\"X\";src:url(data:font/otf;base64,T1RUTwAJ}AIAAw==)}");
  EXPECT_EQ(sheet.unmatched(), std::vector<std::string>{"@font-face"});
  std::vector<Declaration> ds;
  sheet.match("path", "", "s1", ds);
  // Sheet declarations computed over SVG's initial style, then turned into the model's path style.
  AIPathStyle st = modelStyle(computeStyle(Style{}, ds));
  EXPECT_FALSE(st.fillPaint);
  ASSERT_TRUE(st.strokePaint);
  EXPECT_EQ(shown(st.stroke.color), "#1a2b3c");
  EXPECT_FLOAT_EQ(st.stroke.width, 0.5f);
  ds.clear();
  sheet.match("path", "", "s2", ds);
  st = modelStyle(computeStyle(Style{}, ds));
  EXPECT_TRUE(st.evenodd);
  EXPECT_EQ(shown(st.fill.color), "#ff0000");
}

// What the writer itself writes, fonts and all: every class reads back as
// the paint its rule shows, and nothing is set aside but the fonts.
TEST(Paint, TheNativeWritersOwnDocumentsRead) {
  size_t fonts = 0, rules = 0;
  // Fixed seeds keep each run's random documents the same.
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    std::string svg = host::doc::writeNative(*host::doc::testing::randomDocument(seed));
    StyleSheet sheet;
    // Walks each <style> element. The 7 is the length of "<style>", and `at = end` makes the next
    // search start after this element's text.
    for (size_t at = svg.find("<style>"); at != std::string::npos; at = svg.find("<style>", at)) {
      size_t end = svg.find("</style>", at);
      ASSERT_NE(end, std::string::npos);
      // Only the text between the tags is added. Every sheet the writer produces must parse.
      ASSERT_NO_THROW(sheet.add(std::string_view(svg).substr(at + 7, end - at - 7)));
      at = end;
    }
    // Anything set aside must be a font, and nothing else.
    for (const auto& aside : sheet.unmatched()) EXPECT_EQ(aside, "@font-face");
    fonts += sheet.unmatched().size();
    // Follows the writer's fixed order of declarations. Captures: 1 is the class, 2 the fill, 3
    // whether evenodd is present, 4 the stroke and 5 an optional width. It is static so that it is
    // compiled once.
    static const std::regex rule(
        R"(\.(s\d+)\{fill:([^;}]*)(;fill-rule:evenodd)?;stroke:([^;}]*)(?:;stroke-width:([^;}]*))?\})");
    for (std::sregex_iterator m(svg.begin(), svg.end(), rule), end; m != end; ++m, ++rules) {
      std::vector<Declaration> ds;
      sheet.match("path", "", (*m)[1].str(), ds);
      Style s = computeStyle(Style{}, ds);
      // An empty result means the model holds every property of this rule.
      EXPECT_EQ(unheld(s), "") << (*m)[0];
      AIPathStyle st = modelStyle(s);
      // The model's shown colour, or "none" when it does not paint, must equal the text the rule
      // was written with.
      EXPECT_EQ(st.fillPaint ? shown(st.fill.color) : "none", (*m)[2].str()) << (*m)[0];
      EXPECT_EQ(st.strokePaint ? shown(st.stroke.color) : "none", (*m)[4].str()) << (*m)[0];
      EXPECT_EQ(static_cast<bool>(st.evenodd), (*m)[3].matched) << (*m)[0];
      if ((*m)[5].matched) {
        EXPECT_FLOAT_EQ(st.stroke.width, std::stof((*m)[5].str())) << (*m)[0];
      }
    }
  }
  // Over twelve documents, more than twelve rules means the pattern really matched the writer's
  // output, so the loop above did not pass by matching nothing.
  EXPECT_GT(rules, 12u);
  // At least one of the documents carried a font sheet, so the font path was exercised.
  EXPECT_GT(fonts, 0u);
}

struct BadSheetCase {
  const char* name;
  const char* css;
  size_t offset;
};

class BadSheets : public ::testing::TestWithParam<BadSheetCase> {};

// A failed add must leave the sheet as it was. The earlier rule still matches, and nothing from
// the refused text, not even "@page", is set aside.
TEST_P(BadSheets, AreRefusedAtTheirByteAndLeaveTheSheetAsItWas) {
  StyleSheet sheet;
  sheet.add(".a{fill:red}");
  try {
    sheet.add(GetParam().css);
    FAIL() << "no error";
  } catch (const SvgError& e) {
    EXPECT_EQ(e.offset, GetParam().offset) << e.what();
  }
  EXPECT_EQ(matched(sheet, "path", "", "a b"), "fill=red");
  EXPECT_TRUE(sheet.unmatched().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Paint, BadSheets,
    ::testing::Values(BadSheetCase{"unclosed block", "@page{} .b{fill:red", 10},
                      BadSheetCase{"stray brace", ".b{fill:red}}", 12},
                      BadSheetCase{"unclosed comment", ".b{} /* x", 5},
                      BadSheetCase{"selector without block", "g b{} .b", 6},
                      BadSheetCase{"bad declaration", ".b{fill:red;oops}", 12},
                      BadSheetCase{"unclosed at-rule", "@font-face{src:url(data:x)", 10}),
    nameOf<BadSheetCase>);

// ---------------------------------------------------------------- the cascade

// What the reader does for one element: presentation attributes, then the
// sheet's rules, then the style attribute.
Style cascaded(const std::map<std::string, std::string>& attributes, const StyleSheet& sheet,
               std::string_view classes, std::string_view style, const Style& parent = Style{}) {
  // The presentation attributes go first and are never important, so the sheet and the style
  // attribute both override them. The map gives them in sorted name order, not as written.
  std::vector<Declaration> ds;
  for (const auto& [name, value] : attributes)
    if (host::svg::isPresentationAttribute(name)) ds.push_back({name, value, false});
  // Matches as a path element with id "p", which the cascade cases' "#p" rules rely on.
  sheet.match("path", "p", classes, ds);
  parseDeclarations(style, ds);
  // Important declarations are lifted over all others inside computeStyle, not by this order. The
  // "important sheet over style" case depends on that.
  return computeStyle(parent, ds);
}

struct CascadeCase {
  const char* name;
  std::map<std::string, std::string> attributes;
  const char* sheet;
  const char* style;
  // The resulting fill in paintText's form. Each case reads the element with class "a".
  const char* fill;
};

class Cascade : public ::testing::TestWithParam<CascadeCase> {};

TEST_P(Cascade, TakesSvgsPrecedence) {
  StyleSheet sheet;
  sheet.add(GetParam().sheet);
  EXPECT_EQ(paintText(cascaded(GetParam().attributes, sheet, "a", GetParam().style).fill),
            GetParam().fill);
}

INSTANTIATE_TEST_SUITE_P(
    Paint, Cascade,
    ::testing::Values(
        CascadeCase{"attribute alone", {{"fill", "red"}}, "", "", "#ff0000"},
        CascadeCase{"sheet over attribute", {{"fill", "red"}}, ".a{fill:blue}", "", "#0000ff"},
        CascadeCase{"style over sheet", {{"fill", "red"}}, ".a{fill:blue}", "fill:lime", "#00ff00"},
        CascadeCase{"id over class", {}, "#p{fill:red} .a{fill:blue}", "", "#ff0000"},
        CascadeCase{
            "important sheet over style", {}, ".a{fill:blue!important}", "fill:lime", "#0000ff"},
        CascadeCase{"important style over important sheet",
                    {},
                    ".a{fill:blue!important}",
                    "fill:lime!important",
                    "#00ff00"},
        CascadeCase{
            "important class over id", {}, "#p{fill:red} .a{fill:blue !important}", "", "#0000ff"},
        CascadeCase{
            "invalid style keeps the sheet's", {}, ".a{fill:blue}", "fill:bogus", "#0000ff"},
        CascadeCase{"invalid after valid", {}, "", "fill:red;fill:#12", "#ff0000"},
        CascadeCase{"invalid attribute keeps the initial", {{"fill", "#ff00f"}}, "", "", "#000000"},
        CascadeCase{"not a presentation attribute", {{"style", "fill:red"}}, "", "", "#000000"},
        CascadeCase{"later of two", {}, "", "fill:red;fill:blue", "#0000ff"},
        CascadeCase{"name in capitals", {}, "", "FILL:Blue", "#0000ff"}),
    nameOf<CascadeCase>);

TEST(Paint, InheritedPropertiesReachThroughGroupsAndTheOthersDoNot) {
  // Properties that inherit pass through the empty inner group: paint, stroke width, fill rule,
  // caps, visibility and font size. Opacity, filter, mask, clip-path and display do not inherit,
  // so they fall back to their initial values.
  Style g = styleOf(
      "fill:red;stroke:blue;stroke-width:3;fill-rule:evenodd;stroke-linecap:round;"
      "visibility:hidden;font-size:20px;opacity:0.5;filter:url(#f);mask:url(#m);"
      "clip-path:url(#c);display:none");
  Style inner = styleOf("", g);
  Style path = styleOf("stroke-linejoin:bevel", inner);
  EXPECT_EQ(paintText(path.fill), "#ff0000");
  EXPECT_EQ(paintText(path.stroke), "#0000ff");
  EXPECT_EQ(path.strokeWidth, 3);
  EXPECT_TRUE(path.evenOdd);
  EXPECT_EQ(path.lineCap, "round");
  EXPECT_EQ(path.lineJoin, "bevel");
  EXPECT_FALSE(path.visible);
  EXPECT_EQ(path.fontSize, 20);
  EXPECT_EQ(path.opacity, 1);
  EXPECT_EQ(path.filter, "none");
  EXPECT_EQ(path.mask, "none");
  EXPECT_EQ(path.clipPath, "none");
  EXPECT_FALSE(path.displayNone);
  // And `inherit` takes the parent's either way.
  Style taken = styleOf("opacity:inherit;filter:inherit;fill:blue;fill:inherit", g);
  EXPECT_EQ(taken.opacity, 0.5);
  EXPECT_EQ(taken.filter, "url(#f)");
  EXPECT_EQ(paintText(taken.fill), "#ff0000");
  // initial is SVG's, not the parent's; unset is either by the property.
  Style reset = styleOf("fill:initial;stroke:unset;stroke-width:initial;opacity:unset", g);
  EXPECT_EQ(paintText(reset.fill), "#000000");
  EXPECT_EQ(paintText(reset.stroke), "#0000ff");
  EXPECT_EQ(reset.strokeWidth, 1);
  EXPECT_EQ(reset.opacity, 1);
}

TEST(Paint, CurrentColorIsTheColorOfTheElementThatPaints) {
  // fill:currentColor is inherited as the keyword, not as red, and "currentcolor" is accepted in
  // lower case.
  Style g = styleOf("color:red;fill:currentColor;stroke:currentcolor");
  Style path = styleOf("color:blue;stroke:#00ff00", g);
  // modelStyle resolves currentColor with the path's own color, blue, while the stroke keeps its
  // own explicit green.
  AIPathStyle st = modelStyle(path);
  EXPECT_EQ(shown(st.fill.color), "#0000ff");
  EXPECT_EQ(shown(st.stroke.color), "#00ff00");
  // color: currentColor is the parent's colour.
  EXPECT_EQ(styleOf("color:currentColor", g).color, 0xff0000u);
}

// ---------------------------------------------------------------- values

struct PaintValueCase {
  const char* name;
  const char* value;
  const char* expected;  // as paintText
};

class PaintValues : public ::testing::TestWithParam<PaintValueCase> {};

TEST_P(PaintValues, AreReadAsCssColoursAndPaints) {
  // An invalid one leaves what the parent's fill was: olive.
  Style parent = styleOf("fill:olive");
  Style s = styleOf(std::string("fill:") + GetParam().value, parent);
  EXPECT_EQ(paintText(s.fill), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paint, PaintValues,
    ::testing::Values(PaintValueCase{"short hex", "#f0a", "#ff00aa"},
                      PaintValueCase{"hex in capitals", "#FF00AA", "#ff00aa"},
                      PaintValueCase{"hex with alpha", "#ff000080", "#ff0000/50"},
                      PaintValueCase{"short hex with alpha", "#f008", "#ff0000/53"},
                      PaintValueCase{"rgb", "rgb(255, 0, 10)", "#ff000a"},
                      PaintValueCase{"rgb percentages", "rgb(100%, 50%, 0%)", "#ff8000"},
                      PaintValueCase{"rgb clamped", "rgb(300,-5,12.4)", "#ff000c"},
                      PaintValueCase{"rgba", "RGBA(0,0,255,0.25)", "#0000ff/25"},
                      PaintValueCase{"rgb with slash", "rgb(0 0 255 / 50%)", "#0000ff/50"},
                      PaintValueCase{"hsl green", "hsl(120, 100%, 50%)", "#00ff00"},
                      PaintValueCase{"hsl dark red", "hsl(0,100%,25%)", "#800000"},
                      PaintValueCase{"hsla", "hsla(240,100%,50%,1)", "#0000ff"},
                      PaintValueCase{"hsl in turns", "hsl(0.5turn 100% 50%)", "#00ffff"},
                      PaintValueCase{"hsl negative hue", "hsl(-120deg, 100%, 50%)", "#0000ff"},
                      PaintValueCase{"hsl gray", "hsl(77, 0%, 50%)", "#808080"},
                      PaintValueCase{"named", "RebeccaPurple", "#663399"},
                      PaintValueCase{"named grey", "GREY", "#808080"},
                      PaintValueCase{"named first", "aliceblue", "#f0f8ff"},
                      PaintValueCase{"named last", "yellowgreen", "#9acd32"},
                      PaintValueCase{"named light goldenrod", "lightgoldenrodyellow", "#fafad2"},
                      PaintValueCase{"transparent", "transparent", "none"},
                      PaintValueCase{"alpha zero", "rgba(9,9,9,0)", "none"},
                      PaintValueCase{"none", "NONE", "none"},
                      PaintValueCase{"current colour", "currentColor", "currentColor"},
                      PaintValueCase{"url", "url(#g)", "url(#g)"},
                      PaintValueCase{"url quoted with fallback", "url('#g') red", "url(#g)"},
                      PaintValueCase{"icc colour", "#102030 icc-color(p, 0.1, 0.2)", "#102030"},
                      PaintValueCase{"five hex digits", "#ff000", "#808000"},
                      PaintValueCase{"not hex", "#ggg", "#808000"},
                      PaintValueCase{"two arguments", "rgb(1,2)", "#808000"},
                      PaintValueCase{"mixed separators", "rgb(1,2 3)", "#808000"},
                      PaintValueCase{"unclosed", "rgb(1,2,3", "#808000"},
                      PaintValueCase{"unknown name", "redd", "#808000"},
                      PaintValueCase{"url with bad fallback", "url(#g) bogus", "#808000"},
                      PaintValueCase{"inherit", "inherit", "#808000"}),
    nameOf<PaintValueCase>);

struct NumberCase {
  const char* name;
  const char* css;  // on a parent of font-size 10 and stroke-width 7
  // The two parent values are what an ignored declaration leaves: stroke-width stays 7 and
  // font-size 10.
  double strokeWidth, fontSize, fillOpacity;
};

class Numbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(Numbers, AreReadWithTheirUnits) {
  Style parent = styleOf("font-size:10;stroke-width:7");
  Style s = styleOf(GetParam().css, parent);
  EXPECT_NEAR(s.strokeWidth, GetParam().strokeWidth, 1e-9);
  EXPECT_NEAR(s.fontSize, GetParam().fontSize, 1e-9);
  EXPECT_NEAR(s.fillOpacity, GetParam().fillOpacity, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Paint, Numbers,
    ::testing::Values(
        NumberCase{"user units", "stroke-width:2", 2, 10, 1},
        NumberCase{"px and pt", "stroke-width:2px;font-size:3pt", 2, 4, 1},
        NumberCase{"mm", "stroke-width:25.4mm", 96, 10, 1},
        NumberCase{"cm and q", "stroke-width:2.54cm;font-size:101.6Q", 96, 96, 1},
        NumberCase{"in and pc", "stroke-width:1in;font-size:1PC", 96, 16, 1},
        NumberCase{"exponent", "stroke-width:1e1;font-size:.5E+2", 10, 50, 1},
        NumberCase{"em of the own font size", "font-size:20;stroke-width:0.5em", 10, 20, 1},
        NumberCase{"font size relative", "font-size:150%", 7, 15, 1},
        NumberCase{"font size em", "font-size:2em", 7, 20, 1},
        NumberCase{"font size keyword", "font-size:x-large", 7, 24, 1},
        NumberCase{"font size larger", "font-size:larger", 7, 12, 1},
        NumberCase{"negative ignored", "stroke-width:-1;font-size:-3", 7, 10, 1},
        NumberCase{"unknown unit ignored", "stroke-width:2furlong;font-size:1e", 7, 10, 1},
        NumberCase{"space before unit ignored", "stroke-width:2 px", 7, 10, 1},
        NumberCase{"dot without digits ignored", "stroke-width:2.", 7, 10, 1},
        NumberCase{"tiny is zero", "stroke-width:1e-400", 0, 10, 1},
        NumberCase{"opacity", "fill-opacity:0.25", 7, 10, 0.25},
        NumberCase{"opacity percentage", "fill-opacity:40%", 7, 10, 0.4},
        NumberCase{"opacity clamped up", "fill-opacity:2", 7, 10, 1},
        NumberCase{"opacity clamped down", "fill-opacity:-1", 7, 10, 0},
        NumberCase{"opacity not a number", "fill-opacity:half", 7, 10, 1}),
    nameOf<NumberCase>);

TEST(Paint, LengthsTheModelCannotHoldAreRefusedNamingTheProperty) {
  // Unlike an unknown unit, these lengths throw: a stroke-width percentage, viewport and
  // root-relative units, and a value that overflows once converted. 1e308in is multiplied by 96.
  // In the last case 1e308 is a valid font size, but 1e308em overflows the stroke width.
  const std::pair<const char*, const char*> cases[] = {
      {"stroke-width:50%", "stroke-width"},
      {"stroke-width:1e999", "stroke-width"},
      {"stroke-width:2vw", "stroke-width"},
      {"stroke-width:1rem", "stroke-width"},
      {"font-size:3vh", "font-size"},
      {"font-size:1e308in", "font-size"},
      {"stroke-width:1e308em;font-size:1e308", "stroke-width"},
  };
  for (const auto& [css, property] : cases) {
    try {
      styleOf(css);
      ADD_FAILURE() << css << ": no error";
    } catch (const SvgError& e) {
      // rfind from position 0 checks that the message starts with "property: ".
      EXPECT_EQ(std::string(e.what()).rfind(std::string(property) + ": ", 0), 0u) << e.what();
    }
  }
}

TEST(Paint, KeywordsAreReadWhateverTheirCase) {
  // Keywords are matched without regard to case, and collapse counts as not visible.
  // letter-spacing, font-family and stroke-dasharray are kept as the text written.
  Style s = styleOf(
      "fill-rule:EvenOdd;stroke-linecap:ROUND;stroke-linejoin:Bevel;visibility:collapse;"
      "display:inline;text-anchor:middle;stroke-miterlimit:10;letter-spacing:0.1em;"
      "font-family:'OCR B', monospace;stroke-dasharray:2, 1");
  EXPECT_TRUE(s.evenOdd);
  EXPECT_EQ(s.lineCap, "round");
  EXPECT_EQ(s.lineJoin, "bevel");
  EXPECT_FALSE(s.visible);
  EXPECT_FALSE(s.displayNone);
  EXPECT_EQ(s.textAnchor, "middle");
  EXPECT_EQ(s.miterLimit, 10);
  EXPECT_EQ(s.letterSpacing, "0.1em");
  EXPECT_EQ(s.fontFamily, "'OCR B', monospace");
  EXPECT_EQ(s.dashArray, "2, 1");
  EXPECT_TRUE(styleOf("display:NONE").displayNone);
  // A quoted 'block' is invalid, so the earlier display:none stands.
  EXPECT_TRUE(styleOf("display:none;display:'block'").displayNone);
  // Values these properties do not take change nothing.
  Style same = styleOf(
      "fill-rule:odd;stroke-linecap:pointy;stroke-linejoin:sharp;visibility:maybe;"
      "text-anchor:left;stroke-miterlimit:0.5;letter-spacing:wide;"
      "stroke-dasharray:2 -1;filter:blur;mask:m;clip-path:c");
  Style initial;
  EXPECT_EQ(same.evenOdd, initial.evenOdd);
  EXPECT_EQ(same.lineCap, initial.lineCap);
  EXPECT_EQ(same.lineJoin, initial.lineJoin);
  EXPECT_EQ(same.visible, initial.visible);
  EXPECT_EQ(same.textAnchor, initial.textAnchor);
  EXPECT_EQ(same.miterLimit, initial.miterLimit);
  EXPECT_EQ(same.letterSpacing, initial.letterSpacing);
  EXPECT_EQ(same.dashArray, initial.dashArray);
  EXPECT_EQ(same.filter, "none");
  EXPECT_EQ(same.mask, "none");
  EXPECT_EQ(same.clipPath, "none");
}

// ---------------------------------------------------------------- unheld

struct UnheldCase {
  const char* name;
  const char* css;
  const char* expected;
};

class Unheld : public ::testing::TestWithParam<UnheldCase> {};

TEST_P(Unheld, NamesWhatTheModelHasNoPlaceFor) {
  // unheld names each property the model has no place for, as "name value". It returns empty when
  // the model holds everything.
  EXPECT_EQ(unheld(styleOf(GetParam().css)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paint, Unheld,
    ::testing::Values(
        UnheldCase{"inkscape fill",
                   "fill:#ff0000;fill-opacity:1;stroke:none;stroke-width:0.264583;"
                   "stroke-linecap:butt;stroke-linejoin:miter;stroke-miterlimit:4;"
                   "stroke-dasharray:none;stroke-opacity:1",
                   ""},
        UnheldCase{"inkscape stroke",
                   "fill:none;fill-opacity:0.5;stroke:#000000;stroke-width:1px;"
                   "stroke-linecap:butt;stroke-linejoin:miter;stroke-miterlimit:4;"
                   "stroke-dasharray:none;stroke-opacity:1;paint-order:normal",
                   ""},
        UnheldCase{"svg initial", "", ""}, UnheldCase{"opacity", "opacity:0.5", "opacity 0.5"},
        UnheldCase{"opacity on nothing painted", "fill:none;opacity:50%", "opacity 0.5"},
        UnheldCase{"fill opacity", "fill-opacity:0.5", "fill-opacity 0.5"},
        UnheldCase{"fill opacity without fill", "fill:none;fill-opacity:0.5", ""},
        UnheldCase{"fill opacity zero paints nothing", "fill-opacity:0", ""},
        UnheldCase{"stroke opacity", "stroke:red;stroke-opacity:0.25", "stroke-opacity 0.25"},
        UnheldCase{"stroke opacity without stroke", "stroke-opacity:0.25", ""},
        UnheldCase{"fill gradient", "fill:url(#g)", "fill url(#g)"},
        UnheldCase{"fill gradient with fallback", "fill:url(#g) red", "fill url(#g)"},
        UnheldCase{"stroke pattern", "stroke:url(#p)", "stroke url(#p)"},
        UnheldCase{"fill alpha", "fill:rgba(255,0,0,0.5)", "fill rgba(255,0,0,0.5)"},
        UnheldCase{"current colour alpha", "fill:currentColor;color:#0000ff80",
                   "fill rgba(0,0,255,0.501961)"},
        UnheldCase{"transparent fill", "fill:transparent;stroke:red", ""},
        UnheldCase{"filter", "filter:url(#f)", "filter url(#f)"},
        UnheldCase{"marker at the end", "fill:none;stroke:red;marker-end:url(#arrow)",
                   "marker-end url(#arrow)"},
        UnheldCase{"marker on an unpainted path", "fill:none;marker-start:url(#dot)",
                   "marker-start url(#dot)"},
        UnheldCase{"markers none", "marker-start:none;marker-mid:none;marker-end:none", ""},
        UnheldCase{"filter function", "filter:blur(2px)", "filter blur(2px)"},
        UnheldCase{"mask", "mask:url(#m)", "mask url(#m)"},
        UnheldCase{"clip path", "clip-path:url(#c)", "clip-path url(#c)"},
        UnheldCase{"dashes", "stroke:red;stroke-dasharray:2 1", "stroke-dasharray 2 1"},
        UnheldCase{"zero dashes", "stroke:red;stroke-dasharray:0,0 0", ""},
        UnheldCase{"dashes without stroke", "stroke-dasharray:2 1", ""},
        UnheldCase{"round caps", "stroke:red;stroke-linecap:round", "stroke-linecap round"},
        UnheldCase{"square caps", "stroke:red;stroke-linecap:square", "stroke-linecap square"},
        UnheldCase{"round joins", "stroke:red;stroke-linejoin:round", "stroke-linejoin round"},
        UnheldCase{"miter-clip joins", "stroke:red;stroke-linejoin:miter-clip", ""},
        UnheldCase{"caps on a zero width", "stroke:red;stroke-width:0;stroke-linecap:round", ""},
        UnheldCase{"miter limit", "stroke:red;stroke-miterlimit:10", ""},
        UnheldCase{"hidden", "display:none;visibility:hidden", ""}),
    nameOf<UnheldCase>);

// ---------------------------------------------------------------- the model

TEST(Paint, TheModelStyleFollowsSvgNotTheModelsDefault) {
  // SVG paints a path black with no stroke where nothing says otherwise; a
  // new path of the model has it the other way round.
  AIPathStyle st = modelStyle(Style{});
  // The model's gray counts ink, so 1 here is black, as the colour test below also shows.
  ASSERT_TRUE(st.fillPaint);
  EXPECT_EQ(st.fill.color.kind, kGrayColor);
  EXPECT_EQ(st.fill.color.c.g.gray, 1);
  EXPECT_FALSE(st.strokePaint);
  EXPECT_FALSE(st.evenodd);
  EXPECT_FALSE(st.fill.overprint);
  EXPECT_FALSE(st.stroke.overprint);

  st = modelStyle(styleOf("fill:none;stroke:#00ff00;stroke-width:2mm;fill-rule:evenodd"));
  EXPECT_FALSE(st.fillPaint);
  ASSERT_TRUE(st.strokePaint);
  EXPECT_EQ(shown(st.stroke.color), "#00ff00");
  // 2mm is 2 × 96 / 25.4 ≈ 7.559 user units.
  EXPECT_FLOAT_EQ(st.stroke.width, static_cast<float>(2 * 96 / 25.4));  // user units: CSS pixels
  EXPECT_TRUE(st.evenodd);

  // A zero width draws nothing in SVG, but a hairline in the model.
  EXPECT_FALSE(modelStyle(styleOf("stroke:red;stroke-width:0")).strokePaint);
  // A transparent fill and a fill opacity of zero both leave the fill unpainted.
  EXPECT_FALSE(modelStyle(styleOf("fill:transparent")).fillPaint);
  EXPECT_FALSE(modelStyle(styleOf("fill-opacity:0")).fillPaint);
}

TEST(Paint, ModelColoursShowAsTheColoursRead) {
  std::vector<int> levels;
  // 0 to 255 in steps of 15 gives 18 levels. With the six values near the edges and the middle
  // that makes 24, so 24³ = 13824 colours are checked.
  for (int v = 0; v < 256; v += 15) levels.push_back(v);
  for (int v : {1, 2, 127, 128, 253, 254}) levels.push_back(v);
  for (int r : levels) {
    for (int g : levels) {
      for (int b : levels) {
        // Packs the channels as 0xRRGGBB, the layout hex() and modelColor take.
        uint32_t rgb = static_cast<uint32_t>(r << 16 | g << 8 | b);
        AIColor c = modelColor(rgb);
        // ASSERT stops at the first mismatch rather than reporting thousands.
        ASSERT_EQ(shown(c), hex(rgb));
        // Colours with equal channels become gray. All others become the four-colour kind.
        ASSERT_EQ(c.kind, r == g && g == b ? kGrayColor : kFourColor) << hex(rgb);
      }
    }
  }
  EXPECT_EQ(modelColor(0x000000).c.g.gray, 1);
  EXPECT_EQ(modelColor(0xffffff).c.g.gray, 0);
  // Pure red is full magenta and yellow, with no cyan and no black.
  AIColor red = modelColor(0xff0000);
  EXPECT_EQ(red.c.f.cyan, 0);
  EXPECT_EQ(red.c.f.magenta, 1);
  EXPECT_EQ(red.c.f.yellow, 1);
  EXPECT_EQ(red.c.f.black, 0);
}

}  // namespace
