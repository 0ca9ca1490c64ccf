// A document the size automatic generation can reach: 100,000 paths in
// 10,000 groups. Building, tagging, listing all groups and reading one tag of
// each (what automatic generation does once per line), the native file both
// ways, and PDF output.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "AIMatchingArt.h"
#include "AITag.h"
#include "Documents.h"
#include "Host.h"
#include "NativeFormat.h"
#include "Render.h"

namespace {

using host::doc::Art;
using host::doc::ArtKind;
using host::doc::Document;

// Together these give 10,000 × 10 = 100,000 paths. Groups fill columns of 100 rows (g % 100), and
// each further hundred starts a column 5 points to the right (g / 100).
constexpr int kGroups = 10000;
constexpr int kPathsPerGroup = 10;

// Bars of a barcode: each group a row of ten filled rectangles, tagged as the
// filters tag their groups and parts.
void build(Document& doc, bool tag) {
  // One style, filled with gray 1 and unstroked, is set on every path.
  AIPathStyle style = host::doc::defaultPathStyle();
  style.fillPaint = 1;
  style.fill.color.kind = kGrayColor;
  style.fill.color.c.g.gray = 1;
  style.strokePaint = 0;
  for (int g = 0; g < kGroups; ++g) {
    Art& group = doc.newArt(ArtKind::Group, kPlaceBelowAll, nullptr);
    // For example, group 250 gets y = 800 - 50*8 = 400 and x0 = 2*5 = 10. Its ten bars span x 10
    // to 13.8, each 0.2 wide and 6 tall, so rows 8 apart and columns 5 apart never overlap.
    float y = 800.0f - (g % 100) * 8.0f, x0 = (g / 100) * 5.0f;
    for (int p = 0; p < kPathsPerGroup; ++p) {
      Art& path = doc.newArt(ArtKind::Path, kPlaceInsideOnBottom, &group);
      float l = x0 + p * 0.4f, r = l + 0.2f, t = y, b = y - 6;
      // The corners run top-left, bottom-left, bottom-right, top-right. Each handle equals its
      // anchor, so every side is straight, and setClosed joins the last corner back to the first.
      AIPathSegment s[4] = {{{l, t}, {l, t}, {l, t}, 0},
                            {{l, b}, {l, b}, {l, b}, 0},
                            {{r, b}, {r, b}, {r, b}, 0},
                            {{r, t}, {r, t}, {r, t}, 0}};
      doc.setSegments(path, 0, s, 4);
      doc.setClosed(path, true);
      doc.setStyle(path, style);
      // With tag false only building is timed. BM_BuildAndTag minus BM_Build is then the cost of
      // the tags.
      if (tag) doc.setTag(path, "TB_MEMO", "");
    }
    if (tag) {
      // There are eighteen group tags, all "1.0000". TB_INPUT is the one BM_ListGroupsAndReadATag
      // reads back.
      for (const char* name :
           {"TB_KIND", "TB_X", "TB_Y", "TB_HOSEI", "TB_KAKUDAI", "TB_TAKASA", "TB_BEARA_FLG",
            "TB_BEARA", "TB_TONBO_FLG", "TB_OCR_FLG", "TB_INFO_FLG", "TB_NARROW", "TB_BOLD",
            "TB_RF_FLG", "TB_MODULE", "TB_CD", "TB_CODE", "TB_INPUT"})
        doc.setTag(group, name, "1.0000");
    }
  }
}

std::unique_ptr<Document> tagged() {
  auto doc = std::make_unique<Document>();
  build(*doc, true);
  return doc;
}

void BM_Build(benchmark::State& state) {
  for (auto _ : state) {
    Document doc;
    build(doc, false);
    // DoNotOptimize on the count keeps the built document from being discarded as unused.
    benchmark::DoNotOptimize(doc.artCount());
  }
}
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);

void BM_BuildAndTag(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tagged()->artCount());
}
BENCHMARK(BM_BuildAndTag)->Unit(benchmark::kMillisecond);

