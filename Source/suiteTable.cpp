// The suite globals and the suite tables of the three kinds of deliverable.
#include <iterator>

#include "Plugin.h"

#include "suiteGlobals.inc"

#define QN_DEFINE_ATE_GLOBAL(X) const X##Suite* s##X = nullptr;
ATE_SUITE_LIST(QN_DEFINE_ATE_GLOBAL)
#undef QN_DEFINE_ATE_GLOBAL

#define ROW(name, version, global) {name, version, reinterpret_cast<const void**>(&global)}
#define ATE_ROW(X) ROW("ATE " #X " Suite", kATESuiteVersion, s##X),

namespace {

// The symbology filters and information output.
const ImportSuites kFilterImports[] = {
    ROW(kSPBlocksSuite, kSPBlocksSuiteVersion, sSPBlocks),
    ROW(kSPAccessSuite, kSPAccessSuiteVersion, sSPAccess),
    ROW(kAIMdMemorySuite, kAIMdMemorySuiteVersion, sAIMDMemory),
    ROW(kAIRealMathSuite, kAIRealMathSuiteVersion, sAIMath),
    ROW(kAIArtSuite, kAIArtSuiteVersion, sAIArt),
    ROW(kAIUserSuite, kAIUserSuiteVersion, sAIUser),
    ROW(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, sAIMatch),
    ROW(kAIPathSuite, kAIPathSuiteVersion, sAIPath),
    ROW(kAIPathStyleSuite, kAIPathStyleSuiteVersion, sAIPathStyle),
    ROW(kAIRandomSuite, kAIRandomSuiteVersion, sAIRandom),
    ROW(kAIActionManagerSuite, kAIActionManagerSuiteVersion, sAIActionManager),
    ROW(kAIBlockSuite, kAIBlockSuiteVersion, sAIBlock),
    ROW(kAITextFrameSuite, kAITextFrameSuiteVersion, sAITextFrame),
    ROW(kAITagSuite, kAITagSuiteVersion, sAITag),
    ROW(kAILayerSuite, kAILayerSuiteVersion, sAILayer),
    ROW(kAIPlacedSuite, kAIPlacedSuiteVersion, sAIPlaced),
    ROW(kAIRasterSuite, kAIRasterSuiteVersion, sAIRaster),
    ROW(kAIShapeConstructionSuite, kAIShapeConstructionSuiteVersion, sAIShapeConstruction),
    ROW(kAITransformArtSuite, kAITransformArtSuiteVersion, sAITransformArt),
    ROW(kAIFilePathSuite, kAIFilePathSuiteVersion, sAIFilePath),
    ROW(kAIRuntimeSuite, kAIRuntimeSuiteVersion, sAIRuntime),
    ROW(kAIGroupSuite, kAIGroupSuiteVersion, sAIGroup),
    ROW(kAIPreferenceSuite, kAIPreferenceSuiteVersion, sAIPreference),
    ROW(kAIFontSuite, kAIFontSuiteVersion, sAIFont),
    ROW(kAIMenuSuite, kAIMenuSuiteVersion, sMenu),
    ROW(kAIFilterSuite, kAIFilterSuiteVersion, sFilter),
    ROW(kADMBasicSuite, kADMBasicSuiteVersion, sADMBasic),
    ROW(kADMDialogSuite, kADMDialogSuiteVersion, sADMDialog),
    ROW(kADMItemSuite, kADMItemSuiteVersion, sADMItem),
    ROW(kADMListSuite, kADMListSuiteVersion, sADMList),
    ROW(kADMEntrySuite, kADMEntrySuiteVersion, sADMEntry),
    ROW(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, sAIUnicodeString),
    ATE_SUITE_LIST(ATE_ROW){nullptr, 0, nullptr},
};

// Automatic generation: the filters' table with the document suites after the
// font suite.
const ImportSuites kAutoImports[] = {
    ROW(kSPBlocksSuite, kSPBlocksSuiteVersion, sSPBlocks),
    ROW(kSPAccessSuite, kSPAccessSuiteVersion, sSPAccess),
    ROW(kAIMdMemorySuite, kAIMdMemorySuiteVersion, sAIMDMemory),
    ROW(kAIRealMathSuite, kAIRealMathSuiteVersion, sAIMath),
    ROW(kAIArtSuite, kAIArtSuiteVersion, sAIArt),
    ROW(kAIUserSuite, kAIUserSuiteVersion, sAIUser),
    ROW(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, sAIMatch),
    ROW(kAIPathSuite, kAIPathSuiteVersion, sAIPath),
    ROW(kAIPathStyleSuite, kAIPathStyleSuiteVersion, sAIPathStyle),
    ROW(kAIRandomSuite, kAIRandomSuiteVersion, sAIRandom),
    ROW(kAIActionManagerSuite, kAIActionManagerSuiteVersion, sAIActionManager),
    ROW(kAIBlockSuite, kAIBlockSuiteVersion, sAIBlock),
    ROW(kAITextFrameSuite, kAITextFrameSuiteVersion, sAITextFrame),
    ROW(kAITagSuite, kAITagSuiteVersion, sAITag),
    ROW(kAILayerSuite, kAILayerSuiteVersion, sAILayer),
    ROW(kAIPlacedSuite, kAIPlacedSuiteVersion, sAIPlaced),
    ROW(kAIRasterSuite, kAIRasterSuiteVersion, sAIRaster),
    ROW(kAIShapeConstructionSuite, kAIShapeConstructionSuiteVersion, sAIShapeConstruction),
    ROW(kAITransformArtSuite, kAITransformArtSuiteVersion, sAITransformArt),
    ROW(kAIFilePathSuite, kAIFilePathSuiteVersion, sAIFilePath),
    ROW(kAIRuntimeSuite, kAIRuntimeSuiteVersion, sAIRuntime),
    ROW(kAIGroupSuite, kAIGroupSuiteVersion, sAIGroup),
    ROW(kAIPreferenceSuite, kAIPreferenceSuiteVersion, sAIPreference),
    ROW(kAIFontSuite, kAIFontSuiteVersion, sAIFont),
    ROW(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, sAIDocumentView),
    ROW(kAIDocumentSuite, kAIDocumentSuiteVersion, sAIDocument),
    ROW(kAIMenuSuite, kAIMenuSuiteVersion, sMenu),
    ROW(kAIFilterSuite, kAIFilterSuiteVersion, sFilter),
    ROW(kADMBasicSuite, kADMBasicSuiteVersion, sADMBasic),
    ROW(kADMDialogSuite, kADMDialogSuiteVersion, sADMDialog),
    ROW(kADMItemSuite, kADMItemSuiteVersion, sADMItem),
    ROW(kADMListSuite, kADMListSuiteVersion, sADMList),
    ROW(kADMEntrySuite, kADMEntrySuiteVersion, sADMEntry),
    ROW(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, sAIUnicodeString),
    ATE_SUITE_LIST(ATE_ROW){nullptr, 0, nullptr},
};

// The memo palette: notifier and context instead of filter, group and font.
const ImportSuites kMemoImports[] = {
    ROW(kSPBlocksSuite, kSPBlocksSuiteVersion, sSPBlocks),
    ROW(kSPAccessSuite, kSPAccessSuiteVersion, sSPAccess),
    ROW(kAIMdMemorySuite, kAIMdMemorySuiteVersion, sAIMDMemory),
    ROW(kAIRealMathSuite, kAIRealMathSuiteVersion, sAIMath),
    ROW(kAIArtSuite, kAIArtSuiteVersion, sAIArt),
    ROW(kAIUserSuite, kAIUserSuiteVersion6, sAIUser),
    ROW(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, sAIMatch),
    ROW(kAIPathSuite, kAIPathSuiteVersion, sAIPath),
    ROW(kAIPathStyleSuite, kAIPathStyleSuiteVersion, sAIPathStyle),
    ROW(kAIRandomSuite, kAIRandomSuiteVersion, sAIRandom),
    ROW(kAIContextSuite, kAIContextSuiteVersion, sAIAppContext),
    ROW(kAIPreferenceSuite, kAIPreferenceSuiteVersion, sAIPreference),
    ROW(kAIActionManagerSuite, kAIActionManagerSuiteVersion, sAIActionManager),
    ROW(kAIBlockSuite, kAIBlockSuiteVersion, sAIBlock),
    ROW(kAITextFrameSuite, kAITextFrameSuiteVersion, sAITextFrame),
    ROW(kAITagSuite, kAITagSuiteVersion, sAITag),
    ROW(kAILayerSuite, kAILayerSuiteVersion, sAILayer),
    ROW(kAIPlacedSuite, kAIPlacedSuiteVersion, sAIPlaced),
    ROW(kAIRasterSuite, kAIRasterSuiteVersion, sAIRaster),
    ROW(kAIShapeConstructionSuite, kAIShapeConstructionSuiteVersion, sAIShapeConstruction),
    ROW(kAITransformArtSuite, kAITransformArtSuiteVersion, sAITransformArt),
    ROW(kAIFilePathSuite, kAIFilePathSuiteVersion, sAIFilePath),
    ROW(kAIRuntimeSuite, kAIRuntimeSuiteVersion, sAIRuntime),
    ROW(kAIMenuSuite, kAIMenuSuiteVersion, sMenu),
    ROW(kAINotifierSuite, kAINotifierSuiteVersion, sNotify),
    ROW(kADMBasicSuite, kADMBasicSuiteVersion, sADMBasic),
    ROW(kADMDialogSuite, kADMDialogSuiteVersion, sADMDialog),
    ROW(kADMItemSuite, kADMItemSuiteVersion, sADMItem),
    ROW(kADMListSuite, kADMListSuiteVersion, sADMList),
    ROW(kADMEntrySuite, kADMEntrySuiteVersion, sADMEntry),
    ROW(kADMIconSuite, kADMIconSuiteVersion, sADMIcon),
    ROW(kADMDialogGroupSuite, kADMDialogGroupSuiteVersion, sADMDialogGroup),
    ROW(kADMNotifierSuite, kADMNotifierSuiteVersion, sADMNotifier),
    ROW(kADMTrackerSuite, kADMTrackerSuiteVersion, sADMTracker),
    ROW(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, sAIUnicodeString),
    ATE_SUITE_LIST(ATE_ROW){nullptr, 0, nullptr},
};

static_assert(std::size(kFilterImports) == 110 + 1);
static_assert(std::size(kAutoImports) == 112 + 1);
static_assert(std::size(kMemoImports) == 113 + 1);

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

const ImportSuites* imports = tableFor(gPluginValues.suiteTable);
