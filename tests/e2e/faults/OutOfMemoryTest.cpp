// Memory running out inside a plug-in's own code, at every allocation a
// filter run makes there: the run ends with "!MEM" and its message in the
// error dialog, every suite and block is given back, and the frame whose run
// failed is still there with its text. Without one boundary that catches
// everything, the std::bad_alloc would cross PluginMain into the host and
// leave the suites acquired.
#include <gtest/gtest.h>

#include <cctype>

#include "DialogManager.h"
#include "Document.h"
#include "Documents.h"
#include "Encoding.h"
#include "FailingAllocation.h"
#include "Filters.h"
#include "Story.h"
#include "TestSupport.h"

using host::doc::Art;
using host::doc::ArtKind;

namespace {

struct MemoryCase {
  const char* plugin;
  const char* text;
  const char* dialog;
};

void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.plugin << " " << c.text; }

struct FilterRun {
  std::unique_ptr<host::Host> host;
  host::doc::Document* doc = nullptr;
  ASErr result = 0;
  bool fired = false;
  long allocations = 0;
};

FilterRun runOnce(const MemoryCase& c, const std::filesystem::path& prefs, long failAt) {
  FilterRun r;
  r.host = std::make_unique<host::Host>(host::HostOptions{14, {}, prefs});
  const auto module = testsupport::pluginDir() / (std::string(c.plugin) + ".so");
  r.host->loadPlugin(module);
  r.host->startPlugins();
  r.doc = &r.host->documents().create();
  Art& f = r.doc->newPointText(kPlaceBelowAll, nullptr, kHorizontalTextOrientation, {100, 700});
  *f.text->story = host::text::Story(host::text::utf8ToUtf16(c.text));
  r.doc->setUserAttr(f, kArtSelected, kArtSelected);
  r.host->dialogs().addScript(c.dialog);
  testsupport::ModuleAllocationFault fault(module);
  fault.failNth(failAt);
  r.result = r.host->filters().run(r.host->filters().all().front());
  r.fired = fault.fired();
  r.allocations = fault.count();
  return r;
}

class OutOfMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(OutOfMemory, EveryFailingAllocationEndsTheRunCleanly) {
  const MemoryCase& c = GetParam();
  testsupport::TempDir dir;
  FilterRun clean = runOnce(c, dir.path() / "prefs", 0);
  ASSERT_EQ(clean.result, 0);
  ASSERT_GT(clean.allocations, 0) << "the module's own code allocates during the run";
  const long allocations = clean.allocations;
  clean.host.reset();

  for (long n = 1; n <= allocations; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    FilterRun r = runOnce(c, dir.path() / ("prefs" + std::to_string(n)), n);
    ASSERT_TRUE(r.fired);
    EXPECT_EQ(r.result, kOutOfMemoryErr);
    bool told = false;
    for (const std::string& line : testsupport::lastDialogLines(*r.host, "Error Dialog"))
      told = told || line.find("not enough memory") != std::string::npos;
    EXPECT_TRUE(told) << "the error dialog shows the message for !MEM";
    EXPECT_EQ(r.host->suites().outstanding(), 0) << "every suite given back";
    EXPECT_LE(r.host->memory().liveHandles(), 1u) << "only the kept block";
    EXPECT_EQ(r.host->memory().liveBlocks(), 1u) << "only the globals block";
    size_t frames = 0;
    r.doc->forEachArt([&](Art& a) {
      if (a.kind == ArtKind::TextFrame && a.parent->kind == ArtKind::LayerRoot) {
        ++frames;
        EXPECT_EQ(host::text::utf16ToUtf8(a.text->story->text()), c.text);
      }
    });
    EXPECT_EQ(frames, 1u) << "the frame whose run failed stays";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Filters, OutOfMemory,
    ::testing::Values(
        // The frame's text read and the digits set through the shared job text.
        MemoryCase{"Quennet_JAN_CS3", "490123456789", "ok"},
        // Digits set run by run.
        MemoryCase{"Quennet_UPC-A_CS3", "03600029145", "ok"},
        // The narrow/wide job with its check character.
        MemoryCase{"Quennet_CODE39_CS3", "A1", "click 27;ok"}),
    [](const ::testing::TestParamInfo<MemoryCase>& info) {
      std::string name;  // "Quennet_UPC-A_CS3" gives UPCA
      for (const char* p = info.param.plugin + 8; p[4]; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

}  // namespace
