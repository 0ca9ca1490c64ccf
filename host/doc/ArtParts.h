// The variable parts of an art record, kept small: a document of barcodes
// holds hundreds of thousands of paths, nearly all of them rectangles with a
// single tag, so each part keeps that common case inside the record itself
// and goes to the heap only beyond it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "AIPath.h"
#include "AIPathStyle.h"

namespace host::doc {

// A tag: the name is interned, so the pointer GetNthTag hands out stays valid
// for as long as the process runs, whatever happens to the tag list.
struct Tag {
  const std::string* name;
  std::string value;  // exact bytes
};

// A path's segments, read as values. A polygon (every handle on its anchor,
// one corner flag for all) keeps only its anchors, four of them in place;
// anything else keeps whole segments. Reading gives back exactly the bytes
// that were set either way.
class Segments {
 public:
  Segments() : heap_(nullptr) {}
  ~Segments() { release(); }
  Segments(const Segments&) = delete;
  Segments& operator=(const Segments&) = delete;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  AIPathSegment operator[](size_t i) const {
    if (full_) return segmentData()[i];
    AIPathSegment s{};
    s.p = s.in = s.out = pointData()[i];
    s.corner = corner_;
    return s;
  }
  AIPathSegment front() const { return (*this)[0]; }
  AIPathSegment back() const { return (*this)[size_ - 1]; }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = AIPathSegment;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = AIPathSegment;
    const_iterator() = default;
    const_iterator(const Segments* s, size_t i) : s_(s), i_(i) {}
    AIPathSegment operator*() const { return (*s_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++i_;
      return before;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }

   private:
    const Segments* s_ = nullptr;
    size_t i_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

  // A polygon keeps its anchors alone: then every segment's handles sit on
  // its anchor and all share one corner flag. Readers with many paths to go
  // through take the anchors straight from here.
  bool anchorsOnly() const { return !full_; }
  const AIRealPoint* anchors() const { return pointData(); }  // anchorsOnly() only
  uint8_t corner() const { return corner_; }                  // anchorsOnly() only

  // At most kMaxSize segments (std::length_error beyond). i < size().
  static constexpr size_t kMaxSize = 0xFFFF;
  void set(size_t i, const AIPathSegment& s);
  void push_back(const AIPathSegment& s);
  // New segments are all zero.
  void resize(size_t n);
  void reserve(size_t n);

 private:
  static constexpr uint32_t kInlinePoints = 4;
  bool onHeap() const { return cap_ > (full_ ? 1u : kInlinePoints); }
  const AIRealPoint* pointData() const {
    return onHeap() ? static_cast<AIRealPoint*>(heap_) : points_;
  }
  AIRealPoint* pointData() { return onHeap() ? static_cast<AIRealPoint*>(heap_) : points_; }
  const AIPathSegment* segmentData() const {
    return onHeap() ? static_cast<AIPathSegment*>(heap_) : &one_;
  }
  AIPathSegment* segmentData() { return onHeap() ? static_cast<AIPathSegment*>(heap_) : &one_; }
  // Whether s can stand as an anchor among the others (the only segment may
  // bring its own corner flag).
  bool fitsPoints(const AIPathSegment& s, bool alone) const;
  // Storage for n elements of the present kind, or whole segments from now on.
  void grow(size_t n);
  void toSegments(size_t n);
  void release();

  union {
    AIRealPoint points_[kInlinePoints];
    AIPathSegment one_;
    void* heap_;
  };
  uint32_t size_ = 0;
  uint16_t cap_ = kInlinePoints;  // in elements of the present kind
  bool full_ = false;
  uint8_t corner_ = 0;
};

// The tags of an object in insertion order; one in place, more on the heap.
class TagList {
 public:
  TagList() {}
  ~TagList();
  TagList(const TagList&) = delete;
  TagList& operator=(const TagList&) = delete;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Tag* begin() { return data(); }
  Tag* end() { return data() + size_; }
  const Tag* begin() const { return data(); }
  const Tag* end() const { return data() + size_; }
  Tag& operator[](size_t i) { return data()[i]; }
  const Tag& operator[](size_t i) const { return data()[i]; }
  Tag& front() { return data()[0]; }
  const Tag& front() const { return data()[0]; }
  Tag& back() { return data()[size_ - 1]; }
  const Tag& back() const { return data()[size_ - 1]; }

  void push_back(Tag tag);
  void erase(const Tag* at);

 private:
  Tag* data() { return cap_ > 1 ? heap_ : &one_; }
  const Tag* data() const { return cap_ > 1 ? heap_ : &one_; }

  union {
    Tag one_;
    Tag* heap_;
  };
  uint32_t size_ = 0;
  uint32_t cap_ = 1;
};

// The same style for every path that has it: one copy per distinct style in
// the process, equal styles (byte for byte) share it. Reads as the style.
const AIPathStyle* internStyle(const AIPathStyle& style);

class PathStyleRef {
 public:
  PathStyleRef();  // the style a new path gets
  PathStyleRef& operator=(const AIPathStyle& style) {
    style_ = internStyle(style);
    return *this;
  }
  operator const AIPathStyle&() const { return *style_; }
  const AIPathStyle& get() const { return *style_; }
  const AIPathStyle* operator->() const { return style_; }

 private:
  const AIPathStyle* style_;
};

}  // namespace host::doc
