/* Records of the text-engine suites. Suites not yet called by the SDK text
 * classes have a placeholder member only. Every function returns 0 or a host
 * code; kHostBadParameterErr for a null or unknown reference or out pointer.
 * Objects are the references of ATETypes.h; a reference a function hands out
 * belongs to the caller, who releases it through its suite. */
#ifndef QUENNET_ATETEXTSUITES_H
#define QUENNET_ATETEXTSUITES_H

#include "ASTypes.h"
#include "ATETypes.h"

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
/* "ATE ArrayParagraphJustification Suite": the justification of each paragraph
 * of a range, first paragraph first. Values as ParaFeatures SetJustification. */
typedef struct ArrayParagraphJustificationSuite {
  ASErr (*AddRef)(ArrayParagraphJustificationRef array);
  /* Frees the array when the last reference goes. */
  ASErr (*Release)(ArrayParagraphJustificationRef array);
  ASErr (*GetSize)(ArrayParagraphJustificationRef array, ASInt32* size);
  /* kHostBadParameterErr when the array is empty (no range has no paragraph). */
  ASErr (*GetFirst)(ArrayParagraphJustificationRef array, ASInt32* justification);
  /* kHostBadParameterErr for an index outside [0, size). */
  ASErr (*Item)(ArrayParagraphJustificationRef array, ASInt32 index, ASInt32* justification);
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
/* "ATE CharFeatures Suite": a set of character features, each either set or
 * left alone; applying it to a range changes only the features that are set. */
typedef struct CharFeaturesSuite {
  /* A new set with nothing set, one reference. */
  ASErr (*Initialize)(CharFeaturesRef* features);
  ASErr (*AddRef)(CharFeaturesRef features);
  ASErr (*Release)(CharFeaturesRef features);
  /* The font (from AI Font's FontFromFontKey); the set keeps the font's name,
   * not the reference. */
  ASErr (*SetFont)(CharFeaturesRef features, FontRef font);
  /* Points; kHostBadParameterErr unless finite and > 0. */
  ASErr (*SetFontSize)(CharFeaturesRef features, AIReal size);
  /* 1/1000 em added after each character. */
  ASErr (*SetTracking)(CharFeaturesRef features, ASInt32 tracking);
  /* Points from baseline to baseline; also turns automatic leading off.
   * kHostBadParameterErr unless finite and >= 0. */
  ASErr (*SetLeading)(CharFeaturesRef features, AIReal leading);
  /* On: 1.2 x the size. Off: the leading set, else the automatic value of the
   * moment. The later of SetLeading and SetAutoLeading wins. */
  ASErr (*SetAutoLeading)(CharFeaturesRef features, ASBoolean autoLeading);
  /* 0 to 4 (ATE::StyleRunAlignment); kHostBadParameterErr otherwise. */
  ASErr (*SetStyleRunAlignment)(CharFeaturesRef features, ASInt32 alignment);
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
/* "ATE Font Suite": a text-engine font, as AI Font's FontFromFontKey gives it. */
typedef struct FontSuite {
  ASErr (*AddRef)(FontRef font);
  ASErr (*Release)(FontRef font);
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
/* "ATE ParaFeatures Suite": paragraph features, each set or left alone. */
typedef struct ParaFeaturesSuite {
  /* A new set with nothing set, one reference. */
  ASErr (*Initialize)(ParaFeaturesRef* features);
  ASErr (*AddRef)(ParaFeaturesRef features);
  ASErr (*Release)(ParaFeaturesRef features);
  /* 0 left, 1 right, 2 centre, 3 to 6 full justification with the last line
   * left, right, centred or full (ATE::ParagraphJustification);
   * kHostBadParameterErr otherwise. */
  ASErr (*SetJustification)(ParaFeaturesRef features, ASInt32 justification);
} ParaFeaturesSuite;
typedef struct ParagraphSuite {
  ASErr (*Reserved)(void);
} ParagraphSuite;
typedef struct ParagraphsIteratorSuite {
  ASErr (*Reserved)(void);
} ParagraphsIteratorSuite;
/* "ATE ParaInspector Suite": the paragraph features of a range as they were
 * when the inspector was made. */
typedef struct ParaInspectorSuite {
  ASErr (*AddRef)(ParaInspectorRef inspector);
  ASErr (*Release)(ParaInspectorRef inspector);
  /* A new array (one reference) with one entry per paragraph of the range. */
  ASErr (*GetJustification)(ParaInspectorRef inspector, ArrayParagraphJustificationRef* array);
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
/* "ATE TextRange Suite": a range [start, end) of a story, counted in UTF-16
 * units, CR (U+000D) being the only paragraph break. A range stays on its
 * story as long as it is referenced, also after the art holding the story is
 * gone. Edits through one range move the other ranges of the same story. */
typedef struct TextRangeSuite {
  ASErr (*AddRef)(TextRangeRef range);
  /* Drops one reference; the range goes with the last one. */
  ASErr (*Release)(TextRangeRef range);
  /* The number of UTF-16 units in the range (a CR counts one). */
  ASErr (*GetSize)(TextRangeRef range, ASInt32* size);
  /* Copies the first min(maxLength, size) units of the range into text (no
   * terminating zero) and stores that count in *copied.
   * kHostBadParameterErr for a negative maxLength. */
  ASErr (*GetContents)(TextRangeRef range, ASUnicode* text, ASInt32 maxLength, ASInt32* copied);
  /* A new inspector (one reference) of the paragraphs the range touches; an
   * empty range touches the paragraph it stands in. */
  ASErr (*GetParaInspector)(TextRangeRef range, ParaInspectorRef* inspector);
  /* Applies the features that are set to every paragraph the range touches. */
  ASErr (*SetLocalParaFeatures)(TextRangeRef range, ParaFeaturesRef features);
  /* Applies the features that are set to the range's characters; on an empty
   * range, to the text inserted into it afterwards. */
  ASErr (*SetLocalCharFeatures)(TextRangeRef range, CharFeaturesRef features);
  /* Inserts platform-encoded (Shift-JIS) text after the range's end; length
   * -1 means up to the terminating zero. The range then covers the inserted
   * text too. The text takes the features set on the range while it was empty,
   * else those of the character before it (at the end of the story: what that
   * end has been given). kHostBadParameterErr for a null text with a length,
   * or a length below -1. */
  ASErr (*InsertAfter)(TextRangeRef range, const char* text, ASInt32 length);
  /* Moves the start to an offset of the story (0 to its size); a start after
   * the end takes the end along. Features set on the range while it was empty
   * are forgotten, except at the end of the story, where text appended later
   * still takes them. kHostBadParameterErr outside the story. */
  ASErr (*SetStart)(TextRangeRef range, ASInt32 start);
  /* Moves the end likewise; an end before the start takes the start along. */
  ASErr (*SetEnd)(TextRangeRef range, ASInt32 end);
  ASErr (*GetStart)(TextRangeRef range, ASInt32* start);
  ASErr (*GetEnd)(TextRangeRef range, ASInt32* end);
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
