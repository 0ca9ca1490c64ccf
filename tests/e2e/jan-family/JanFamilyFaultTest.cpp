// One failing host call at every position of a UPC-A and of an ISBN run, the
// two filters that set their texts run by run, and of a Code 39 run: the run ends with that call's
// code (or what the job makes of a failure it is meant to absorb), every
// suite, handle and text-engine reference is given back, and a frame whose
// run failed is still there.
#include <gtest/gtest.h>

#include <cctype>

#include "DialogManager.h"
#include "Document.h"
#include "Documents.h"
#include "Encoding.h"
#include "FaultCalls.h"
#include "Filters.h"
#include "TestSupport.h"
#include "TextRanges.h"

using host::doc::Art;
using host::doc::ArtKind;

namespace {

struct FaultCase {
  const char* plugin;
  const char* text;
  // Turns the rounded bearer pieces on too.
  const char* dialog = "click 16;17=-1;ok";
};

struct FilterRun {
  std::unique_ptr<host::Host> host;
  host::doc::Document* doc;
  ASErr result = 0;
};

FilterRun runOnce(const FaultCase& c, const std::filesystem::path& prefs, long failAt,
                  bool logCalls) {
  FilterRun r;
  r.host = std::make_unique<host::Host>(host::HostOptions{14, {}, prefs});
  r.host->loadPlugin(testsupport::pluginDir() / (std::string(c.plugin) + ".so"));
  r.host->startPlugins();
  r.doc = &r.host->documents().create();
  Art& f = r.doc->newPointText(kPlaceBelowAll, nullptr, kHorizontalTextOrientation, {100, 700});
  *f.text->story = host::text::Story(host::text::utf8ToUtf16(c.text));
  f.setTag("TB_MEMO", "m");
  r.doc->setUserAttr(f, kArtSelected, kArtSelected);
  r.host->dialogs().addScript(c.dialog);
  r.host->faults().resetCount();
  r.host->faults().setLogging(logCalls);
  if (failAt > 0) r.host->faults().failNth(failAt);
  r.result = r.host->filters().run(r.host->filters().all().front());
  return r;
}

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.plugin << " " << c.text; }

class JanFamilyFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(JanFamilyFaults, EveryFailingCallEndsTheRunCleanly) {
  const FaultCase& c = GetParam();
  testsupport::TempDir dir;
  FilterRun clean = runOnce(c, dir.path() / "prefs", 0, true);
  ASSERT_EQ(clean.result, 0);
  const std::vector<std::string> calls = clean.host->faults().log();
  ASSERT_GT(calls.size(), 100u);
  clean.host.reset();

  for (size_t i = 0; i < calls.size(); ++i) {
    const std::string& call = calls[i];
    if (testsupport::IsSuiteAcquisition(call)) continue;
    SCOPED_TRACE("call " + std::to_string(i + 1) + ": " + call);
    // Text references a failed release leaves behind outlive their host.
    const size_t textBefore = host::text::liveTextObjects();
    // A fresh preferences file: the dialog's clicks toggle from the defaults.
    FilterRun r =
        runOnce(c, dir.path() / ("prefs" + std::to_string(i)), static_cast<long>(i + 1), false);
    ASSERT_TRUE(r.host->faults().failureFired());

    const bool giveBack = testsupport::GivesBack(call);
    testsupport::ExpectResultOfFailedCall(call, r.result);

    EXPECT_EQ(r.host->suites().outstanding(), 0);
    if (!giveBack) {
      EXPECT_LE(r.host->memory().liveHandles(), 1u) << "only the kept block";
      EXPECT_EQ(r.host->memory().liveBlocks(), 1u) << "only the globals block";
      EXPECT_EQ(host::text::liveTextObjects(), textBefore) << "every text reference given back";
    }
    // A run that failed leaves its frame where it was.
    size_t frames = 0;
    r.doc->forEachArt([&](Art& a) {
      if (a.kind == ArtKind::TextFrame && a.parent->kind == ArtKind::LayerRoot) ++frames;
    });
    EXPECT_EQ(frames, r.result == 0 ? 0u : 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Filters, JanFamilyFaults,
    ::testing::Values(FaultCase{"Quennet_UPC-A_CS3", "03600029145"},
                      FaultCase{"Quennet_ISBN_CS3", "978410-123456-192-0093-1500"},
                      // The narrow/wide bars, check character and automatic height.
                      FaultCase{"Quennet_CODE39_CS3", "A1\r", "click 22;23=-1;click 27;ok"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
      std::string name;  // "Quennet_UPC-A_CS3" gives UPCA
      for (const char* p = info.param.plugin + 8; p[4]; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

}  // namespace
