// ATE:: text classes: the plug-ins' view of the host's text engine. Each class
// holds one reference to a text-engine object and gives it back when it goes;
// copies share the object. Failures throw ATE::Exception with the suite's code
// (kHostSuiteMissingErr when the module has not acquired the suite).
#pragma once

#include <utility>

#include "ATESuites.h"
#include "ATETypes.h"
#include "SDKErrors.h"
#include "SuiteGlobals.h"

namespace ATE {

enum ParagraphJustification {
  kLeftJustify = 0,
  kRightJustify = 1,
  kCenterJustify = 2,
  kFullJustifyLastLineLeft = 3,
  kFullJustifyLastLineRight = 4,
  kFullJustifyLastLineCenter = 5,
  kFullJustifyLastLineFull = 6,
};

// How runs of different sizes on one line line up.
enum StyleRunAlignment {
  kAlignStylesByBottom = 0,
  kAlignStylesByICFBottom = 1,
  kAlignStylesByRomanHorizontalCenterVertical = 2,
  kAlignStylesByICFTop = 3,
  kAlignStylesByTop = 4,
};

namespace detail {

// One counted reference of a text-engine object, released through the suite
// whose global the module fills when it acquires its suites.
template <class Ref, class Suite, const Suite** Global>
class Holder {
 public:
  Holder() = default;
  explicit Holder(Ref ref) : ref_(ref) {}
  Holder(const Holder& other) : ref_(other.ref_) {
    if (ref_) check(suite()->AddRef(ref_));
  }
  Holder(Holder&& other) noexcept : ref_(other.ref_) { other.ref_ = nullptr; }
  Holder& operator=(Holder other) noexcept {
    std::swap(ref_, other.ref_);
    return *this;
  }
  ~Holder() {
    if (ref_ && *Global) (*Global)->Release(ref_);
  }

  Ref GetRef() const { return ref_; }
  bool IsNull() const { return ref_ == nullptr; }

 protected:
  static const Suite* suite() {
    if (!*Global) throw Exception(kHostSuiteMissingErr);
    return *Global;
  }
  static void check(ASErr e) {
    if (e) throw Exception(e);
  }
  Ref ref() const {
    if (!ref_) throw Exception(kHostBadParameterErr);
    return ref_;
  }
  Ref ref_ = nullptr;
};

}  // namespace detail

// A text-engine font, from the reference AI Font's FontFromFontKey gives.
class IFont : public detail::Holder<FontRef, FontSuite, &sFont> {
 public:
  IFont() = default;
  explicit IFont(FontRef font) : Holder(font) {}  // takes over the reference
};

class ICharFeatures : public detail::Holder<CharFeaturesRef, CharFeaturesSuite, &sCharFeatures> {
 public:
  ICharFeatures();  // a new set with nothing set
  explicit ICharFeatures(CharFeaturesRef features) : Holder(features) {}  // takes it over

  void SetFont(const IFont& font);
  void SetFontSize(AIReal size);
  void SetTracking(ASInt32 tracking);
  void SetLeading(AIReal leading);  // also turns automatic leading off
  void SetAutoLeading(bool autoLeading);
  void SetStyleRunAlignment(StyleRunAlignment alignment);
};

class IParaFeatures : public detail::Holder<ParaFeaturesRef, ParaFeaturesSuite, &sParaFeatures> {
 public:
  IParaFeatures();  // a new set with nothing set
  explicit IParaFeatures(ParaFeaturesRef features) : Holder(features) {}  // takes it over

  void SetJustification(ParagraphJustification justification);
};

class IArrayParagraphJustification
    : public detail::Holder<ArrayParagraphJustificationRef, ArrayParagraphJustificationSuite,
                            &sArrayParagraphJustification> {
 public:
  IArrayParagraphJustification() = default;
  explicit IArrayParagraphJustification(ArrayParagraphJustificationRef array) : Holder(array) {}

  ASInt32 GetSize() const;
  ParagraphJustification GetFirst() const;
  ParagraphJustification Item(ASInt32 index) const;
};

class IParaInspector
    : public detail::Holder<ParaInspectorRef, ParaInspectorSuite, &sParaInspector> {
 public:
  IParaInspector() = default;
  explicit IParaInspector(ParaInspectorRef inspector) : Holder(inspector) {}

  // One entry per paragraph of the range, first paragraph first.
  IArrayParagraphJustification GetJustification() const;
};

class ITextRange : public detail::Holder<TextRangeRef, TextRangeSuite, &sTextRange> {
 public:
  ITextRange() = default;
  // Takes over the reference (as AI Text Frame's GetATETextRange hands it out).
  explicit ITextRange(TextRangeRef range) : Holder(range) {}

  // UTF-16 units; a line break (CR) counts one.
  ASInt32 GetSize() const;
  // Copies the first min(maxLength, size) units, no terminating zero; returns
  // how many were copied.
  ASInt32 GetContents(ASUnicode* text, ASInt32 maxLength) const;
  IParaInspector GetParaInspector() const;
  void SetLocalParaFeatures(const IParaFeatures& features);
  void SetLocalCharFeatures(const ICharFeatures& features);
  // Platform-encoded text, length -1 = up to the terminating zero. The range
  // covers the inserted text afterwards.
  void InsertAfter(const char* text, ASInt32 length = -1);
  // Offsets in the story, in UTF-16 units.
  void SetStart(ASInt32 start);
  void SetEnd(ASInt32 end);
};

}  // namespace ATE
