/* Records of the text-engine suites. Suites not yet called by the SDK text
 * classes have a placeholder member only. */
#ifndef QUENNET_ATETEXTSUITES_H
#define QUENNET_ATETEXTSUITES_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ApplicationPaintSuite {
  ASErr (*Reserved)(void);
} ApplicationPaintSuite;
typedef struct CompFontSuite {
  ASErr (*Reserved)(void);
} CompFontSuite;
typedef struct CompFontClassSuite {
  ASErr (*Reserved)(void);
} CompFontClassSuite;
typedef struct CompFontClassSetSuite {
  ASErr (*Reserved)(void);
} CompFontClassSetSuite;
typedef struct CompFontComponentSuite {
  ASErr (*Reserved)(void);
} CompFontComponentSuite;
typedef struct CompFontSetSuite {
  ASErr (*Reserved)(void);
} CompFontSetSuite;
typedef struct GlyphRunSuite {
  ASErr (*Reserved)(void);
} GlyphRunSuite;
typedef struct GlyphRunsIteratorSuite {
  ASErr (*Reserved)(void);
} GlyphRunsIteratorSuite;
typedef struct MojiKumiSuite {
  ASErr (*Reserved)(void);
} MojiKumiSuite;
typedef struct MojiKumiSetSuite {
  ASErr (*Reserved)(void);
} MojiKumiSetSuite;
typedef struct TextFrameSuite {
  ASErr (*Reserved)(void);
} TextFrameSuite;
typedef struct TextFramesIteratorSuite {
  ASErr (*Reserved)(void);
} TextFramesIteratorSuite;
typedef struct TextLineSuite {
  ASErr (*Reserved)(void);
} TextLineSuite;
typedef struct TextLinesIteratorSuite {
  ASErr (*Reserved)(void);
} TextLinesIteratorSuite;
typedef struct TextResourcesSuite {
  ASErr (*Reserved)(void);
} TextResourcesSuite;
typedef struct ApplicationTextResourcesSuite {
  ASErr (*Reserved)(void);
} ApplicationTextResourcesSuite;
typedef struct DocumentTextResourcesSuite {
  ASErr (*Reserved)(void);
} DocumentTextResourcesSuite;
typedef struct VersionInfoSuite {
  ASErr (*Reserved)(void);
} VersionInfoSuite;
typedef struct ArrayApplicationPaintRefSuite {
  ASErr (*Reserved)(void);
} ArrayApplicationPaintRefSuite;
typedef struct ArrayRealSuite {
  ASErr (*Reserved)(void);
} ArrayRealSuite;
typedef struct ArrayBoolSuite {
  ASErr (*Reserved)(void);
} ArrayBoolSuite;
typedef struct ArrayIntegerSuite {
  ASErr (*Reserved)(void);
} ArrayIntegerSuite;
typedef struct ArrayLineCapTypeSuite {
  ASErr (*Reserved)(void);
} ArrayLineCapTypeSuite;
typedef struct ArrayFigureStyleSuite {
  ASErr (*Reserved)(void);
} ArrayFigureStyleSuite;
typedef struct ArrayLineJoinTypeSuite {
  ASErr (*Reserved)(void);
} ArrayLineJoinTypeSuite;
typedef struct ArrayWariChuJustificationSuite {
  ASErr (*Reserved)(void);
} ArrayWariChuJustificationSuite;
typedef struct ArrayStyleRunAlignmentSuite {
  ASErr (*Reserved)(void);
} ArrayStyleRunAlignmentSuite;
typedef struct ArrayAutoKernTypeSuite {
  ASErr (*Reserved)(void);
} ArrayAutoKernTypeSuite;
typedef struct ArrayBaselineDirectionSuite {
  ASErr (*Reserved)(void);
} ArrayBaselineDirectionSuite;
typedef struct ArrayLanguageSuite {
  ASErr (*Reserved)(void);
} ArrayLanguageSuite;
typedef struct ArrayFontCapsOptionSuite {
  ASErr (*Reserved)(void);
} ArrayFontCapsOptionSuite;
typedef struct ArrayFontBaselineOptionSuite {
  ASErr (*Reserved)(void);
} ArrayFontBaselineOptionSuite;
typedef struct ArrayFontOpenTypePositionOptionSuite {
  ASErr (*Reserved)(void);
} ArrayFontOpenTypePositionOptionSuite;
typedef struct ArrayUnderlinePositionSuite {
  ASErr (*Reserved)(void);
} ArrayUnderlinePositionSuite;
typedef struct ArrayStrikethroughPositionSuite {
  ASErr (*Reserved)(void);
} ArrayStrikethroughPositionSuite;
typedef struct ArrayParagraphJustificationSuite {
  ASErr (*Reserved)(void);
} ArrayParagraphJustificationSuite;
typedef struct ArrayArrayRealSuite {
  ASErr (*Reserved)(void);
} ArrayArrayRealSuite;
typedef struct ArrayBurasagariTypeSuite {
  ASErr (*Reserved)(void);
} ArrayBurasagariTypeSuite;
typedef struct ArrayPreferredKinsokuOrderSuite {
  ASErr (*Reserved)(void);
} ArrayPreferredKinsokuOrderSuite;
typedef struct ArrayKinsokuRefSuite {
  ASErr (*Reserved)(void);
} ArrayKinsokuRefSuite;
typedef struct ArrayMojiKumiRefSuite {
  ASErr (*Reserved)(void);
} ArrayMojiKumiRefSuite;
typedef struct ArrayMojiKumiSetRefSuite {
  ASErr (*Reserved)(void);
} ArrayMojiKumiSetRefSuite;
typedef struct ArrayTabStopsRefSuite {
  ASErr (*Reserved)(void);
} ArrayTabStopsRefSuite;
typedef struct ArrayLeadingTypeSuite {
  ASErr (*Reserved)(void);
} ArrayLeadingTypeSuite;
typedef struct ArrayFontRefSuite {
  ASErr (*Reserved)(void);
} ArrayFontRefSuite;
typedef struct ArrayGlyphIDSuite {
  ASErr (*Reserved)(void);
} ArrayGlyphIDSuite;
typedef struct ArrayRealPointSuite {
  ASErr (*Reserved)(void);
} ArrayRealPointSuite;
typedef struct ArrayRealMatrixSuite {
  ASErr (*Reserved)(void);
} ArrayRealMatrixSuite;
typedef struct CharFeaturesSuite {
  ASErr (*Reserved)(void);
} CharFeaturesSuite;
typedef struct CharInspectorSuite {
  ASErr (*Reserved)(void);
} CharInspectorSuite;
typedef struct CharStyleSuite {
  ASErr (*Reserved)(void);
} CharStyleSuite;
typedef struct CharStylesSuite {
  ASErr (*Reserved)(void);
} CharStylesSuite;
typedef struct CharStylesIteratorSuite {
  ASErr (*Reserved)(void);
} CharStylesIteratorSuite;
typedef struct FindSuite {
  ASErr (*Reserved)(void);
} FindSuite;
typedef struct FontSuite {
  ASErr (*Reserved)(void);
} FontSuite;
typedef struct GlyphSuite {
  ASErr (*Reserved)(void);
} GlyphSuite;
typedef struct GlyphsSuite {
  ASErr (*Reserved)(void);
} GlyphsSuite;
typedef struct GlyphsIteratorSuite {
  ASErr (*Reserved)(void);
} GlyphsIteratorSuite;
typedef struct KinsokuSuite {
  ASErr (*Reserved)(void);
} KinsokuSuite;
typedef struct KinsokuSetSuite {
  ASErr (*Reserved)(void);
} KinsokuSetSuite;
typedef struct ParaFeaturesSuite {
  ASErr (*Reserved)(void);
} ParaFeaturesSuite;
typedef struct ParagraphSuite {
  ASErr (*Reserved)(void);
} ParagraphSuite;
typedef struct ParagraphsIteratorSuite {
  ASErr (*Reserved)(void);
} ParagraphsIteratorSuite;
typedef struct ParaInspectorSuite {
  ASErr (*Reserved)(void);
} ParaInspectorSuite;
typedef struct ParaStyleSuite {
  ASErr (*Reserved)(void);
} ParaStyleSuite;
typedef struct ParaStylesSuite {
  ASErr (*Reserved)(void);
} ParaStylesSuite;
typedef struct ParaStylesIteratorSuite {
  ASErr (*Reserved)(void);
} ParaStylesIteratorSuite;
typedef struct SpellSuite {
  ASErr (*Reserved)(void);
} SpellSuite;
typedef struct StoriesSuite {
  ASErr (*Reserved)(void);
} StoriesSuite;
typedef struct StorySuite {
  ASErr (*Reserved)(void);
} StorySuite;
typedef struct TabStopSuite {
  ASErr (*Reserved)(void);
} TabStopSuite;
typedef struct TabStopsSuite {
  ASErr (*Reserved)(void);
} TabStopsSuite;
typedef struct TabStopsIteratorSuite {
  ASErr (*Reserved)(void);
} TabStopsIteratorSuite;
typedef struct TextRangeSuite {
  ASErr (*Reserved)(void);
} TextRangeSuite;
typedef struct TextRangesSuite {
  ASErr (*Reserved)(void);
} TextRangesSuite;
typedef struct TextRangesIteratorSuite {
  ASErr (*Reserved)(void);
} TextRangesIteratorSuite;
typedef struct TextRunsIteratorSuite {
  ASErr (*Reserved)(void);
} TextRunsIteratorSuite;
typedef struct WordsIteratorSuite {
  ASErr (*Reserved)(void);
} WordsIteratorSuite;

#ifdef __cplusplus
}
#endif

#endif
