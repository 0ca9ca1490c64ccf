// The information line of the filters that state widths in it: the widths
// the user set, in micrometres, with no digit the user never typed. The real
// modules in the real host; the line read back as the document holds it.
#include <gtest/gtest.h>

#include "Document.h"
#include "Encoding.h"
#include "FilterFixture.h"
#include "Story.h"
#include "TextObjects.h"

using host::doc::Art;
using host::doc::ArtKind;

namespace {

class InformationLine : public testsupport::FilterFixture {
 protected:
  // The group's last text: the information line.
  static std::string informationLine(Art* group) {
    std::string line;
    for (Art* p = group->first; p; p = p->next)
      if (p->kind == ArtKind::TextFrame) line = host::text::utf16ToUtf8(p->text->story->text());
    return line;
  }
};

TEST_F(InformationLine, ShowsTheWidthsAsTheUserSetThem) {
  struct Case {
    const char* plugin;
    const char* text;
    const char* dialog;
    const char* line;
  };
  const Case cases[] = {
      // 1.016 mm and 2.54 mm are the COOP 2 of 5 defaults.
      {"Quennet_COOP2OF5_CS3", "12345678", "ok", "N1016μ B2540μ BWR0μ(1/1000mm)"},
      {"Quennet_COOP2OF5_CS3", "12345678", "Narrow width (mm)=1.0163;Wide width (mm)=2.5407;ok",
       "N1016.3μ B2540.7μ BWR0μ(1/1000mm)"},
      {"Quennet_CODE39_CS3", "CODE39", "Narrow width (mm)=1.016;Wide width (mm)=2.54;ok",
       "N1016μ B2540μ BWR0μ(1/1000mm)"},
      {"Quennet_CODE39_CS3", "CODE39", "Narrow width (mm)=0.3333;Wide width (mm)=0.9999;ok",
       "N333.3μ B999.9μ BWR0μ(1/1000mm)"},
      {"Quennet_ITF_CS3", "123456", "Narrow width (mm)=1.016;Wide width (mm)=2.54;ok",
       "N1016μ B2540μ BWR0μ(1/1000mm)"},
      {"Quennet_NW7_CS3", "a123b", "Narrow width (mm)=1.016;Wide width (mm)=2.54;ok",
       "N1016μ B2540μ BWR0μ(1/1000mm)"},
      {"Quennet_INDUST2OF5_CS3", "123", "Narrow width (mm)=1.016;Wide width (mm)=2.54;ok",
       "N1016μ B2540μ BWR0μ(1/1000mm)"},
      {"Quennet_CODE128_CS3", "CODE128", "Module width (mm)=1.016;ok", "M1016μ BWR0μ(1/1000mm)"},
      {"Quennet_CODE93_CS3", "CODE93", "Module width (mm)=1.016;ok", "M1016μ BWR0μ(1/1000mm)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.plugin) + " " + c.dialog);
    start({c.plugin});
    text(40, 700, c.text, host::text::Justification::Left, true);
    ASSERT_EQ(run(c.plugin, c.dialog), 0) << errorCode();
    ASSERT_EQ(groups().size(), 1u);
    EXPECT_EQ(informationLine(groups()[0]), c.line);
  }
}

}  // namespace
