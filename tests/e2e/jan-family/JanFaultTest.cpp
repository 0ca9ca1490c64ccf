// One failing host call at every position of a JAN filter run: whatever the
// call, the run ends with that call's code (or with what the job makes of a
// failure it is meant to absorb), nothing crashes, every suite and handle is
// given back, and the document holds converted frames, then at most one partly
// drawn group directly above its untouched frame, then untouched frames.
#include <gtest/gtest.h>

#include <fstream>

#include "DialogManager.h"
#include "Document.h"
#include "Documents.h"
#include "Encoding.h"
#include "FaultCalls.h"
#include "AIMdMemory.h"
#include "ActionManager.h"
#include "Filters.h"
#include "Story.h"
#include "TestSupport.h"

using host::doc::Art;
using host::doc::ArtKind;

namespace {

const char* const kTexts[] = {"490123456789", "453140010000"};

struct JanRun {
  std::unique_ptr<host::Host> host;
  host::doc::Document* doc;
  ASErr result = 0;
};

JanRun runJan(const std::filesystem::path& prefs, long failAt, bool logCalls) {
  JanRun r;
  r.host = std::make_unique<host::Host>(host::HostOptions{14, {}, prefs});
  r.host->loadPlugin(testsupport::pluginDir() / "Quennet_JAN_CS3.so");
  r.host->startPlugins();
  r.doc = &r.host->documents().create();
  float y = 700;
  for (const char* t : kTexts) {
    Art& f = r.doc->newPointText(kPlaceBelowAll, nullptr, kHorizontalTextOrientation, {100, y});
    *f.text->story = host::text::Story(host::text::utf8ToUtf16(t));
    f.setTag("TB_MEMO", "m");
    r.doc->setUserAttr(f, kArtSelected, kArtSelected);
    y -= 200;
  }
  r.host->dialogs().addScript("ok");
  r.host->faults().resetCount();
  r.host->faults().setLogging(logCalls);
  if (failAt > 0) r.host->faults().failNth(failAt);
  r.result = r.host->filters().run(r.host->filters().all().front());
  return r;
}

TEST(JanFaults, EveryFailingCallEndsTheRunCleanly) {
  testsupport::TempDir dir;
  JanRun clean = runJan(dir.path() / "prefs", 0, true);
  ASSERT_EQ(clean.result, 0);
  const std::vector<std::string> calls = clean.host->faults().log();
  ASSERT_GT(calls.size(), 100u);
  clean.host.reset();

  for (size_t i = 0; i < calls.size(); ++i) {
    const std::string& call = calls[i];
    if (testsupport::IsSuiteAcquisition(call)) continue;
    SCOPED_TRACE("call " + std::to_string(i + 1) + ": " + call);
    JanRun r = runJan(dir.path() / "prefs", static_cast<long>(i + 1), false);
    ASSERT_TRUE(r.host->faults().failureFired());

    const bool giveBack = testsupport::GivesBack(call);
    testsupport::ExpectResultOfFailedCall(call, r.result);

    EXPECT_EQ(r.host->suites().outstanding(), 0);
    if (!giveBack) {
      EXPECT_LE(r.host->memory().liveHandles(), 1u) << "only the kept block";
    }
    if (!giveBack) {
      EXPECT_EQ(r.host->memory().liveBlocks(), 1u) << "only the globals block";
    }

    // Converted frames, at most one partial group above its frame, then the rest.
    std::vector<Art*> top;
    r.doc->forEachArt([&](Art& a) {
      if (a.parent && a.parent->kind == ArtKind::LayerRoot) top.push_back(&a);
    });
    size_t t = 0;
    size_t next = 0;  // index into kTexts of the next frame expected
    while (t < top.size() && top[t]->kind == ArtKind::Group && top[t]->findTag("TB_INPUT") &&
           (t + 1 >= top.size() || top[t + 1]->kind == ArtKind::Group ||
            host::text::utf16ToUtf8(top[t + 1]->text->story->text()) != kTexts[next])) {
      EXPECT_EQ(top[t]->findTag("TB_INPUT")->value, kTexts[next]);
      ++t;
      ++next;
    }
    if (t < top.size() && top[t]->kind == ArtKind::Group) ++t;  // the partial group
    for (; t < top.size(); ++t, ++next) {
      ASSERT_EQ(top[t]->kind, ArtKind::TextFrame);
      ASSERT_LT(next, std::size(kTexts));
      EXPECT_EQ(host::text::utf16ToUtf8(top[t]->text->story->text()), kTexts[next])
          << "an untouched frame";
    }
    if (r.result == 0) {
      EXPECT_EQ(next, std::size(kTexts));
    }
  }
}

// A filter other than the first gets no block from "AI Get Parameters", so
// its "AI Go" makes one; when that allocation fails while actions are being
// recorded, the run ends with the allocation's code and records nothing.
TEST(JanFaults, AFailedBlockAllocationWhileRecordingIsReturned) {
  testsupport::TempDir dir;
  std::ifstream in(testsupport::pluginDir() / "resources" / "Quennet_JAN_CS3.xml");
  std::string xml((std::istreambuf_iterator<char>(in)), {});
  const std::string pair = "<s>Quennet Barcode</s><s>JAN (EAN-13)...</s>";
  ASSERT_NE(xml.find(pair), std::string::npos);
  xml.replace(xml.find(pair), pair.size(), pair + "<s>Quennet Barcode</s><s>JAN again...</s>");
  auto module = testsupport::stagePlugin(dir.path() / "plugins", "Quennet_JAN_CS3", &xml);

  host::Host h(host::HostOptions{14, {}, dir.path() / "prefs"});
  h.loadPlugin(module);
  h.startPlugins();
  auto filters = h.filters().all();
  ASSERT_EQ(filters.size(), 2u);
  host::doc::Document& doc = h.documents().create();
  Art& f = doc.newPointText(kPlaceBelowAll, nullptr, kHorizontalTextOrientation, {100, 700});
  *f.text->story = host::text::Story(host::text::utf8ToUtf16(kTexts[0]));
  doc.setUserAttr(f, kArtSelected, kArtSelected);

  h.actions().startRecording();
  h.faults().failNth(1, kOutOfMemoryErr, kAIMdMemorySuite);
  EXPECT_EQ(h.filters().run(filters[1]), kOutOfMemoryErr);
  EXPECT_TRUE(h.faults().failureFired());
  EXPECT_TRUE(h.actions().stopRecording().steps.empty());
  EXPECT_EQ(h.memory().liveHandles(), 0u);

  // With memory back the same filter runs and is recorded.
  h.actions().startRecording();
  EXPECT_EQ(h.filters().run(filters[1]), 0);
  EXPECT_EQ(h.actions().stopRecording().steps.size(), 1u);
}

}  // namespace
