// The variable parts of an art record, kept small: a document of barcodes
// holds hundreds of thousands of paths, nearly all of them rectangles with a
// single tag, so each part keeps that common case inside the record itself
// and goes to the heap only beyond it.
#pragma once

#include <cstddef>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <iterator>
#include <new>
#include <string>
#include <string_view>

#include "AIPath.h"
#include "AIPathStyle.h"

namespace host::doc {

static_assert(std::endian::native == std::endian::little,
              "a tag value keeps its bytes after its length byte");

// A tag's value, exact bytes. Up to seven bytes stay in the value itself
// (nearly every value a barcode carries: "", "0", "1", "JAN", "0.0000");
// longer ones go to a block of their own on the heap. Reads as the bytes
// (std::string_view) or as a std::string.
class TagValue {
 public:
  TagValue() = default;
  TagValue(std::string_view bytes) { assign(bytes); }
  TagValue(const std::string& bytes) : TagValue(std::string_view(bytes)) {}
  TagValue(const char* bytes) : TagValue(std::string_view(bytes)) {}
  TagValue(const TagValue& other) : TagValue(other.view()) {}
  TagValue(TagValue&& other) noexcept : word_(other.word_) { other.word_ = kEmpty; }
  TagValue& operator=(const TagValue& other) {
    assign(other.view());
    return *this;
  }
  TagValue& operator=(TagValue&& other) noexcept {
    if (this != &other) {
      release();
      word_ = other.word_;
      other.word_ = kEmpty;
    }
    return *this;
  }
  ~TagValue() { release(); }

  size_t size() const {
    if (inPlace()) return (word_ & 0xFF) >> 1;
    size_t n;
    std::memcpy(&n, heap(), sizeof n);
    return n;
  }
  bool empty() const { return size() == 0; }
  const char* data() const {
    return inPlace() ? reinterpret_cast<const char*>(&word_) + 1 : heap() + sizeof(size_t);
  }
  std::string_view view() const { return {data(), size()}; }
  operator std::string_view() const { return view(); }
  operator std::string() const { return std::string(view()); }
  // Safe with bytes of this very value.
  void assign(std::string_view bytes);

  friend bool operator==(const TagValue& a, std::string_view b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& out, const TagValue& v);

 private:
  // In place: the low byte is the length times two plus one, the bytes
  // follow it. On the heap: the address of a block (never odd) holding the
  // length, then the bytes.
  static constexpr uintptr_t kEmpty = 1;
  static constexpr size_t kInPlace = sizeof(uintptr_t) - 1;
  bool inPlace() const { return (word_ & 1) != 0; }
  const char* heap() const { return reinterpret_cast<const char*>(word_); }
  void release() {
    if (!inPlace()) ::operator delete(reinterpret_cast<void*>(word_));
  }

  uintptr_t word_ = kEmpty;
  friend class TagList;
};

// A tag: the name is interned, so the pointer GetNthTag hands out stays valid
// for as long as the process runs, whatever happens to the tag list.
struct Tag {
  const std::string* name;
  TagValue value;
};

// A path's segments, read as values. A polygon (every handle on its anchor,
// one corner flag for all) keeps only its anchors, four of them in place;
// anything else keeps whole segments. Reading gives back exactly the bytes
// that were set either way.
class Segments {
 public:
  Segments() : bytes_{} {}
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
  static constexpr size_t kMaxSize = 0x7FFF;
  void set(size_t i, const AIPathSegment& s);
  void push_back(const AIPathSegment& s);
  // New segments are all zero.
  void resize(size_t n);
  void reserve(size_t n);

 private:
  static constexpr uint16_t kInlinePoints = 4;
  bool onHeap() const { return cap_ > (full_ ? 1u : kInlinePoints); }
  // The heap block's address lies in the bytes of the points, so that the
  // record needs no more than four-byte alignment and its counts fit beside
  // them in the words of an art record.
  void* heap() const {
    void* p;
    std::memcpy(&p, bytes_, sizeof p);
    return p;
  }
  void setHeap(void* p) { std::memcpy(bytes_, &p, sizeof p); }
  const AIRealPoint* pointData() const {
    return onHeap() ? static_cast<AIRealPoint*>(heap()) : points_;
  }
  AIRealPoint* pointData() { return onHeap() ? static_cast<AIRealPoint*>(heap()) : points_; }
  const AIPathSegment* segmentData() const {
    return onHeap() ? static_cast<AIPathSegment*>(heap()) : &one_;
  }
  AIPathSegment* segmentData() { return onHeap() ? static_cast<AIPathSegment*>(heap()) : &one_; }
  // Whether s can stand as an anchor among the others (the only segment may
  // bring its own corner flag, 0 or 1).
  bool fitsPoints(const AIPathSegment& s, bool alone) const;
  // Storage for n elements of the present kind, or whole segments from now on.
  void grow(size_t n);
  void toSegments(size_t n);
  void release();

