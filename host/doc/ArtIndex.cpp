/*
 * Implements the gap buffer: handles live in a shared vector around an empty stretch [gapBegin_,
 * gapEnd_), and each change first moves the gap to where it happens. lend hands out a contiguous
 * view that shares the vector. Each mutation calls own() or replaces buffer_ before writing, so a
 * vector still held by a Lent is left as it was.
 */
#include "ArtIndex.h"

#include <algorithm>
#include <cstring>

namespace host::doc {

namespace {
// This is the smallest vector insert or erase allocates, and erase never shrinks a vector of this
// size or less.
constexpr size_t kMinimumRoom = 16;
}

void ArtIndex::copyTo(AIArtHandle* out) const {
  const Buffer& b = *buffer_;
  // Two copies skip the gap, the handles before it and then those after it, so they land
  // contiguous in out.
  if (gapBegin_) std::memcpy(out, b.data(), gapBegin_ * sizeof(AIArtHandle));
  if (gapEnd_ < b.size())
    std::memcpy(out + gapBegin_, b.data() + gapEnd_, (b.size() - gapEnd_) * sizeof(AIArtHandle));
}

ArtIndex::Lent ArtIndex::lend() {
  const size_t n = size();
  // A gap at either end, or none, already leaves the handles contiguous. Example: with 10 handles
  // and the gap after the 8th, 8 < 2 is false, so the gap goes to the end and two handles move.
  if (gapBegin_ != gapEnd_ && gapBegin_ != 0 && gapEnd_ != buffer_->size()) {
    own();
    moveGap(gapBegin_ < n - gapBegin_ ? 0 : n);
  }
  // With the gap at the front, the handles start at gapEnd_; otherwise they start at 0.
  const size_t first = gapBegin_ == 0 ? gapEnd_ : 0;
  return {buffer_->data() + first, n, buffer_};
}

void ArtIndex::own() {
  // The vector is copied only when a lent list still holds it; that list keeps the old one.
  if (buffer_.use_count() > 1) buffer_ = std::make_shared<Buffer>(*buffer_);
}

void ArtIndex::moveGap(size_t position) {
  AIArtHandle* b = buffer_->data();
  if (position < gapBegin_) {
    const size_t n = gapBegin_ - position;
    // Moving left, the n handles just before the gap shift to end at gapEnd_. memmove is used
    // because the ranges may overlap.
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
    // The old one stays with any list lent from it.
    const Buffer& old = *buffer_;
    const size_t n = old.size();
    // Example: a full index of 16 handles grows to 32, with a 16-slot gap at position.
    auto grown = std::make_shared<Buffer>(std::max(kMinimumRoom, 2 * n));
    const size_t room = grown->size() - n;
    std::copy(old.begin(), old.begin() + static_cast<ptrdiff_t>(position), grown->begin());
    std::copy(old.begin() + static_cast<ptrdiff_t>(position), old.end(),
              grown->begin() + static_cast<ptrdiff_t>(position + room));
    buffer_ = std::move(grown);
    gapBegin_ = position;
    gapEnd_ = position + room;
  } else {
    own();
    moveGap(position);
  }
  (*buffer_)[gapBegin_++] = handle;
}

void ArtIndex::erase(size_t position, size_t count) {
  if (!count) return;
  own();
  moveGap(position);
  // With the gap now starting at position, widening its end by count drops the count handles that
  // follow.
  gapEnd_ += count;
  // Give memory back once most of it holds nothing.
  const size_t n = size();
  // Example: 100 slots holding 20 handles shrink to 40, with the gap at the end.
  if (buffer_->size() > kMinimumRoom && n < buffer_->size() / 4) {
    auto shrunk = std::make_shared<Buffer>(std::max(kMinimumRoom, 2 * n));
    copyTo(shrunk->data());
    buffer_ = std::move(shrunk);
    gapBegin_ = n;
    gapEnd_ = buffer_->size();
  }
}

}  // namespace host::doc
