// The text of a page's drawing as the writers build it: mostly short
// operators and numbers, appended a few bytes at a time, so every append is
// inline and a number is written where it goes instead of being copied there.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

namespace host::render {

class PageText {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return bytes_.get(); }
  operator std::string_view() const { return {bytes_.get(), size_}; }
  void clear() { size_ = 0; }

  void reserve(size_t n) {
    if (n > capacity_) regrow(n);
  }

  // `n` bytes of room at the end, for a writer that gives back where it
  // stopped (commit).
  char* room(size_t n) {
    if (capacity_ - size_ < n) regrow(size_ + n);
    return bytes_.get() + size_;
  }
  void commit(const char* end) { size_ = static_cast<size_t>(end - bytes_.get()); }

  void append(const char* s, size_t n) {
    std::memcpy(room(n), s, n);
    size_ += n;
  }
  PageText& operator+=(std::string_view s) {
    append(s.data(), s.size());
    return *this;
  }
  PageText& operator+=(char c) {
    *room(1) = c;
    ++size_;
    return *this;
  }

 private:
  void regrow(size_t atLeast) {
    size_t grown = capacity_ * 2 > atLeast ? capacity_ * 2 : atLeast;
    auto bigger = std::make_unique_for_overwrite<char[]>(grown);
    if (size_) std::memcpy(bigger.get(), bytes_.get(), size_);
    bytes_ = std::move(bigger);
    capacity_ = grown;
  }

  std::unique_ptr<char[]> bytes_;
  size_t size_ = 0, capacity_ = 0;
};

}  // namespace host::render