  union {
    AIRealPoint points_[kInlinePoints];
    AIPathSegment one_;
    unsigned char bytes_[sizeof(void*)];
  };
  uint16_t size_ : 15 = 0;
  uint16_t full_ : 1 = 0;
  uint16_t cap_ : 15 = kInlinePoints;  // in elements of the present kind
  uint16_t corner_ : 1 = 0;
};
static_assert(sizeof(Segments) == 36 && alignof(Segments) == 4);

// The tags of an object in insertion order: one in place, more in a block
// on the heap (a barcode's bars carry one tag each, its group some twenty).
class TagList {
 public:
  TagList() { new (raw_) Tag{}; }
  ~TagList();
  TagList(const TagList&) = delete;
  TagList& operator=(const TagList&) = delete;

  size_t size() const { return onHeap() ? block()->size : one()->name != nullptr; }
  bool empty() const { return size() == 0; }
  Tag* begin() { return data(); }
  Tag* end() { return data() + size(); }
  const Tag* begin() const { return data(); }
  const Tag* end() const { return data() + size(); }
  Tag& operator[](size_t i) { return data()[i]; }
  const Tag& operator[](size_t i) const { return data()[i]; }
  Tag& front() { return data()[0]; }
  const Tag& front() const { return data()[0]; }
  Tag& back() { return data()[size() - 1]; }
  const Tag& back() const { return data()[size() - 1]; }

  // tag.name is never null.
  void push_back(Tag tag);
  void erase(const Tag* at);

 private:
  // The heap block: its counts, then the tags.
  struct Block {
    uint32_t size, cap;
    Tag* tags() { return reinterpret_cast<Tag*>(this + 1); }
  };
  // In place the storage holds one Tag, absent while its name is null; on
  // the heap it holds the block's address and a zero where the tag's value
  // would be (a TagValue is never zero).
  bool onHeap() const {
    uintptr_t w;
    std::memcpy(&w, raw_ + offsetof(Tag, value), sizeof w);
    return w == 0;
  }
  Block* block() const {
    Block* b;
    std::memcpy(&b, raw_, sizeof b);
    return b;
  }
  Tag* one() { return std::launder(reinterpret_cast<Tag*>(raw_)); }
  const Tag* one() const { return std::launder(reinterpret_cast<const Tag*>(raw_)); }
  Tag* data() { return onHeap() ? block()->tags() : one(); }
  const Tag* data() const { return onHeap() ? block()->tags() : one(); }
  // The storage holds no live Tag when this is called.
  void setBlock(Block* b);

  alignas(Tag) unsigned char raw_[sizeof(Tag)];
};

// The same style for every path that has it: one copy per distinct style in
// the process, equal styles (byte for byte) share it. Reads as the style.
const AIPathStyle* internStyle(const AIPathStyle& style);

const AIPathStyle& defaultPathStyleRef();

// A path's style. Its word is shared with the first-child link of
// containers (Document.h): the low bits say which of the two it holds, and
// anything but a style reads as the style a new path gets.
class PathStyleRef {
 public:
  PathStyleRef& operator=(const AIPathStyle& style) {
    bits_ = reinterpret_cast<uintptr_t>(internStyle(style)) | kTag;
    return *this;
  }
  operator const AIPathStyle&() const { return get(); }
  const AIPathStyle& get() const {
    return (bits_ & kTagMask) == kTag ? *reinterpret_cast<const AIPathStyle*>(bits_ - kTag)
                                      : defaultPathStyleRef();
  }
  const AIPathStyle* operator->() const { return &get(); }

  static constexpr uintptr_t kTagMask = 3;
  static constexpr uintptr_t kTag = 1;

 private:
  uintptr_t bits_;
};
static_assert(alignof(AIPathStyle) > PathStyleRef::kTagMask);

}  // namespace host::doc
