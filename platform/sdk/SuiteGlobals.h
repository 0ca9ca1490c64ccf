// The suite globals of a plug-in module. The shell's suite table fills them;
// the SDK helpers compiled into the same module call through them.
#pragma once

#include "AISuites.h"

// Declarations only: each pointer is defined once elsewhere in the module, and the helpers test a
// pointer for null before calling through it, as Holder::suite and SDKAboutPluginsHelper do.
extern const SPBasicSuite* sSPBasic;

extern const SPBlocksSuite* sSPBlocks;
extern const SPAccessSuite* sSPAccess;
extern const AIMdMemorySuite* sAIMDMemory;
extern const AIRealMathSuite* sAIMath;
extern const AIArtSuite* sAIArt;
extern const AIUserSuite* sAIUser;
extern const AIMatchingArtSuite* sAIMatch;
extern const AIPathSuite* sAIPath;
extern const AIPathStyleSuite* sAIPathStyle;
extern const AIRandomSuite* sAIRandom;
extern const AIActionManagerSuite* sAIActionManager;
extern const AIBlockSuite* sAIBlock;
extern const AITextFrameSuite* sAITextFrame;
extern const AITagSuite* sAITag;
extern const AILayerSuite* sAILayer;
extern const AIPlacedSuite* sAIPlaced;
extern const AIRasterSuite* sAIRaster;
extern const AIShapeConstructionSuite* sAIShapeConstruction;
extern const AITransformArtSuite* sAITransformArt;
extern const AIFilePathSuite* sAIFilePath;
extern const AIRuntimeSuite* sAIRuntime;
extern const AIGroupSuite* sAIGroup;
extern const AIPreferenceSuite* sAIPreference;
extern const AIFontSuite* sAIFont;
extern const AIDocumentViewSuite* sAIDocumentView;
extern const AIDocumentSuite* sAIDocument;
// Read by AddAboutPluginsMenuItem, which returns kHostBadParameterErr while it is null.
extern const AIMenuSuite* sMenu;
extern const AIFilterSuite* sFilter;
extern const AIContextSuite* sAIAppContext;
extern const AINotifierSuite* sNotify;
// Read by PopAboutBox, with the same null rule.
extern const ADMBasicSuite* sADMBasic;
extern const ADMDialogSuite* sADMDialog;
extern const ADMItemSuite* sADMItem;
extern const ADMListSuite* sADMList;
extern const ADMEntrySuite* sADMEntry;
extern const ADMIconSuite* sADMIcon;
extern const ADMDialogGroupSuite* sADMDialogGroup;
extern const ADMNotifierSuite* sADMNotifier;
extern const ADMTrackerSuite* sADMTracker;
extern const AIUnicodeStringSuite* sAIUnicodeString;

// ATE_SUITE_LIST applies this macro to each name it lists; for TextRange it declares const
// TextRangeSuite* sTextRange, the global ITextRange passes to its Holder.
#define QN_DECLARE_ATE_GLOBAL(X) extern const X##Suite* s##X;
ATE_SUITE_LIST(QN_DECLARE_ATE_GLOBAL)
#undef QN_DECLARE_ATE_GLOBAL
