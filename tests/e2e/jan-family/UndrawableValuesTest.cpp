// Values no filter can draw (a magnification of 0 or below, NaN, infinity, a
// size beyond any page), whether typed, played or read from a hand-edited
// preferences file: the run draws nothing, says which value and how to mend
// it, and leaves the preferences as they were.
#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace
