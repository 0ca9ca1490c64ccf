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
    : text_(std::move(text)), features_(text_.size(), features), pending_(features) {
  justification_.assign(1 + std::count(text_.begin(), text_.end(), u'\r'), justification);
}

const CharFeatures& Story::featuresAt(size_t i) const {
  return i < features_.size() ? features_[i] : pending_;
}

std::vector<Run> Story::runs() const {
  std::vector<Run> out;
  for (size_t i = 0; i < text_.size(); ++i) {
    if (!out.empty() && out.back().features == features_[i])
      out.back().end = i + 1;
    else
      out.push_back({i, i + 1, features_[i]});
  }
  return out;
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
  size_t para = paragraphOf(text_, pos);
  size_t breaks = std::count(s.begin(), s.end(), u'\r');
  text_.insert(pos, s);
  features_.insert(features_.begin() + pos, s.size(), features);
  justification_.insert(justification_.begin() + para + 1, breaks, justification_[para]);
}

void Story::erase(size_t begin, size_t end) {
  end = std::min(end, text_.size());
  if (begin >= end) return;
  size_t firstPara = paragraphOf(text_, begin);
  size_t breaks = std::count(text_.begin() + begin, text_.begin() + end, u'\r');
  text_.erase(begin, end - begin);
  features_.erase(features_.begin() + begin, features_.begin() + end);
  justification_.erase(justification_.begin() + firstPara + 1,
                       justification_.begin() + firstPara + 1 + breaks);
}

void Story::setFeatures(size_t begin, size_t end, const CharFeaturesPatch& patch) {
  end = std::min(end, text_.size());
  for (size_t i = begin; i < end; ++i) patch.applyTo(features_[i]);
  if (end == text_.size()) patch.applyTo(pending_);
}

void Story::setJustification(size_t begin, size_t end, Justification j) {
  size_t first = paragraphOf(text_, begin);
  size_t last = paragraphOf(text_, end > begin ? end - 1 : begin);
  for (size_t p = first; p <= last && p < justification_.size(); ++p) justification_[p] = j;
}

void Story::setPendingFeatures(const CharFeaturesPatch& patch) { patch.applyTo(pending_); }

}  // namespace host::text
