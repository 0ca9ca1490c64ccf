// Values no filter can draw (a magnification of 0 or below, NaN, infinity, a
// size beyond any page), whether typed, played or read from a hand-edited
// preferences file: the run draws nothing, says which value and how to mend
// it, and leaves the preferences as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include "ActionManager.h"
#include "FilterFixture.h"

namespace {

using testsupport::FilterFixture;

// The code as the host hands it back: "VALU" in memory order.
constexpr ASErr kUndrawableErr() { return AS_MEMORY_CODE('V', 'A', 'L', 'U'); }

using testsupport::slurp;

class UndrawableValues : public FilterFixture {
 protected:
  // The text of the last error dialog: message, then code.
  std::vector<std::string> errorDialog() {
    auto d = testsupport::entries(*host, "dialog", "Error Dialog");
    return d.empty() ? std::vector<std::string>{} : d.back().lines;
  }
  void expectRefused(const std::string& named) {
    std::vector<std::string> lines = errorDialog();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "VALU");
    EXPECT_NE(lines[0].find(named), std::string::npos) << lines[0];
    EXPECT_TRUE(groups().empty()) << "nothing is drawn";
    EXPECT_EQ(sourceTexts().size(), 1u);
  }
};

TEST_F(UndrawableValues, TypedValuesAreNamedAndKeptOutOfThePreferences) {
  const struct {
    const char* dialog;
    const char* named;
  } cases[] = {
      {"13=0;ok", "Magnification (%) is 0, which cannot be drawn: it must be greater than 0"},
      {"13=-50;ok", "Magnification (%) is -50,"},
      {"13=nan;ok", "Magnification (%) is not a number,"},
      {"13=inf;ok", "Magnification (%) is infinite,"},
      {"15=3e38;ok", "Bar height (mm) is 3e+38, which cannot be drawn: it must be from -1000000"},
      {"click 16;17=-1e30;ok", "Bearer width (mm) is -1e+30,"},
      {"7=2e6;ok", "Offset X (pt) is 2e+06,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog);
    start({"Quennet_JAN_CS3"});
    text(100, 700, "490123456789", host::text::Justification::Left, true);
    EXPECT_EQ(run("Quennet_JAN_CS3", c.dialog), kUndrawableErr());
    expectRefused(c.named);
    EXPECT_EQ(errorDialog()[0].find("preferences hold"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs"));
  }
  // The largest values that can be drawn still are.
  start({"Quennet_JAN_CS3"});
  text(100, 700, "490123456789", host::text::Justification::Left, true);
  EXPECT_EQ(run("Quennet_JAN_CS3", "13=1;7=-1000;ok"), 0) << errorDialog().front();
}

TEST_F(UndrawableValues, PlayedValuesAreRefusedTheSameWay) {
  start({"Quennet_JAN_CS3"});
  text(100, 700, "490123456789", host::text::Justification::Left, true);
  host::ParamValue v;
  const float reals[] = {0, 0, 0, std::numeric_limits<float>::quiet_NaN(), 20, 0};
  const int realKeys[] = {1, 2, 3, 4, 5, 7};
  for (int i = 0; i < 6; ++i) v.set(testsupport::actionKey(realKeys[i]), reals[i]);
  for (int k : {6, 8, 9, 10}) v.set(testsupport::actionKey(k), true);
  v.set(testsupport::actionKey(11), std::string());
  EXPECT_EQ(host->actions().play("Quennet_JAN_CS3", false, v), kUndrawableErr());
  expectRefused("Magnification (%) is not a number");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs"));
}

// Every filter of the family takes the check from its own tables: a
// magnification of -50 written by hand into each one's preferences.
TEST_F(UndrawableValues, AHandEditedPreferenceIsNamedWithItsSection) {
  const auto& family = testsupport::kJanFamily;
  std::string file = "quennet-preferences 1\n";
  for (const auto& f : family)
    file += std::string("[") + f.section + "]\nreal iRealBX = 5\nreal iRealKakudai = -50\n";
  std::ofstream(dir.path() / "prefs", std::ios::binary) << file;
  for (const auto& f : family) {
    SCOPED_TRACE(f.plugin);
    start({f.plugin});
    text(100, 700, f.text, host::text::Justification::Left, true);
    EXPECT_EQ(run(f.plugin, "ok"), kUndrawableErr());
    expectRefused(std::string("is -50, which cannot be drawn"));
    expectRefused(std::string("reset \"iRealKakudai\" of section \"") + f.section + "\"");
    EXPECT_EQ(slurp(dir.path() / "prefs"), file);
  }
}

// Every size the drawing multiplies by, in whichever filter holds it.
TEST_F(UndrawableValues, SizesTheDrawingMultipliesByMustBeAboveZero) {
  const struct {
    const char* plugin;
    const char* dialog;
    const char* named;
  } cases[] = {
      {"Quennet_CODE128_CS3", "17=0;ok",
       "Module width (mm) is 0, which cannot be drawn: it must be greater than 0"},
      {"Quennet_CODE93_CS3", "17=-0.25;ok", "Module width (mm) is -0.25,"},
      {"Quennet_CODE128_CS3", "13=-5;ok", "Magnification (%) is -5,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.plugin) + " " + c.dialog);
    start({c.plugin});
    text(100, 700, "ABC123", host::text::Justification::Left, true);
    EXPECT_EQ(run(c.plugin, c.dialog), kUndrawableErr());
    expectRefused(c.named);
  }
  // A bar height of 0 is the automatic height there, and draws.
  start({"Quennet_CODE128_CS3"});
  text(100, 700, "ABC123", host::text::Justification::Left, true);
  EXPECT_EQ(run("Quennet_CODE128_CS3", "15=0;ok"), 0);
}

// A bar width reduction as wide as the narrowest bar takes that bar away,
// or more, and drew it with its right edge left of its left: every filter
// refuses it before anything is drawn, naming the reduction and the bar. The
// narrowest bar is the module, the narrow element or the customer barcode's
// pitch at the magnification; in the JAN family the bars of 1, 2, 7 and 8,
// 0.03 mm narrower than the module.
struct ReductionCase {
  const char* plugin;
  const char* text;
  const char* values;  // dialog answers before the reduction's
  double narrowest;    // micrometres
};

const ReductionCase kReductionCases[] = {
    {"Quennet_JAN_CS3", "490123456789", "", 300},
    {"Quennet_JAN_CS3", "490123456789", "13=120;", 360},
    {"Quennet_JAN_OCR_CS3", "453140010000", "", 300},
    {"Quennet_JAN_S_CS3", "4901234", "", 300},
    {"Quennet_JAN_S_OCR_CS3", "4912345", "", 300},
    {"Quennet_ISBN_CS3", "978410-123456-192-0093-1500", "13=80;", 240},
    {"Quennet_UPC-A_CS3", "03600029145", "", 300},
    {"Quennet_UPC-E_CS3", "04210000526", "", 300},
    {"Quennet_CODE128_CS3", "Quennet-2026", "", 250},
    {"Quennet_CODE93_CS3", "CODE-93", "17=0.3;13=50;", 150},
    {"Quennet_CODE39_CS3", "QUENNET-39", "17=0.3;19=0.9;", 300},
    {"Quennet_ITF_CS3", "1234567890", "", 250},
    {"Quennet_DUC_CS3", "4901234567890", "13=80;", 812.8},
    {"Quennet_NW7_CS3", "a31415b", "", 250},
    {"Quennet_INDUST2OF5_CS3", "20261214", "", 250},
    {"Quennet_COOP2OF5_CS3", "12345", "", 1016},
    {"Quennet_ZIP_CS3", "1060032", "13=12.5;", 750},
};

void PrintTo(const ReductionCase& c, std::ostream* os) {
  *os << c.plugin << " " << c.values << " narrowest bar " << c.narrowest;
}

std::string number(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%g", v);
  return s;
}

class ReductionWiderThanABar : public UndrawableValues,
                               public ::testing::WithParamInterface<ReductionCase> {
 protected:
  ASErr runWith(double reduction) {
    const ReductionCase& c = GetParam();
    start({c.plugin});
    text(100, 700, c.text, host::text::Justification::Left, true);
    return run(c.plugin, std::string(c.values) + "11=" + number(reduction) + ";ok");
  }
};

TEST_P(ReductionWiderThanABar, IsRefusedNamingTheReductionAndTheBar) {
  const ReductionCase& c = GetParam();
  const std::string bar = number(c.narrowest);
  for (double reduction : {c.narrowest, c.narrowest + 100}) {
    SCOPED_TRACE(reduction);
    EXPECT_EQ(runWith(reduction), kUndrawableErr());
    expectRefused("Bar width reduction (μm) is " + number(reduction) +
                  ", which leaves the narrowest bar no width: that bar is " + bar +
                  " μm wide at these values, so the reduction must be less than " + bar + ".");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs"));
  }
  // Just below, every bar keeps some width. Bars (and the crop marks and
  // bearer pieces) are four-point paths whose third point lies right of the
  // first by the drawn width.
  ASSERT_EQ(runWith(c.narrowest - 1), 0) << errorCode();
  ASSERT_EQ(groups().size(), 1u);
  int rectangles = 0;
  doc->forEachArt([&](host::doc::Art& a) {
    if (a.kind != host::doc::ArtKind::Path || a.segments.size() != 4) return;
    ++rectangles;
    EXPECT_GT(a.segments[2].p.h, a.segments[0].p.h) << "a bar drawn right to left";
  });
  EXPECT_GT(rectangles, 20);
}

INSTANTIATE_TEST_SUITE_P(EverySymbology, ReductionWiderThanABar,
                         ::testing::ValuesIn(kReductionCases),
                         [](const ::testing::TestParamInfo<ReductionCase>& info) {
                           return testsupport::scanCaseName(info.param.plugin, info.index);
                         });

}  // namespace
