// The suite globals and the suite tables of the three kinds of deliverable.
#include <iterator>

#include "Plugin.h"

#include "suiteGlobals.inc"

// Each suite named in ATE_SUITE_LIST gets a global s<X>, null until acquisition. ROW hands the
// global's address to the table, so acquireSuiteTable writes the suite into it and releaseSuites
// sets it back to null.
#define QN_DEFINE_ATE_GLOBAL(X) const X##Suite* s##X = nullptr;
ATE_SUITE_LIST(QN_DEFINE_ATE_GLOBAL)
#undef QN_DEFINE_ATE_GLOBAL

#define ROW(name, version, global) \
  { name, version, reinterpret_cast<const void**>(&global) }
#define ATE_ROW(X) ROW("ATE " #X " Suite", kATESuiteVersion, s##X),

namespace {

// Runs of rows the three tables share, in table order.
#define ROWS_BEFORE_USER                                           \
  ROW(kSPBlocksSuite, kSPBlocksSuiteVersion, sSPBlocks),           \
      ROW(kSPAccessSuite, kSPAccessSuiteVersion, sSPAccess),       \
      ROW(kAIMdMemorySuite, kAIMdMemorySuiteVersion, sAIMDMemory), \
      ROW(kAIRealMathSuite, kAIRealMathSuiteVersion, sAIMath),     \
      ROW(kAIArtSuite, kAIArtSuiteVersion, sAIArt)
// Every table follows the user row with this run, whichever user suite version the table asks for.
#define ROWS_AFTER_USER                                               \
  ROW(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, sAIMatch),     \
      ROW(kAIPathSuite, kAIPathSuiteVersion, sAIPath),                \
      ROW(kAIPathStyleSuite, kAIPathStyleSuiteVersion, sAIPathStyle), \
      ROW(kAIRandomSuite, kAIRandomSuiteVersion, sAIRandom)
// sAIRuntime, which CheckAppVersion calls at start-up, reaches all three tables through this run.
#define ROWS_ACTIONS_TO_RUNTIME                                                               \
  ROW(kAIActionManagerSuite, kAIActionManagerSuiteVersion, sAIActionManager),                 \
      ROW(kAIBlockSuite, kAIBlockSuiteVersion, sAIBlock),                                     \
      ROW(kAITextFrameSuite, kAITextFrameSuiteVersion, sAITextFrame),                         \
      ROW(kAITagSuite, kAITagSuiteVersion, sAITag),                                           \
      ROW(kAILayerSuite, kAILayerSuiteVersion, sAILayer),                                     \
      ROW(kAIPlacedSuite, kAIPlacedSuiteVersion, sAIPlaced),                                  \
      ROW(kAIRasterSuite, kAIRasterSuiteVersion, sAIRaster),                                  \
      ROW(kAIShapeConstructionSuite, kAIShapeConstructionSuiteVersion, sAIShapeConstruction), \
      ROW(kAITransformArtSuite, kAITransformArtSuiteVersion, sAITransformArt),                \
      ROW(kAIFilePathSuite, kAIFilePathSuiteVersion, sAIFilePath),                            \
      ROW(kAIRuntimeSuite, kAIRuntimeSuiteVersion, sAIRuntime)
// Only the filter and automatic tables use this run. The memo table leaves out group and font and
// lists preference on its own row, ahead of ROWS_ACTIONS_TO_RUNTIME.
#define ROWS_GROUP_TO_FONT                                               \
  ROW(kAIGroupSuite, kAIGroupSuiteVersion, sAIGroup),                    \
      ROW(kAIPreferenceSuite, kAIPreferenceSuiteVersion, sAIPreference), \
      ROW(kAIFontSuite, kAIFontSuiteVersion, sAIFont)
// acquireSuiteTable raises an alert only once sADMBasic is held. A suite before this run that
// fails to load is passed over silently, and the loop goes on. From this run on, a failure shows
// an alert and stops acquisition.
#define ROWS_ADM                                                \
  ROW(kADMBasicSuite, kADMBasicSuiteVersion, sADMBasic),        \
      ROW(kADMDialogSuite, kADMDialogSuiteVersion, sADMDialog), \
      ROW(kADMItemSuite, kADMItemSuiteVersion, sADMItem),       \
      ROW(kADMListSuite, kADMListSuiteVersion, sADMList),       \
      ROW(kADMEntrySuite, kADMEntrySuiteVersion, sADMEntry)
// Ends with the null-name row that acquireSuiteTable and releaseSuites stop on, so each table must
// close with this run. ATE_ROW puts the comma after each ATE row, which is why no comma comes
// before the terminator.
#define ROWS_TEXT                                                             \
  ROW(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, sAIUnicodeString), \
      ATE_SUITE_LIST(ATE_ROW) {                                               \
    nullptr, 0, nullptr                                                       \
  }

// The symbology filters and information output.
const ImportSuites kFilterImports[] = {
    ROWS_BEFORE_USER,
    ROW(kAIUserSuite, kAIUserSuiteVersion, sAIUser),
    ROWS_AFTER_USER,
    ROWS_ACTIONS_TO_RUNTIME,
    ROWS_GROUP_TO_FONT,
    ROW(kAIMenuSuite, kAIMenuSuiteVersion, sMenu),
    ROW(kAIFilterSuite, kAIFilterSuiteVersion, sFilter),
    ROWS_ADM,
    ROWS_TEXT,
};

// Automatic generation: the filters' table with the document suites after the
// font suite.
const ImportSuites kAutoImports[] = {
    ROWS_BEFORE_USER,
    ROW(kAIUserSuite, kAIUserSuiteVersion, sAIUser),
    ROWS_AFTER_USER,
    ROWS_ACTIONS_TO_RUNTIME,
    ROWS_GROUP_TO_FONT,
    ROW(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, sAIDocumentView),
    ROW(kAIDocumentSuite, kAIDocumentSuiteVersion, sAIDocument),
    ROW(kAIMenuSuite, kAIMenuSuiteVersion, sMenu),
    ROW(kAIFilterSuite, kAIFilterSuiteVersion, sFilter),
    ROWS_ADM,
    ROWS_TEXT,
};

// The memo palette: the older user suite, context and notifier in place of
// group, font and filter, and the palette's dialog manager suites.
const ImportSuites kMemoImports[] = {
    ROWS_BEFORE_USER,
    ROW(kAIUserSuite, kAIUserSuiteVersion6, sAIUser),
    ROWS_AFTER_USER,
    ROW(kAIContextSuite, kAIContextSuiteVersion, sAIAppContext),
    ROW(kAIPreferenceSuite, kAIPreferenceSuiteVersion, sAIPreference),
    ROWS_ACTIONS_TO_RUNTIME,
    ROW(kAIMenuSuite, kAIMenuSuiteVersion, sMenu),
    ROW(kAINotifierSuite, kAINotifierSuiteVersion, sNotify),
    ROWS_ADM,
    ROW(kADMIconSuite, kADMIconSuiteVersion, sADMIcon),
    ROW(kADMDialogGroupSuite, kADMDialogGroupSuiteVersion, sADMDialogGroup),
    ROW(kADMNotifierSuite, kADMNotifierSuiteVersion, sADMNotifier),
    ROW(kADMTrackerSuite, kADMTrackerSuiteVersion, sADMTracker),
    ROWS_TEXT,
};

// Counts are rows plus the terminator, so any added or removed row must change them. For example,
// automatic is filter plus two document suites, 112. Memo drops group, preference, font and filter
// (four rows) and adds context, preference, notifier and four dialog manager suites (seven rows):
// 110 − 4 + 7 = 113.
static_assert(std::size(kFilterImports) == 110 + 1);
static_assert(std::size(kAutoImports) == 112 + 1);
static_assert(std::size(kMemoImports) == 113 + 1);

// kFilterSuiteTable and any value the enum does not name both get the filter table.
const ImportSuites* tableFor(TSuiteTable t) {
  switch (t) {
    case kAutoSuiteTable:
      return kAutoImports;
    case kMemoSuiteTable:
      return kMemoImports;
    default:
      return kFilterImports;
  }
}

}  // namespace

// Chosen once when this file's globals are initialized. Acquisition and release both walk this
// table until the null-name row.
const ImportSuites* imports = tableFor(gPluginValues.suiteTable);