// Through the suites, as a plug-in does it: GetMatchingArt of all groups,
// then GetTag of one tag on each.
void BM_ListGroupsAndReadATag(benchmark::State& state) {
  // The host takes the document by adopt. Both suites are acquired once, before the timed loop.
  host::Host h;
  h.documents().adopt(tagged());
  const void* p = nullptr;
  h.suites().acquire(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, &p);
  auto* match = static_cast<const AIMatchingArtSuite*>(p);
  h.suites().acquire(kAITagSuite, kAITagSuiteVersion, &p);
  auto* tags = static_cast<const AITagSuite*>(p);
  char value[kMaxTagValueLength];
  for (auto _ : state) {
    AIMatchingArtSpec spec{kGroupArt, 0, 0};
    AIArtHandle** list = nullptr;
    ASInt32 count = 0;
    // The list comes back as a host memory handle. Disposing of it each iteration keeps the lists
    // from piling up across iterations.
    match->GetMatchingArt(&spec, 1, &list, &count);
    int found = 0;
    for (ASInt32 i = 0; i < count; ++i)
      found += tags->GetTag((*list)[i], "TB_INPUT", kTagString, value) == 0;
    h.memory().disposeHandle(reinterpret_cast<AIMdMemoryHandle>(list));
    // All 10,000 groups carry TB_INPUT, so any shortfall means a wrong result, and the run is
    // marked as an error rather than reported as fast.
    if (found != kGroups) state.SkipWithError("tags missing");
  }
}
BENCHMARK(BM_ListGroupsAndReadATag)->Unit(benchmark::kMillisecond);

void BM_WriteNative(benchmark::State& state) {
  auto doc = tagged();
  size_t bytes = 0;
  for (auto _ : state) bytes = host::doc::writeNative(*doc).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteNative)->Unit(benchmark::kMillisecond);

void BM_ReadNative(benchmark::State& state) {
  // The file is written once, outside the loop, so only parsing is timed.
  std::string file = host::doc::writeNative(*tagged());
  for (auto _ : state) benchmark::DoNotOptimize(host::doc::readDocument(file)->artCount());
}
BENCHMARK(BM_ReadNative)->Unit(benchmark::kMillisecond);

// One group holding N tags: the time per tag should not grow with N
// (--benchmark_filter=ReadManyTags shows the complexity fitted).
void BM_ReadManyTags(benchmark::State& state) {
  std::string tags;
  // For example, range 3 gives "T0=0 T1=7 T2=14". These become the q:tags of the one group under
  // one layer.
  for (int64_t i = 0; i < state.range(0); ++i)
    tags += (i ? " T" : "T") + std::to_string(i) + "=" + std::to_string(i * 7);
  const std::string file =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:q=\"urn:quennet:document:1\" "
      "q:version=\"2\" q:page=\"100 100\" q:origin=\"0 0\"><g q:kind=\"layer\" q:title=\"L\" "
      "q:visible=\"1\" q:locked=\"0\" q:current=\"1\"><g q:kind=\"group\" q:tags=\"" +
      tags + "\"/></g></svg>";
  for (auto _ : state) benchmark::DoNotOptimize(host::doc::readDocument(file)->artCount());
  state.SetComplexityN(state.range(0));
}
// The range doubles from 20000 to 160000 (20000, 40000, 80000, 160000), and Complexity() fits time
// against the N set above.
BENCHMARK(BM_ReadManyTags)
    ->RangeMultiplier(2)
    ->Range(20000, 160000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void BM_ExportPdf(benchmark::State& state) {
  auto doc = tagged();
  // The process id in the name keeps simultaneous runs from writing one file. Each iteration
  // overwrites it, and its size is read after the last.
  auto file = std::filesystem::temp_directory_path() /
              ("quennet-bench-" + std::to_string(::getpid()) + ".pdf");
  for (auto _ : state) host::render::renderDocument(*doc, file, host::render::OutputFormat::Pdf);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
