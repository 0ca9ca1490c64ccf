/*
 * Holds a UTF-16 text with its character features as stretches sorted by end index, each running
 * from the previous end, plus one justification per paragraph ('\r' separates paragraphs).
 * Features are interned, so stretches with equal features share one stored copy. `pending_` holds
 * the features past the end of the text. insert, erase and setFeatures adjust the stretch ends and
 * then call merge, so stretches stay non-empty and neighbours differ.
 */
#include "Story.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <unordered_set>

namespace host::text {

// autoLeading is applied after leading: true clears any leading, so 1.2 × size applies later;
// false fixes the current automatic value, e.g. size 10 stores leading 12.
void CharFeaturesPatch::applyTo(CharFeatures& f) const {
  if (font) f.font = *font;
  if (size) f.size = *size;
  if (tracking) f.tracking = *tracking;
  if (leading) f.leading = *leading;
  if (styleRunAlignment) f.styleRunAlignment = *styleRunAlignment;
  if (autoLeading) {
    if (*autoLeading)
      f.leading.reset();
    else if (!f.leading)
      f.leading = 1.2 * f.size;
  }
}

// If `later` carries both a leading and autoLeading, its autoLeading is copied after the reset and
// so wins, as in applyTo.
void CharFeaturesPatch::merge(const CharFeaturesPatch& later) {
  if (later.font) font = later.font;
  if (later.size) size = later.size;
  if (later.tracking) tracking = later.tracking;
  if (later.leading) {
    leading = later.leading;
    autoLeading.reset();  // a leading set later turns automatic leading off again
  }
  if (later.styleRunAlignment) styleRunAlignment = later.styleRunAlignment;
  if (later.autoLeading) autoLeading = later.autoLeading;
}

namespace {

// Equal as the same bits: a leading of -0 stays -0 when its story is written.
struct SameBits {
  // Comparing bits tells -0 from +0, which == would treat as equal.
  static uint64_t bits(double v) { return std::bit_cast<uint64_t>(v); }
  bool operator()(const CharFeatures& a, const CharFeatures& b) const {
    return a.font == b.font && bits(a.size) == bits(b.size) && a.tracking == b.tracking &&
           a.leading.has_value() == b.leading.has_value() &&
           (!a.leading || bits(*a.leading) == bits(*b.leading)) &&
           a.styleRunAlignment == b.styleRunAlignment;
  }
  // An absent leading hashes as 1; the equality check still tells it from a leading whose bits are
  // 1.
  size_t operator()(const CharFeatures& f) const {
    size_t h = std::hash<std::string>{}(f.font);
    for (uint64_t v : {bits(f.size), uint64_t(uint32_t(f.tracking)),
                       f.leading ? bits(*f.leading) : 1, uint64_t(uint32_t(f.styleRunAlignment))})
      h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    return h;
  }
};

// Elements of an unordered_set keep their addresses through rehashing, so the returned pointer
// stays valid as long as the set. Equal features therefore share one pointer.
const CharFeatures* intern(const CharFeatures& features) {
  static std::unordered_set<CharFeatures, SameBits, SameBits> kept;
  // Stories are made one after another with the same features.
  static const CharFeatures* last = nullptr;
  if (last && SameBits{}(*last, features)) return last;
  return last = &*kept.insert(features).first;
}

}  // namespace

SharedFeatures::SharedFeatures() {
  static const CharFeatures* const kDefault = intern(CharFeatures{});
  features_ = kDefault;
}

SharedFeatures::SharedFeatures(const CharFeatures& features) : features_(intern(features)) {}

Story::Story() = default;

// One justification per paragraph, e.g. "a\rb" gets two. An empty text gets no stretch, only
// pending features.
Story::Story(std::u16string text, CharFeatures features, Justification justification)
    : text_(std::move(text)),
      pending_(features),
      justification_(1 + std::count(text_.begin(), text_.end(), u'\r'), justification) {
  if (!text_.empty()) features_.push_back({text_.size(), pending_});
}

// upper_bound finds the first stretch ending after i, e.g. with ends {3,7}, i = 3 falls in the
// second. Indices at or past the end get the pending features.
const CharFeatures& Story::featuresAt(size_t i) const {
  if (i >= text_.size()) return pending_.get();
  auto it = std::upper_bound(features_.begin(), features_.end(), i,
                             [](size_t at, const Stretch& s) { return at < s.end; });
  return it->features;
}

std::vector<Run> Story::runs() const {
  std::vector<Run> out;
  out.reserve(features_.size());
  size_t begin = 0;
  for (const Stretch& s : features_) {
    out.push_back({begin, s.end, s.features.get()});
    begin = s.end;
  }
  return out;
}

// Needs pos below the last end, or the loop runs past the vector. Returns the index of the stretch
// that starts at pos, e.g. ends {5} and pos 2 become {2,5} and the result is 1.
size_t Story::splitAt(size_t pos) {
  size_t k = 0;
  while (features_[k].end <= pos) ++k;
  size_t begin = k ? features_[k - 1].end : 0;
  if (begin == pos) return k;
  features_.insert(features_.begin() + k, Stretch{pos, features_[k].features});
  return k + 1;
}

// A stretch ending where the previous one ended is empty and is dropped. A stretch with the same
// features as the last kept one extends it.
void Story::merge(std::vector<Stretch>& stretches) {
  // In place: the kept stretches move towards the front.
  size_t kept = 0, begin = 0;
  for (size_t k = 0; k < stretches.size(); ++k) {
    Stretch& s = stretches[k];
    if (s.end == begin) continue;
    begin = s.end;
    if (kept && stretches[kept - 1].features == s.features)
      stretches[kept - 1].end = s.end;
    else if (kept++ != k)
      stretches[kept - 1] = std::move(s);
  }
  stretches.erase(stretches.begin() + kept, stretches.end());
}

std::vector<Paragraph> Story::paragraphs() const {
  std::vector<Paragraph> out;
  out.reserve(justification_.size());
  forEachParagraph([&](const Paragraph& p) { out.push_back(p); });
  return out;
}

namespace {
SharedFeatures patched(const CharFeatures& features, const CharFeaturesPatch& patch) {
  CharFeatures f = features;
  patch.applyTo(f);
  return f;
}

// The paragraph index of pos is the number of breaks before it.
size_t paragraphOf(const std::u16string& t, size_t pos) {
  return std::count(t.begin(), t.begin() + std::min(pos, t.size()), u'\r');
}

// Room for `extra` more items, growing by at least half so that a story built
// piece by piece is not copied at every piece.
template <class C>
void roomFor(C& c, size_t extra) {
  // E.g. size 10, capacity 10 and one more item reserve 15.
  if (c.size() + extra > c.capacity()) c.reserve(std::max(c.size() + extra, c.capacity() * 3 / 2));
}
}  // namespace

// If pos falls strictly inside stretch k, that stretch is cut in two around the new text. At the
// end of the text, k is past the last stretch and the new stretch is appended. The new breaks take
// the justification of the paragraph they split.
void Story::insert(size_t pos, std::u16string_view s, const CharFeatures& features) {
  pos = std::min(pos, text_.size());
  if (s.empty()) return;
  const size_t n = s.size();
  const size_t para = paragraphOf(text_, pos);
  const size_t breaks = std::count(s.begin(), s.end(), u'\r');
  // The stretch the new text goes into or before; ends from there on move by n.
  size_t k = 0;
  while (k < features_.size() && features_[k].end <= pos) ++k;
  const bool inside = k < features_.size() && (k ? features_[k - 1].end : 0) < pos;
  // Copies and room first, so that nothing can fail once the story changes.
  Stretch added{pos + n, features};
  std::optional<Stretch> front;
  if (inside) front.emplace(Stretch{pos, features_[k].features});
  roomFor(text_, n);
  roomFor(justification_, breaks);
  roomFor(features_, 2);
  features_.insert(features_.begin() + k, std::move(added));
  if (front)
    features_.insert(features_.begin() + k++, std::move(*front));  // goes round the new text
  ++k;
  for (; k < features_.size(); ++k) features_[k].end += n;
  merge(features_);
  justification_.insert(para + 1, breaks, justification_[para]);
  text_.insert(pos, s);
}

// Ends inside the erased range collapse to `begin`, and merge drops the resulting empty stretches.
// E.g. ends {3,8} with [2,5) erased become {2,5}. One justification entry goes per erased break,
// so the first paragraph's entry is kept.
void Story::erase(size_t begin, size_t end) {
  end = std::min(end, text_.size());
  if (begin >= end) return;
  size_t firstPara = paragraphOf(text_, begin);
  size_t breaks = std::count(text_.begin() + begin, text_.begin() + end, u'\r');
  text_.erase(begin, end - begin);
  for (Stretch& s : features_)
    s.end = s.end <= begin ? s.end : s.end >= end ? s.end - (end - begin) : begin;
  merge(features_);
  justification_.erase(firstPara + 1, breaks);
}

// Splitting at both ends confines the patch to [begin,end). A range reaching the end also patches
// the pending features, even when it is empty.
void Story::setFeatures(size_t begin, size_t end, const CharFeaturesPatch& patch) {
  end = std::min(end, text_.size());
  if (begin < end) {
    size_t first = begin > 0 ? splitAt(begin) : 0;
    size_t last = end < text_.size() ? splitAt(end) : features_.size();
    for (size_t k = first; k < last; ++k)
      features_[k].features = patched(features_[k].features, patch);
    merge(features_);
  }
  if (end == text_.size()) pending_ = patched(pending_, patch);
}

void Story::setJustification(size_t begin, size_t end, Justification j) {
  size_t first = paragraphOf(text_, begin);
  // Using end - 1 keeps a range that ends just after a break from taking the next paragraph. An
  // empty range touches only the paragraph of begin.
  size_t last = paragraphOf(text_, end > begin ? end - 1 : begin);
  for (size_t p = first; p <= last && p < justification_.size(); ++p) justification_.set(p, j);
}

void Story::setPendingFeatures(const CharFeaturesPatch& patch) {
  pending_ = patched(pending_, patch);
}

}  // namespace host::text
