// Where the native writer's bytes go.
#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "NumberText.h"

namespace host::doc::native {

// Where the writer's bytes go: a buffer flushed to a file (or appended to a
// string) whenever it fills, so a large document never exists whole in memory.
// Refuses to grow beyond what the reader takes.
class Sink {
 public:
  explicit Sink(std::FILE* file) : file_(file) {}
  explicit Sink(std::string& text) : text_(&text) {}

  void put(std::string_view s) {
    if (s.size() > kBuffer - used_) {
      flush();
      if (s.size() > kBuffer) {
        emit(s.data(), s.size());
        return;
      }
    }
    std::memcpy(buf_ + used_, s.data(), s.size());
    used_ += s.size();
  }
  void put(char c) {
    if (used_ == kBuffer) flush();
    buf_[used_++] = c;
  }
  // Shortest text that reads back as the same value.
  void num(int v) {
    char* at = reserve(kNumberRoom);
    commit(std::to_chars(at, at + kNumberRoom, v).ptr);
  }
  // Coordinates repeat (the bars of a barcode share their top and bottom,
  // the barcodes of a column their edges) and so do font sizes: recent
  // numbers' texts are remembered, and what is new is made by the fast
  // formatting where it applies.
  void num(float v) { commit(number(reserve(kNumberRoom), v)); }
  void num(double v) {
    commit(remembered(doubles_.get(), std::bit_cast<uint64_t>(v), reserve(kNumberRoom),
                      [v](char* at) { return std::to_chars(at, at + kNumberRoom, v).ptr; }));
  }
  // Display coordinates: four decimals are plenty for a viewer. The glyphs
  // of texts standing in one column share their places.
  void disp(double v) {
    commit(remembered(shown_.get(), std::bit_cast<uint64_t>(v), reserve(kMaxNumberText),
                      [v](char* at) { return fourDecimals(at, v); }));
  }
  // Where many numbers go in a row: v written at `at`, which has
  // kNumberRoom bytes of room (see reserve); returns the end.
  static constexpr size_t kNumberRoom = 32;
  char* number(char* at, float v) {
    return remembered(floats_.get(), std::bit_cast<uint32_t>(v), at,
                      [v](char* to) { return shortestText(to, v); });
  }
  // Attribute or character data: XML's own characters as entities, the rest
  // copied in runs.
  void escaped(std::string_view s) {
    static constexpr auto kSpecial = [] {
      std::array<bool, 256> special{};
      for (unsigned char c : std::string_view("&<>\"")) special[c] = true;
      return special;
    }();
    size_t from = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      if (!kSpecial[static_cast<unsigned char>(s[i])]) continue;
      put(s.substr(from, i - from));
      switch (s[i]) {
        case '&':
          put("&amp;");
          break;
        case '<':
          put("&lt;");
          break;
        case '>':
          put("&gt;");
          break;
        default:
          put("&quot;");
      }
      from = i + 1;
    }
    put(s.substr(from));
  }
  void hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    for (unsigned char c : bytes) {
      if (kBuffer - used_ < 2) flush();
      buf_[used_++] = digits[c >> 4];
      buf_[used_++] = digits[c & 15];
    }
  }
  void hexUnits(std::u16string_view units) {
    static const char* digits = "0123456789abcdef";
    for (char16_t u : units) {
      if (kBuffer - used_ < 4) flush();
      for (int shift = 12; shift >= 0; shift -= 4) buf_[used_++] = digits[(u >> shift) & 15];
    }
  }
  // A literal: its length is known, so the copy is a few moves.
  template <size_t N>
  void put(const char (&s)[N]) {
    static_assert(N > 0 && N - 1 <= kMaxReserve);
    std::memcpy(reserve(N - 1), s, N - 1);
    used_ += N - 1;
  }
  void flush() {
    emit(buf_, used_);
    used_ = 0;
  }
  // Room for n bytes (at most kMaxReserve) written at the pointer returned,
  // then handed back with commit(end).
  static constexpr size_t kMaxReserve = 4096;
  char* reserve(size_t n) {
    room(n);
    return buf_ + used_;
  }
  void commit(char* end) { used_ = end - buf_; }

 private:
  // Large writes: the kernel's cost per call and per piece of page cache
  // falls with their size. Its pages are touched only as they fill, so a
  // small document does not pay for it all.
  static constexpr size_t kBuffer = size_t{1} << 18;
  static_assert(kMaxReserve <= kBuffer);
  void room(size_t n) {
    if (kBuffer - used_ < n) flush();
  }
  // Hands n bytes on; throws when the document grows too large or the file
  // takes no more.
  void emit(const char* p, size_t n);
  std::FILE* file_ = nullptr;
  std::string* text_ = nullptr;
  size_t used_ = 0;
  size_t total_ = 0;
  std::unique_ptr<char[]> bufStore_ = std::make_unique_for_overwrite<char[]>(kBuffer);
  char* buf_ = bufStore_.get();

  // A number's text by its bits. Copied whole, not by its length: where
  // it goes there is always the room.
  struct Remembered {
    uint64_t bits = 0;
    uint8_t length = 0;  // none yet
    char text[23];
  };
  static_assert(sizeof(Remembered::text) <= kNumberRoom && kMaxShortestText <= kNumberRoom);
  template <class Format>
  static char* remembered(Remembered* table, uint64_t bits, char* at, Format format) {
    Remembered& r = table[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kRememberedBits)];
    if (r.bits == bits && r.length) {
      std::memcpy(at, r.text, sizeof r.text);
      return at + r.length;
    }
    char* end = format(at);
    size_t n = end - at;
    if (n <= sizeof r.text) {
      r.bits = bits;
      r.length = static_cast<uint8_t>(n);
      std::memcpy(r.text, at, sizeof r.text);
    }
    return end;
  }
  static constexpr int kRememberedBits = 10;
  static std::unique_ptr<Remembered[]> table() {
    return std::make_unique<Remembered[]>(size_t{1} << kRememberedBits);
  }
  std::unique_ptr<Remembered[]> floats_ = table(), doubles_ = table(), shown_ = table();
};

}  // namespace host::doc::native
