// The text-engine suites the SDK text classes call: ranges over stories,
// character and paragraph features, the paragraph inspector and its array,
// and fonts.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ATESuites.h"
#include "Encoding.h"
#include "TextLimits.h"
#include "TextObjects.h"
#include "TextRanges.h"
#include "../loader/Guard.h"
#include "../loader/SuiteRegistry.h"

namespace host::text {

// Each thread keeps its own copy of the units that RangeGetContents last copied out; every
// successful call replaces it, and a call that copies nothing leaves it empty.
std::u16string& lastContents() {
  thread_local std::u16string units;
  return units;
}

namespace {

// Each name is both the key the suite is registered under in registerATESuites and the suite label
// passed to guarded by every function of that suite.
constexpr const char* kTextRange = "ATE TextRange Suite";
constexpr const char* kCharFeatures = "ATE CharFeatures Suite";
constexpr const char* kParaFeatures = "ATE ParaFeatures Suite";
constexpr const char* kParaInspector = "ATE ParaInspector Suite";
constexpr const char* kArrayJustification = "ATE ArrayParagraphJustification Suite";
constexpr const char* kFont = "ATE Font Suite";

// A story may have been edited by the host behind its ranges' backs; a range
// never reaches past its story's end.
_TextRange& range(TextRangeRef ref) {
  // The clamped bounds are written back into the range itself, so later calls see them too. For
  // example, if the story shrank to 5 units, [3,8] becomes [3,5]; if it shrank to 2, it becomes
  // the empty range [2,2].
  _TextRange& r = checked(ref);
  r.end = std::min(r.end, r.story->size());
  r.begin = std::min(r.begin, r.end);
  return r;
}

// Counts the '\r' breaks before pos, which is the index of the paragraph holding pos. In "ab\rcd",
// pos 4 has one break before it, so it is in paragraph 1. A pos past the end counts the whole
// text.
size_t paragraphIndex(const std::u16string& text, size_t pos) {
  return std::count(text.begin(), text.begin() + std::min(pos, text.size()), u'\r');
}

// The story's size itself is accepted, since a position may sit just after the last unit. Negative
// values and values past the end are refused.
size_t offset(const _TextRange& r, ASInt32 value) {
  if (value < 0 || static_cast<size_t>(value) > r.story->size())
    throw HostError(kHostBadParameterErr, "offset outside the story");
  return static_cast<size_t>(value);
}

// --- TextRange ---------------------------------------------------------------

ASErr RangeAddRef(TextRangeRef r) {
  return guarded(kTextRange, "AddRef", [&] {
    addRef(r);
    return kNoErr;
  });
}

ASErr RangeRelease(TextRangeRef r) {
  return guarded(kTextRange, "Release", [&] {
    release(r);
    return kNoErr;
  });
}

ASErr RangeGetSize(TextRangeRef ref, ASInt32* size) {
  return guarded(kTextRange, "GetSize", [&] {
    _TextRange& r = range(ref);
    // This is the length after clamping, so it never counts units beyond the story's end.
    out(size) = static_cast<ASInt32>(r.end - r.begin);
    return kNoErr;
  });
}

ASErr RangeGetContents(TextRangeRef ref, ASUnicode* text, ASInt32 maxLength, ASInt32* copied) {
  return guarded(kTextRange, "GetContents", [&] {
    _TextRange& r = range(ref);
    out(copied);
    // A zero maxLength may come with a null buffer and copies nothing. Otherwise n is the smaller
    // of the buffer and the range: a 10-unit range read into a 4-unit buffer copies its first 4
    // units and reports 4. No terminator is written.
    if (maxLength < 0 || (maxLength > 0 && !text))
      throw HostError(kHostBadParameterErr, "bad buffer");
    size_t n = std::min(static_cast<size_t>(maxLength), r.end - r.begin);
    const std::u16string& s = r.story->text();
    std::copy(s.begin() + r.begin, s.begin() + r.begin + n, text);
    *copied = static_cast<ASInt32>(n);
    lastContents().assign(s, r.begin, n);
    return kNoErr;
  });
}

ASErr RangeGetParaInspector(TextRangeRef ref, ParaInspectorRef* inspector) {
  return guarded(kTextRange, "GetParaInspector", [&] {
    _TextRange& r = range(ref);
    out(inspector);
    const std::u16string& s = r.story->text();
    size_t first = paragraphIndex(s, r.begin);
    // The last paragraph is found from the unit before end, so a range that ends just after a '\r'
    // does not take in the next paragraph. An empty range uses its begin.
    size_t last = paragraphIndex(s, r.end > r.begin ? r.end - 1 : r.begin);
    const Story& story = *r.story;
    // Adding one turns last into an exclusive bound; the clamp keeps it within the story's
    // paragraph count.
    last = std::min(last + 1, story.paragraphCount());
    // The array starts as Left for every slot and is empty when first is at or past the clamped
    // bound. The loop then overwrites each slot with its paragraph's own justification.
    Justifications j(last - std::min(first, last), Justification::Left);
    for (size_t p = first; p < last; ++p) j.set(p - first, story.justificationOf(p));
    *inspector = make(_ParaInspector{.justifications = std::move(j)});
    return kNoErr;
  });
}

ASErr RangeSetLocalParaFeatures(TextRangeRef ref, ParaFeaturesRef features) {
  return guarded(kTextRange, "SetLocalParaFeatures", [&] {
    _TextRange& r = range(ref);
    const _ParaFeatures& f = checked(features);
    // A features object whose justification was never set leaves the story unchanged.
    if (f.justification) r.story->setJustification(r.begin, r.end, *f.justification);
    return kNoErr;
  });
}

ASErr RangeSetLocalCharFeatures(TextRangeRef ref, CharFeaturesRef features) {
  return guarded(kTextRange, "SetLocalCharFeatures", [&] {
    _TextRange& r = range(ref);
    const _CharFeatures& f = checked(features);
    r.story->setFeatures(r.begin, r.end, f.patch);
    // An empty range changes no characters. The patch is instead kept in pending, merged with
    // earlier ones, so the next InsertAfter on this range gives the new text these features.
    if (r.begin == r.end) {
      if (!r.pending) r.pending.emplace();
      r.pending->merge(f.patch);
    }
    return kNoErr;
  });
}

ASErr RangeInsertAfter(TextRangeRef ref, const char* text, ASInt32 length) {
  return guarded(kTextRange, "InsertAfter", [&] {
    _TextRange& r = range(ref);
    if (length < -1 || (!text && length != 0)) throw HostError(kHostBadParameterErr, "bad text");
    // A length of -1 reads text up to its terminating NUL; any other length is taken as the exact
    // byte count, so embedded NULs pass through.
    std::string_view bytes =
        length == -1 ? std::string_view(text) : std::string_view(text, static_cast<size_t>(length));
    std::u16string units;
    try {
      units = sjisToUtf16(bytes);
    } catch (const EncodingError& e) {
      const std::string what =
          "the text a plug-in inserts (\"" + readableSjis(bytes) + "\"): " + e.what();
      noteRefusal(kTextRange, "InsertAfter", what.c_str());
      throw HostError(kHostBadParameterErr, what);
    }
    // An empty insert returns before anything moves, so a pending patch is kept for the next
    // insert.
    if (units.empty()) return kNoErr;

    Story& story = *r.story;
    // The text goes in at the range's end, that is after the range.
    const size_t pos = r.end, n = units.size();
    // New text takes the features of the unit before it; at the story's start or end, featuresAt
    // is asked for pos itself. The pending patch is then laid over those features.
    CharFeatures features = story.featuresAt(pos == story.size() || pos == 0 ? pos : pos - 1);
    if (r.pending) r.pending->applyTo(features);
    story.insert(pos, units, features);

    // Other ranges of the story keep covering the same characters.
    live<_TextRange>().forEach([&](_TextRange* other) {
      if (other == &r || other->story != r.story) return;
      bool emptyHere = other->begin == pos && other->end == pos;
      if (other->end > pos || emptyHere) other->end += n;
      if (other->begin >= pos) other->begin += n;
    });
    // The range now covers what it held plus the inserted text. Its pending patch has been used,
    // so it is dropped.
    r.end += n;
    r.pending.reset();
    return kNoErr;
  });
}

ASErr RangeSetStart(TextRangeRef ref, ASInt32 start) {
  return guarded(kTextRange, "SetStart", [&] {
    _TextRange& r = range(ref);
    // When begin passes end, end is pushed up to meet it: [4,6] with start 8 becomes [8,8]. Moving
    // the range discards any pending patch.
    r.begin = offset(r, start);
    r.end = std::max(r.end, r.begin);
    r.pending.reset();
    return kNoErr;
  });
}

ASErr RangeSetEnd(TextRangeRef ref, ASInt32 end) {
  return guarded(kTextRange, "SetEnd", [&] {
    _TextRange& r = range(ref);
    // When end falls below begin, begin is pulled down to meet it: [4,6] with end 2 becomes [2,2].
    r.end = offset(r, end);
    r.begin = std::min(r.begin, r.end);
    r.pending.reset();
    return kNoErr;
  });
}

ASErr RangeGetStart(TextRangeRef ref, ASInt32* start) {
  return guarded(kTextRange, "GetStart", [&] {
    out(start) = static_cast<ASInt32>(range(ref).begin);
    return kNoErr;
  });
}

ASErr RangeGetEnd(TextRangeRef ref, ASInt32* end) {
  return guarded(kTextRange, "GetEnd", [&] {
    out(end) = static_cast<ASInt32>(range(ref).end);
    return kNoErr;
  });
}

const TextRangeSuite kTextRangeSuite = {
    RangeAddRef,
    RangeRelease,
    RangeGetSize,
    RangeGetContents,
    RangeGetParaInspector,
    RangeSetLocalParaFeatures,
    RangeSetLocalCharFeatures,
    RangeInsertAfter,
    RangeSetStart,
    RangeSetEnd,
    RangeGetStart,
    RangeGetEnd,
};

// --- CharFeatures ------------------------------------------------------------

ASErr CharInitialize(CharFeaturesRef* features) {
  return guarded(kCharFeatures, "Initialize", [&] {
    out(features) = make(_CharFeatures{});
    return kNoErr;
  });
}

ASErr CharAddRef(CharFeaturesRef f) {
  return guarded(kCharFeatures, "AddRef", [&] {
    addRef(f);
    return kNoErr;
  });
}

ASErr CharRelease(CharFeaturesRef f) {
  return guarded(kCharFeatures, "Release", [&] {
    release(f);
    return kNoErr;
  });
}

// The change is built in a fresh patch and merged only after the lambda returns, so a value the
// lambda rejects by throwing leaves the features as they were.
template <class F>
ASErr setChar(const char* function, CharFeaturesRef ref, F&& change) {
  return guarded(kCharFeatures, function, [&] {
    CharFeaturesPatch p;
    change(p);
    checked(ref).patch.merge(p);
    return kNoErr;
  });
}

ASErr CharSetFont(CharFeaturesRef ref, FontRef font) {
  return setChar("SetFont", ref,
                 [&](CharFeaturesPatch& p) { p.font = checked(font).postScriptName; });
}

ASErr CharSetFontSize(CharFeaturesRef ref, AIReal size) {
  return setChar("SetFontSize", ref, [&](CharFeaturesPatch& p) {
    // The size must be finite and above zero. The limits check is applied separately and is
    // reported through limits::refuse, not as a bad parameter.
    if (!std::isfinite(size) || size <= 0) throw HostError(kHostBadParameterErr, "bad font size");
    if (!limits::fontSizeOk(size)) limits::refuse("a font size of " + std::to_string(size) + " pt");
    p.size = size;
  });
}

ASErr CharSetTracking(CharFeaturesRef ref, ASInt32 tracking) {
  return setChar("SetTracking", ref, [&](CharFeaturesPatch& p) {
    if (!limits::trackingOk(tracking))
      limits::refuse("a tracking of " + std::to_string(tracking) + "/1000 em");
    p.tracking = tracking;
  });
}

ASErr CharSetLeading(CharFeaturesRef ref, AIReal leading) {
  return setChar("SetLeading", ref, [&](CharFeaturesPatch& p) {
    if (!std::isfinite(leading) || leading < 0)
      throw HostError(kHostBadParameterErr, "bad leading");
    if (!limits::leadingOk(leading))
      limits::refuse("a leading of " + std::to_string(leading) + " pt");
    p.leading = leading;
  });
}

ASErr CharSetAutoLeading(CharFeaturesRef ref, ASBoolean autoLeading) {
  return setChar("SetAutoLeading", ref,
                 [&](CharFeaturesPatch& p) { p.autoLeading = autoLeading != 0; });
}

ASErr CharSetStyleRunAlignment(CharFeaturesRef ref, ASInt32 alignment) {
  return setChar("SetStyleRunAlignment", ref, [&](CharFeaturesPatch& p) {
    // Only the values 0 through 4 are accepted.
    if (alignment < 0 || alignment > 4)
      throw HostError(kHostBadParameterErr, "bad style-run alignment");
    p.styleRunAlignment = alignment;
  });
}

const CharFeaturesSuite kCharFeaturesSuite = {
    CharInitialize, CharAddRef,         CharRelease,
    CharSetFont,    CharSetFontSize,    CharSetTracking,
    CharSetLeading, CharSetAutoLeading, CharSetStyleRunAlignment,
};

// --- ParaFeatures ------------------------------------------------------------

ASErr ParaInitialize(ParaFeaturesRef* features) {
  return guarded(kParaFeatures, "Initialize", [&] {
    out(features) = make(_ParaFeatures{});
    return kNoErr;
  });
}

ASErr ParaAddRef(ParaFeaturesRef f) {
  return guarded(kParaFeatures, "AddRef", [&] {
    addRef(f);
    return kNoErr;
  });
}

ASErr ParaRelease(ParaFeaturesRef f) {
  return guarded(kParaFeatures, "Release", [&] {
    release(f);
    return kNoErr;
  });
}

ASErr ParaSetJustification(ParaFeaturesRef ref, ASInt32 justification) {
  return guarded(kParaFeatures, "SetJustification", [&] {
    _ParaFeatures& f = checked(ref);
    // The accepted range runs over the enum's values from Left to FullLastLineFull inclusive.
    if (justification < static_cast<int>(Justification::Left) ||
        justification > static_cast<int>(Justification::FullLastLineFull))
      throw HostError(kHostBadParameterErr, "bad justification");
    f.justification = static_cast<Justification>(justification);
    return kNoErr;
  });
}

const ParaFeaturesSuite kParaFeaturesSuite = {ParaInitialize, ParaAddRef, ParaRelease,
                                              ParaSetJustification};

// --- ParaInspector -----------------------------------------------------------

ASErr InspectorAddRef(ParaInspectorRef i) {
  return guarded(kParaInspector, "AddRef", [&] {
    addRef(i);
    return kNoErr;
  });
}

ASErr InspectorRelease(ParaInspectorRef i) {
  return guarded(kParaInspector, "Release", [&] {
    release(i);
    return kNoErr;
  });
}

ASErr InspectorGetJustification(ParaInspectorRef ref, ArrayParagraphJustificationRef* array) {
  return guarded(kParaInspector, "GetJustification", [&] {
    const _ParaInspector& i = checked(ref);
    // The array gets its own copy of the inspector's justifications, so releasing the inspector
    // does not affect it.
    out(array) = make(_ArrayParagraphJustification{.items = i.justifications});
    return kNoErr;
  });
}

const ParaInspectorSuite kParaInspectorSuite = {InspectorAddRef, InspectorRelease,
                                                InspectorGetJustification};

// --- ArrayParagraphJustification ---------------------------------------------

ASErr ArrayAddRef(ArrayParagraphJustificationRef a) {
  return guarded(kArrayJustification, "AddRef", [&] {
    addRef(a);
    return kNoErr;
  });
}

ASErr ArrayRelease(ArrayParagraphJustificationRef a) {
  return guarded(kArrayJustification, "Release", [&] {
    release(a);
    return kNoErr;
  });
}

ASErr ArrayGetSize(ArrayParagraphJustificationRef ref, ASInt32* size) {
  return guarded(kArrayJustification, "GetSize", [&] {
    out(size) = static_cast<ASInt32>(checked(ref).items.size());
    return kNoErr;
  });
}

ASErr ArrayItem(ArrayParagraphJustificationRef ref, ASInt32 index, ASInt32* justification) {
  return guarded(kArrayJustification, "Item", [&] {
    const auto& items = checked(ref).items;
    out(justification);
    // The index must lie in [0, size). An out-of-range index writes nothing to the result.
    if (index < 0 || static_cast<size_t>(index) >= items.size())
      throw HostError(kHostBadParameterErr, "index outside the array");
    *justification = static_cast<ASInt32>(items[index]);
    return kNoErr;
  });
}

ASErr ArrayGetFirst(ArrayParagraphJustificationRef ref, ASInt32* justification) {
  return guarded(kArrayJustification, "GetFirst", [&] {
    const auto& items = checked(ref).items;
    out(justification);
    // An empty array has no first item, so the call is refused.
    if (items.size() == 0) throw HostError(kHostBadParameterErr, "empty array");
    *justification = static_cast<ASInt32>(items[0]);
    return kNoErr;
  });
}

// The table's order, not the order of the definitions, fills the suite: GetFirst comes before Item
// here.
const ArrayParagraphJustificationSuite kArrayJustificationSuite = {
    ArrayAddRef, ArrayRelease, ArrayGetSize, ArrayGetFirst, ArrayItem};

// --- Font --------------------------------------------------------------------

ASErr FontAddRef(FontRef f) {
  return guarded(kFont, "AddRef", [&] {
    addRef(f);
    return kNoErr;
  });
}

ASErr FontRelease(FontRef f) {
  return guarded(kFont, "Release", [&] {
    release(f);
    return kNoErr;
  });
}

const FontSuite kFontSuite = {FontAddRef, FontRelease};

}  // namespace

TextRangeRef newTextRange(std::shared_ptr<Story> story, size_t begin, size_t end) {
  // This runs outside guarded, so a missing story is reported by a standard exception rather than
  // an ASErr. The bounds are clamped as in range(): for a 5-unit story, begin 7 and end 9 give
  // [5,5].
  if (!story) throw std::invalid_argument("a text range needs a story");
  end = std::min(end, story->size());
  begin = std::min(begin, end);
  return make(_TextRange{.story = std::move(story), .begin = begin, .end = end});
}

size_t liveTextObjects() {
  // This is the sum over all six kinds of text object still alive, whatever story or suite they
  // belong to.
  return live<_TextRange>().size() + live<_CharFeatures>().size() + live<_ParaFeatures>().size() +
         live<_ParaInspector>().size() + live<_ArrayParagraphJustification>().size() +
         live<_Font>().size();
}

void registerATESuites(SuiteRegistry& r) {
  // All six suites are registered under the one kATESuiteVersion.
  r.add(kTextRange, kATESuiteVersion, &kTextRangeSuite);
  r.add(kCharFeatures, kATESuiteVersion, &kCharFeaturesSuite);
  r.add(kParaFeatures, kATESuiteVersion, &kParaFeaturesSuite);
  r.add(kParaInspector, kATESuiteVersion, &kParaInspectorSuite);
  r.add(kArrayJustification, kATESuiteVersion, &kArrayJustificationSuite);
  r.add(kFont, kATESuiteVersion, &kFontSuite);
}

}  // namespace host::text
