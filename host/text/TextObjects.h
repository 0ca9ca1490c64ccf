// The objects behind the text-engine references, shared by the text suites.
#pragma once

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <cstdint>
#include <vector>

#include "ASTypes.h"
#include "ATETypes.h"
#include "Story.h"
#include "../loader/Guard.h"

struct _TextRange {
  std::shared_ptr<host::text::Story> story;
  size_t begin = 0, end = 0;
  // Features set while the range was empty: the text inserted into it takes them.
  std::optional<host::text::CharFeaturesPatch> pending{};
  long refs = 1;
};

struct _CharFeatures {
  host::text::CharFeaturesPatch patch{};
  long refs = 1;
};

struct _ParaFeatures {
  std::optional<host::text::Justification> justification{};
  long refs = 1;
};

struct _ParaInspector {
  host::text::Justifications justifications{0, host::text::Justification::Left};
  long refs = 1;
};

struct _ArrayParagraphJustification {
  host::text::Justifications items{0, host::text::Justification::Left};
  long refs = 1;
};

struct _Font {
  std::string postScriptName{};
  long refs = 1;
};

namespace host::text {

// Every object of one kind handed out and not yet released, so that a stale
// or foreign pointer is refused with a code instead of being followed. The
// objects live in blocks that double in size, each block knowing which of its
// places hold a live object, so making and releasing one needs no block of
// its own. A released place is taken again only once the newest block has no
// fresh place left, and after the places released before it, so that a stale
// pointer stays refused for a good while instead of reaching whatever was
// made next. What a plug-in never gives
// back (a release that failed, a module that was unloaded mid-call) is freed
// when the process ends.
template <class T>
class LiveObjects {
 public:
  LiveObjects() = default;
  LiveObjects(const LiveObjects&) = delete;
  LiveObjects& operator=(const LiveObjects&) = delete;
  ~LiveObjects() {
    for (Block& b : blocks_) {
      for (size_t i = 0; i < b.count; ++i)
        if (b.live[i]) std::destroy_at(b.slots + i);
      std::allocator<T>().deallocate(b.slots, b.count);
    }
  }

  T* make(T&& value) {
    T* place = take();
    try {
      std::construct_at(place, std::move(value));
    } catch (...) {
      give(place);
      throw;
    }
    liveFlag(place) = true;
    ++size_;
    return place;
  }

  bool contains(const T* p) const {
    const Block* b = blockOf(p);
    return b && b->live[static_cast<size_t>(p - b->slots)];
  }

  // `p` must be live.
  void destroy(T* p) {
    liveFlag(p) = false;
    --size_;
    std::destroy_at(p);
    give(p);
  }

  size_t size() const { return size_; }

  template <class F>
  void forEach(F&& visit) const {
    for (const Block& b : blocks_)
      for (size_t i = 0; i < b.count; ++i)
        if (b.live[i]) visit(b.slots + i);
  }

 private:
  struct Block {
    T* slots;
    size_t count;
    std::unique_ptr<bool[]> live;
  };
  static constexpr size_t kFirstBlock = 16;

  // The block holding exactly the object `p` points at, if any: a pointer
  // into the middle of an object or outside every block has none.
  const Block* blockOf(const T* p) const {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    for (const Block& b : blocks_) {
      const auto first = reinterpret_cast<std::uintptr_t>(b.slots);
      if (at >= first && at < first + b.count * sizeof(T) && (at - first) % sizeof(T) == 0)
        return &b;
    }
    return nullptr;
  }
  bool& liveFlag(T* p) {
    const Block* b = blockOf(p);
    return b->live[static_cast<size_t>(p - b->slots)];
  }

  // The fresh places of the newest block go first, then released ones,
  // oldest first; a new block only when neither is left.
  T* take() {
    if (blocks_.empty() || (used_ == blocks_.back().count && !queued_)) {
      // Nothing is queued now, so the queue can simply grow to hold every place.
      const size_t n = blocks_.empty() ? kFirstBlock : 2 * blocks_.back().count;
      blocks_.reserve(blocks_.size() + 1);
      std::unique_ptr<bool[]> live(new bool[n]());
      freed_.resize(freed_.size() + n);
      head_ = 0;
      blocks_.push_back({std::allocator<T>().allocate(n), n, std::move(live)});
      used_ = 0;
    }
    if (used_ < blocks_.back().count) return blocks_.back().slots + used_++;
    T* p = freed_[head_];
    head_ = (head_ + 1) % freed_.size();
    --queued_;
    return p;
  }
  void give(T* p) {
    freed_[(head_ + queued_) % freed_.size()] = p;
    ++queued_;
  }

  std::vector<Block> blocks_;
  size_t used_ = 0;        // places of the last block taken so far
  std::vector<T*> freed_;  // a ring: released places, oldest first
  size_t head_ = 0, queued_ = 0;
  size_t size_ = 0;
};

template <class T>
LiveObjects<T>& live() {
  static LiveObjects<T> objects;
  return objects;
}

template <class T>
T* make(T value) {
  return live<T>().make(std::move(value));
}

// The object behind a reference; kHostBadParameterErr when it is not live.
template <class T>
T& checked(T* p) {
  if (!p || !live<T>().contains(p)) throw HostError(kHostBadParameterErr, "unknown text object");
  return *p;
}

template <class T>
void addRef(T* p) {
  ++checked(p).refs;
}

template <class T>
void release(T* p) {
  if (--checked(p).refs > 0) return;
  live<T>().destroy(p);
}

template <class T>
T& out(T* p) {
  if (!p) throw HostError(kHostBadParameterErr, "null result pointer");
  return *p;
}

}  // namespace host::text

namespace host {
class SuiteRegistry;
namespace text {
void registerATESuites(SuiteRegistry& r);
}
}  // namespace host
