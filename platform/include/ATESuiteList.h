/* X-macro list of the text-engine suites, in suite-table order.
 * ATE_SUITE(X) expands once per suite "ATE " #X " Suite", version 1. */
#ifndef QUENNET_ATESUITELIST_H
#define QUENNET_ATESUITELIST_H

/* The caller passes a one-argument macro, and the list applies it to each bare suite token in
   turn. With #X the macro yields the name string, so ATE_SUITE(TextRange) gives "ATE TextRange
   Suite"; with ## it can build identifiers. Position matters because the list is table order:
   TextRange is the 74th of 78 entries (index 73), and inserting or moving an entry shifts the
   index of every suite after it. Each line but the last must end in a backslash, so appending
   after WordsIterator means adding one to that line, or the list ends early. */
#define ATE_SUITE_LIST(ATE_SUITE)            \
  ATE_SUITE(ApplicationPaint)                \
  ATE_SUITE(CompFont)                        \
  ATE_SUITE(CompFontClass)                   \
  ATE_SUITE(CompFontClassSet)                \
  ATE_SUITE(CompFontComponent)               \
  ATE_SUITE(CompFontSet)                     \
  ATE_SUITE(GlyphRun)                        \
  ATE_SUITE(GlyphRunsIterator)               \
  ATE_SUITE(MojiKumi)                        \
  ATE_SUITE(MojiKumiSet)                     \
  ATE_SUITE(TextFrame)                       \
  ATE_SUITE(TextFramesIterator)              \
  ATE_SUITE(TextLine)                        \
  ATE_SUITE(TextLinesIterator)               \
  ATE_SUITE(TextResources)                   \
  ATE_SUITE(ApplicationTextResources)        \
  ATE_SUITE(DocumentTextResources)           \
  ATE_SUITE(VersionInfo)                     \
  ATE_SUITE(ArrayApplicationPaintRef)        \
  ATE_SUITE(ArrayReal)                       \
  ATE_SUITE(ArrayBool)                       \
  ATE_SUITE(ArrayInteger)                    \
  ATE_SUITE(ArrayLineCapType)                \
  ATE_SUITE(ArrayFigureStyle)                \
  ATE_SUITE(ArrayLineJoinType)               \
  ATE_SUITE(ArrayWariChuJustification)       \
  ATE_SUITE(ArrayStyleRunAlignment)          \
  ATE_SUITE(ArrayAutoKernType)               \
  ATE_SUITE(ArrayBaselineDirection)          \
  ATE_SUITE(ArrayLanguage)                   \
  ATE_SUITE(ArrayFontCapsOption)             \
  ATE_SUITE(ArrayFontBaselineOption)         \
  ATE_SUITE(ArrayFontOpenTypePositionOption) \
  ATE_SUITE(ArrayUnderlinePosition)          \
  ATE_SUITE(ArrayStrikethroughPosition)      \
  ATE_SUITE(ArrayParagraphJustification)     \
  ATE_SUITE(ArrayArrayReal)                  \
  ATE_SUITE(ArrayBurasagariType)             \
  ATE_SUITE(ArrayPreferredKinsokuOrder)      \
  ATE_SUITE(ArrayKinsokuRef)                 \
  ATE_SUITE(ArrayMojiKumiRef)                \
  ATE_SUITE(ArrayMojiKumiSetRef)             \
  ATE_SUITE(ArrayTabStopsRef)                \
  ATE_SUITE(ArrayLeadingType)                \
  ATE_SUITE(ArrayFontRef)                    \
  ATE_SUITE(ArrayGlyphID)                    \
  ATE_SUITE(ArrayRealPoint)                  \
  ATE_SUITE(ArrayRealMatrix)                 \
  ATE_SUITE(CharFeatures)                    \
  ATE_SUITE(CharInspector)                   \
  ATE_SUITE(CharStyle)                       \
  ATE_SUITE(CharStyles)                      \
  ATE_SUITE(CharStylesIterator)              \
  ATE_SUITE(Find)                            \
  ATE_SUITE(Font)                            \
  ATE_SUITE(Glyph)                           \
  ATE_SUITE(Glyphs)                          \
  ATE_SUITE(GlyphsIterator)                  \
  ATE_SUITE(Kinsoku)                         \
  ATE_SUITE(KinsokuSet)                      \
  ATE_SUITE(ParaFeatures)                    \
  ATE_SUITE(Paragraph)                       \
  ATE_SUITE(ParagraphsIterator)              \
  ATE_SUITE(ParaInspector)                   \
  ATE_SUITE(ParaStyle)                       \
  ATE_SUITE(ParaStyles)                      \
  ATE_SUITE(ParaStylesIterator)              \
  ATE_SUITE(Spell)                           \
  ATE_SUITE(Stories)                         \
  ATE_SUITE(Story)                           \
  ATE_SUITE(TabStop)                         \
  ATE_SUITE(TabStops)                        \
  ATE_SUITE(TabStopsIterator)                \
  ATE_SUITE(TextRange)                       \
  ATE_SUITE(TextRanges)                      \
  ATE_SUITE(TextRangesIterator)              \
  ATE_SUITE(TextRunsIterator)                \
  ATE_SUITE(WordsIterator)

/* The list entries carry no version of their own, so every expansion of ATE_SUITE_LIST is paired
   with this one value. Changing it changes the version of all 78 suites at once, and this constant
   cannot give any entry a different one. A caller that builds a name/version pair per entry, for
   example {"ATE Font Suite", kATESuiteVersion}, gets version 1 for each. Asking the host for a
   pair it lacks ends in kHostSuiteMissingErr. */
#define kATESuiteVersion 1

#endif
