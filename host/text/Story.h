// The text engine's story: the text of one text frame in UTF-16 with CR (U+000D)
// as the only paragraph break, per-character features and per-paragraph
// justification. A story always has at least one (possibly empty) paragraph.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::text {

// Values the plug-ins see through ATE::ParagraphJustification: only right (1)
// and centre (2) are given meaning by them; everything else reads as left.
enum class Justification : int {
  Left = 0,
  Right = 1,
  Center = 2,
  FullLastLineLeft = 3,
  FullLastLineRight = 4,
  FullLastLineCenter = 5,
  FullLastLineFull = 6,
};

struct CharFeatures {
  std::string font = "Osaka";     // PostScript name, as AI Font's FindFont takes it
  double size = 12.0;             // points
  int tracking = 0;               // 1/1000 em added after each character
  std::optional<double> leading;  // points; none = automatic (1.2 x size)
  int styleRunAlignment = 0;      // ATE::StyleRunAlignment value
  bool operator==(const CharFeatures&) const = default;
};

// One copy of each distinct set of features in the process, shared by every
// stretch of every story that has it: a document of barcodes holds tens of
// thousands of stories with the same two or three. Kept for the life of the
// process, as path styles are. Compares by value, as the features would.
class SharedFeatures {
 public:
  SharedFeatures();
  SharedFeatures(const CharFeatures& features);
  const CharFeatures& get() const { return *features_; }
  operator const CharFeatures&() const { return *features_; }
  const CharFeatures* operator->() const { return features_; }
  bool operator==(const SharedFeatures& other) const {
    return features_ == other.features_ || *features_ == *other.features_;
  }

 private:
  const CharFeatures* features_;
};

// A change to features: only the fields that are set are applied.
struct CharFeaturesPatch {
  std::optional<std::string> font;
  std::optional<double> size;
  std::optional<int> tracking;
  std::optional<double> leading;  // also turns automatic leading off
  std::optional<int> styleRunAlignment;
  // true: automatic leading (whatever `leading` says); false: a fixed leading,
  // `leading` if given, else the current automatic value (1.2 x size).
  std::optional<bool> autoLeading;
  void applyTo(CharFeatures& f) const;
  // Fields set in `later` replace those of this patch.
  void merge(const CharFeaturesPatch& later);
};

struct Run {  // maximal stretch of characters with equal features
  size_t begin, end;
  CharFeatures features;
};

struct Paragraph {  // [begin, end) excludes the CR that ends it
  size_t begin, end;
  Justification justification;
};

// One justification per paragraph, kept as the bytes of a short string: a
// story seldom has more than a few paragraphs, and that many fit inside the
// string itself, so a story needs no block of its own for them.
class Justifications {
 public:
  Justifications(size_t n, Justification j) : values_(n, static_cast<char>(j)) {}
  size_t size() const { return values_.size(); }
  Justification operator[](size_t i) const { return static_cast<Justification>(values_[i]); }
  void set(size_t i, Justification j) { values_[i] = static_cast<char>(j); }
  void insert(size_t at, size_t n, Justification j) { values_.insert(at, n, static_cast<char>(j)); }
  void erase(size_t at, size_t n) { values_.erase(at, n); }
  size_t capacity() const { return values_.capacity(); }
  void reserve(size_t n) { values_.reserve(n); }
  bool operator==(const Justifications&) const = default;

 private:
  std::string values_;
};

class Story {
 public:
  Story();
  explicit Story(std::u16string text, CharFeatures features = {},
                 Justification justification = Justification::Left);

  const std::u16string& text() const { return text_; }
  size_t size() const { return text_.size(); }

  // Features of character i; for i == size(), the features text inserted at
  // the end would take (what an empty range at the end has been given).
  const CharFeatures& featuresAt(size_t i) const;
  std::vector<Run> runs() const;
  std::vector<Paragraph> paragraphs() const;
  size_t paragraphCount() const { return justification_.size(); }
  Justification justificationOf(size_t paragraph) const { return justification_[paragraph]; }
  // Calls f(const Paragraph&) for each paragraph in order, without building
  // a list of them.
  template <class F>
  void forEachParagraph(F&& f) const {
    const std::u16string_view text(text_);
    size_t begin = 0;
    for (size_t k = 0;; ++k) {
      size_t end = std::min(text.find(u'\r', begin), text.size());
      f(Paragraph{begin, end, justification_[k]});
      if (end == text.size()) return;
      begin = end + 1;
    }
  }
  // Calls f(begin, end, const CharFeatures&) for each stretch of equal
  // features within [begin, end) (clamped to the text), in order.
  template <class F>
  void forEachRun(size_t begin, size_t end, F&& f) const {
    end = std::min(end, text_.size());
    if (begin >= end) return;
    auto k = std::upper_bound(features_.begin(), features_.end(), begin,
                              [](size_t at, const Stretch& s) { return at < s.end; });
    for (; begin < end; ++k) {
      size_t stop = std::min(k->end, end);
      f(begin, stop, k->features.get());
      begin = stop;
    }
  }

  // Inserts at pos; the inserted characters take `features`. A CR inside
  // splits its paragraph; the new paragraphs take the justification of the
  // paragraph they were inserted into.
  void insert(size_t pos, std::u16string_view s, const CharFeatures& features);
  void erase(size_t begin, size_t end);
  void setFeatures(size_t begin, size_t end, const CharFeaturesPatch& patch);
  // Every paragraph that [begin, end] touches (an empty range touches the
  // paragraph it stands in).
  void setJustification(size_t begin, size_t end, Justification j);
  // Features that text inserted at the (empty) end of the story will take.
  void setPendingFeatures(const CharFeaturesPatch& patch);

  bool operator==(const Story&) const = default;

 private:
  // Features by stretches: a story's characters nearly all share a few
  // features, and a document holds many stories. Each stretch ends where
  // the next begins, the last at the end of the text; neighbours differ.
  struct Stretch {
    size_t end;
    SharedFeatures features;
    bool operator==(const Stretch&) const = default;
  };
  // A stretch boundary at pos (0 < pos < size()); the index of the stretch
  // that begins there.
  size_t splitAt(size_t pos);
  // Neighbours with equal features become one, empty stretches go.
  static void merge(std::vector<Stretch>& stretches);

  std::u16string text_;
  std::vector<Stretch> features_;
  SharedFeatures pending_;  // for text inserted at the end
  Justifications justification_{1, Justification::Left};
};

}  // namespace host::text
