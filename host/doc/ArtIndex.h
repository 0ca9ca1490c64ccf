// The handles of one kind of art (groups, or text frames) in document order,
// kept in one array so that listing them all is a copy of memory rather than
// a walk over the tree.
//
// The array holds a gap where the last change happened: art is mostly made
// and removed close to where the previous change was (new art above
// everything in the current layer, a barcode's parts inside the group just
// made), so a change usually costs no more than a store, and a change far
// away costs a move of the handles in between.
//
// Lists handed to plug-ins are lent, not copied: the array is shared with the
// list until the plug-in disposes of it, and a change meanwhile gives the
// index an array of its own, so a list never changes under its holder.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "AIArt.h"

namespace host::doc {

class ArtIndex {
 public:
  size_t size() const { return buffer_->size() - (gapEnd_ - gapBegin_); }
  bool empty() const { return size() == 0; }
  AIArtHandle operator[](size_t i) const {
    return (*buffer_)[i < gapBegin_ ? i : i + gapEnd_ - gapBegin_];
  }

  // The handles in order, in place: size handles from data on, unchanged for
  // as long as keep lives, whatever the index does meanwhile.
  struct Lent {
    const AIArtHandle* data;
    size_t size;
    std::shared_ptr<const void> keep;
  };
  // Closes the gap at the nearer end first: next to the newest art (the
  // usual case) that moves a handle or two.
  Lent lend();

  // The handles in order into out, which has room for size() of them.
  void copyTo(AIArtHandle* out) const;

  void insert(size_t position, AIArtHandle handle);
  // Removes count handles from position on.
  void erase(size_t position, size_t count);

  // The first position whose handle does not come before the one sought
  // (before(handle) is false); before must be true for a prefix of the
  // handles and false for the rest. Looks beside the gap first.
  template <class Before>
  size_t lowerBound(Before&& before) const {
    const size_t n = size();
    const bool leftBefore = gapBegin_ == 0 || before((*buffer_)[gapBegin_ - 1]);
    if (leftBefore && (gapBegin_ == n || !before((*this)[gapBegin_]))) return gapBegin_;
    size_t low = leftBefore ? gapBegin_ : 0;
    size_t high = leftBefore ? n : gapBegin_;
    while (low < high) {
      const size_t mid = low + (high - low) / 2;
      if (before((*this)[mid]))
        low = mid + 1;
      else
        high = mid;
    }
    return low;
  }

 private:
  using Buffer = std::vector<AIArtHandle>;
  void moveGap(size_t position);
  // Before a change: an array of its own when a lent list still shows this one.
  void own();

  std::shared_ptr<Buffer> buffer_ = std::make_shared<Buffer>();
  size_t gapBegin_ = 0;  // buffer_[gapBegin_, gapEnd_) holds nothing
  size_t gapEnd_ = 0;
};

}  // namespace host::doc
