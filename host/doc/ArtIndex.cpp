#include "ArtIndex.h"

#include <algorithm>
#include <cstring>

namespace host::doc {

namespace {
constexpr size_t kMinimumRoom = 16;
}

void ArtIndex::copyTo(AIArtHandle* out) const {
  if (gapBegin_) std::memcpy(out, buffer_.data(), gapBegin_ * sizeof(AIArtHandle));
  if (gapEnd_ < buffer_.size())
    std::memcpy(out + gapBegin_, buffer_.data() + gapEnd_,
                (buffer_.size() - gapEnd_) * sizeof(AIArtHandle));
}

void ArtIndex::moveGap(size_t position) {
  AIArtHandle* b = buffer_.data();
  if (position < gapBegin_) {
    const size_t n = gapBegin_ - position;
    std::memmove(b + gapEnd_ - n, b + position, n * sizeof(AIArtHandle));
    gapBegin_ -= n;
    gapEnd_ -= n;
  } else if (position > gapBegin_) {
    const size_t n = position - gapBegin_;
    std::memmove(b + gapBegin_, b + gapEnd_, n * sizeof(AIArtHandle));
    gapBegin_ += n;
    gapEnd_ += n;
  }
}

void ArtIndex::insert(size_t position, AIArtHandle handle) {
  if (gapBegin_ == gapEnd_) {
    // Full: a buffer twice the size, the gap opened where the handle goes.
    const size_t n = buffer_.size();
    std::vector<AIArtHandle> grown(std::max(kMinimumRoom, 2 * n));
    const size_t room = grown.size() - n;
    std::copy(buffer_.begin(), buffer_.begin() + static_cast<ptrdiff_t>(position), grown.begin());
    std::copy(buffer_.begin() + static_cast<ptrdiff_t>(position), buffer_.end(),
              grown.begin() + static_cast<ptrdiff_t>(position + room));
    buffer_.swap(grown);
    gapBegin_ = position;
    gapEnd_ = position + room;
  } else {
    moveGap(position);
  }
  buffer_[gapBegin_++] = handle;
}

void ArtIndex::erase(size_t position, size_t count) {
  if (!count) return;
  moveGap(position);
  gapEnd_ += count;
  // Give memory back once most of it holds nothing.
  const size_t n = size();
  if (buffer_.size() > kMinimumRoom && n < buffer_.size() / 4) {
    std::vector<AIArtHandle> shrunk(std::max(kMinimumRoom, 2 * n));
    copyTo(shrunk.data());
    buffer_.swap(shrunk);
    gapBegin_ = n;
    gapEnd_ = buffer_.size();
  }
}

}  // namespace host::doc
