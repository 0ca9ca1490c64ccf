/*
 * Each method makes one call into its suite, reached through Holder::suite(), with the reference
 * from ref(), which throws kHostBadParameterErr on a null holder; check turns a non-zero code into
 * ATE::Exception. Getters return their zero- or null-initialised output only after the call
 * succeeded, and returned objects take over the reference the suite gives out.
 */
#include "IText.h"

namespace ATE {

// --- ICharFeatures -------------------------------------------------------------

ICharFeatures::ICharFeatures() { check(suite()->Initialize(&ref_)); }

void ICharFeatures::SetFont(const IFont& font) { check(suite()->SetFont(ref(), font.GetRef())); }

void ICharFeatures::SetFontSize(AIReal size) { check(suite()->SetFontSize(ref(), size)); }

void ICharFeatures::SetTracking(ASInt32 tracking) { check(suite()->SetTracking(ref(), tracking)); }

void ICharFeatures::SetLeading(AIReal leading) { check(suite()->SetLeading(ref(), leading)); }

void ICharFeatures::SetAutoLeading(bool autoLeading) {
  // true goes to the suite as 1, false as 0.
  check(suite()->SetAutoLeading(ref(), autoLeading ? 1 : 0));
}

void ICharFeatures::SetStyleRunAlignment(StyleRunAlignment alignment) {
  check(suite()->SetStyleRunAlignment(ref(), alignment));
}

// --- IParaFeatures -------------------------------------------------------------

IParaFeatures::IParaFeatures() { check(suite()->Initialize(&ref_)); }

void IParaFeatures::SetJustification(ParagraphJustification justification) {
  check(suite()->SetJustification(ref(), justification));
}

// --- IArrayParagraphJustification ------------------------------------------------

ASInt32 IArrayParagraphJustification::GetSize() const {
  ASInt32 size = 0;
  check(suite()->GetSize(ref(), &size));
  return size;
}

ParagraphJustification IArrayParagraphJustification::GetFirst() const {
  ASInt32 j = 0;
  check(suite()->GetFirst(ref(), &j));
  // The suite's integer becomes the enum value of the same number, so 2 gives kCenterJustify.
  return static_cast<ParagraphJustification>(j);
}

// The index goes to the suite unchecked; an out-of-range one shows up only as the suite's error,
// thrown.
ParagraphJustification IArrayParagraphJustification::Item(ASInt32 index) const {
  ASInt32 j = 0;
  check(suite()->Item(ref(), index, &j));
  return static_cast<ParagraphJustification>(j);
}

// --- IParaInspector ----------------------------------------------------------------

IArrayParagraphJustification IParaInspector::GetJustification() const {
  ArrayParagraphJustificationRef array = nullptr;
  // If the suite succeeds but leaves the ref null, the returned holder is null and its getters
  // throw kHostBadParameterErr.
  check(suite()->GetJustification(ref(), &array));
  return IArrayParagraphJustification(array);
}

// --- ITextRange ------------------------------------------------------------------

ASInt32 ITextRange::GetSize() const {
  ASInt32 size = 0;
  check(suite()->GetSize(ref(), &size));
  return size;
}

ASInt32 ITextRange::GetContents(ASUnicode* text, ASInt32 maxLength) const {
  ASInt32 copied = 0;
  // Size the buffer from GetSize first; the returned count, not a terminator, marks the end, as
  // UnicodeString(units, count) expects.
  check(suite()->GetContents(ref(), text, maxLength, &copied));
  return copied;
}

IParaInspector ITextRange::GetParaInspector() const {
  ParaInspectorRef inspector = nullptr;
  check(suite()->GetParaInspector(ref(), &inspector));
  return IParaInspector(inspector);
}

void ITextRange::SetLocalParaFeatures(const IParaFeatures& features) {
  check(suite()->SetLocalParaFeatures(ref(), features.GetRef()));
}

void ITextRange::SetLocalCharFeatures(const ICharFeatures& features) {
  check(suite()->SetLocalCharFeatures(ref(), features.GetRef()));
}

void ITextRange::InsertAfter(const char* text, ASInt32 length) {
  check(suite()->InsertAfter(ref(), text, length));
}

void ITextRange::SetStart(ASInt32 start) { check(suite()->SetStart(ref(), start)); }

void ITextRange::SetEnd(ASInt32 end) { check(suite()->SetEnd(ref(), end)); }

}  // namespace ATE
