#include "Story.h"

#include <algorithm>

namespace host::text {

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

Story::Story() : justification_{Justification::Left} {}

Story::Story(std::u16string text, CharFeatures features, Justification justification)
    : text_(std::move(text)), pending_(features) {
  if (!text_.empty()) features_.push_back({text_.size(), std::move(features)});
  justification_.assign(1 + std::count(text_.begin(), text_.end(), u'\r'), justification);
}

const CharFeatures& Story::featuresAt(size_t i) const {
  if (i >= text_.size()) return pending_;
  auto it = std::upper_bound(features_.begin(), features_.end(), i,
                             [](size_t at, const Stretch& s) { return at < s.end; });
  return it->features;
}

std::vector<Run> Story::runs() const {
  std::vector<Run> out;
  out.reserve(features_.size());
  size_t begin = 0;
  for (const Stretch& s : features_) {
    out.push_back({begin, s.end, s.features});
    begin = s.end;
  }
  return out;
}

size_t Story::splitAt(size_t pos) {
  size_t k = 0;
  while (features_[k].end <= pos) ++k;
  size_t begin = k ? features_[k - 1].end : 0;
  if (begin == pos) return k;
  features_.insert(features_.begin() + k, Stretch{pos, features_[k].features});
  return k + 1;
}

void Story::merge(std::vector<Stretch>& stretches) {
  std::vector<Stretch> out;
  out.reserve(stretches.size());
  size_t begin = 0;
  for (Stretch& s : stretches) {
    if (s.end == begin) continue;
    if (!out.empty() && out.back().features == s.features)
      out.back().end = s.end;
    else
      out.push_back(std::move(s));
    begin = s.end;
  }
  stretches = std::move(out);
}

std::vector<Paragraph> Story::paragraphs() const {
  std::vector<Paragraph> out;
  size_t begin = 0;
  for (size_t i = 0; i <= text_.size(); ++i) {
    if (i == text_.size() || text_[i] == u'\r') {
      out.push_back({begin, i, justification_[out.size()]});
      begin = i + 1;
    }
  }
  return out;
}

namespace {
size_t paragraphOf(const std::u16string& t, size_t pos) {
  return std::count(t.begin(), t.begin() + std::min(pos, t.size()), u'\r');
}
}  // namespace

void Story::insert(size_t pos, std::u16string_view s, const CharFeatures& features) {
  pos = std::min(pos, text_.size());
  if (s.empty()) return;
  const size_t n = s.size();
  size_t para = paragraphOf(text_, pos);
  size_t breaks = std::count(s.begin(), s.end(), u'\r');
  std::vector<Stretch> out;
  out.reserve(features_.size() + 2);
  size_t begin = 0;
  bool placed = false;
  for (const Stretch& st : features_) {
    if (!placed && pos == begin) {
      out.push_back({pos + n, features});
      placed = true;
    } else if (!placed && pos < st.end) {  // inside this stretch: it goes round the new text
      out.push_back({pos, st.features});
      out.push_back({pos + n, features});
      placed = true;
    }
    out.push_back({st.end + (placed ? n : 0), st.features});
    begin = st.end;
  }
  if (!placed) out.push_back({pos + n, features});
  merge(out);
  std::vector<Justification> justification = justification_;
  justification.insert(justification.begin() + para + 1, breaks, justification_[para]);
  text_.insert(pos, s);
  features_.swap(out);
  justification_.swap(justification);
}

void Story::erase(size_t begin, size_t end) {
  end = std::min(end, text_.size());
  if (begin >= end) return;
  size_t firstPara = paragraphOf(text_, begin);
  size_t breaks = std::count(text_.begin() + begin, text_.begin() + end, u'\r');
  text_.erase(begin, end - begin);
  for (Stretch& s : features_)
    s.end = s.end <= begin ? s.end : s.end >= end ? s.end - (end - begin) : begin;
  merge(features_);
  justification_.erase(justification_.begin() + firstPara + 1,
                       justification_.begin() + firstPara + 1 + breaks);
}

void Story::setFeatures(size_t begin, size_t end, const CharFeaturesPatch& patch) {
  end = std::min(end, text_.size());
  if (begin < end) {
    size_t first = begin > 0 ? splitAt(begin) : 0;
    size_t last = end < text_.size() ? splitAt(end) : features_.size();
    for (size_t k = first; k < last; ++k) patch.applyTo(features_[k].features);
    merge(features_);
  }
  if (end == text_.size()) patch.applyTo(pending_);
}

void Story::setJustification(size_t begin, size_t end, Justification j) {
  size_t first = paragraphOf(text_, begin);
  size_t last = paragraphOf(text_, end > begin ? end - 1 : begin);
  for (size_t p = first; p <= last && p < justification_.size(); ++p) justification_[p] = j;
}

void Story::setPendingFeatures(const CharFeaturesPatch& patch) { patch.applyTo(pending_); }

}  // namespace host::text
