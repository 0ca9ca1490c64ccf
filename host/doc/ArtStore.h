// Where a document keeps its art: records carved from large blocks (one
// allocation for many objects, freed slots taken again first) and a table
// from handle numbers to the live records.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace host::doc {

// Memory straight from the kernel in whole huge pages (2 MiB), aligned to
// them and marked for huge pages where the kernel takes such a hint: a big
// document is made in a burst, and taking its memory a small page at a time
// costs more than making the art. Nothing of anyone else's shares these
// pages, so an allocator's bookkeeping never pins a huge page of its own.
// takeHugePages throws std::bad_alloc and hands over memory that reads as
// zeros (the kernel's fresh pages; users rely on it); giveHugePages takes
// back exactly what one call took.
inline constexpr size_t kHugePageBytes = size_t{2} << 20;
void* takeHugePages(size_t bytes);
void giveHugePages(void* memory, size_t bytes);

// A block of kHugeBlockBytes for a pool of records.
inline constexpr size_t kHugeBlockBytes = kHugePageBytes;

// A table of null pointers, on huge pages once it is big enough to fill one.
// The kernel hands those over zeroed, so they are not cleared again here: a
// page of the table costs nothing until a slot on it is first used.
template <class T>
class NullTable {
 public:
  NullTable() = default;
  explicit NullTable(size_t n) : size_(n) {
    if (n > SIZE_MAX / sizeof(T*)) throw std::bad_alloc();
    data_ = huge() ? static_cast<T**>(takeHugePages(n * sizeof(T*))) : new T*[n]();
  }
  ~NullTable() {
    if (huge())
      giveHugePages(data_, size_ * sizeof(T*));
    else
      delete[] data_;
  }
  NullTable(const NullTable&) = delete;
  NullTable& operator=(const NullTable&) = delete;
  void swap(NullTable& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T*& operator[](size_t i) { return data_[i]; }
  T* operator[](size_t i) const { return data_[i]; }
  T* const* begin() const { return data_; }
  T* const* end() const { return data_ + size_; }

 private:
  bool huge() const { return size_ * sizeof(T*) >= kHugePageBytes; }
  T** data_ = nullptr;
  size_t size_ = 0;
};

// Live objects by their never-reused number (never zero; each object knows
// its own as `id`): open addressing with linear probing over a power-of-two
// table of pointers. Numbers are handed out in sequence, so a number's own
// low bits place it: neighbours in time are neighbours in the table, and a
// lookup touches one slot. Removal leaves a marker that lookups pass over;
// markers go when the table is rebuilt. Should some pattern of numbers ever
// crowd one place, the table mixes the bits from then on.
template <class T>
class HandleTable {
 public:
  T* find(uint64_t id) const {
    if (slots_.empty() || id == 0) return nullptr;
    for (size_t i = home(id);; i = (i + 1) & mask_) {
      T* s = slots_[i];
      if (!s) return nullptr;
      if (s != removed() && s->id == id) return s;
    }
  }
  size_t size() const { return size_; }

  // The object's id is not in the table yet.
  void insert(T* object) {
    if ((size_ + removed_ + 1) * 8 > slots_.size() * 7) rebuild(size_ + 1);
    size_t probes = 0;
    size_t i = home(object->id);
    while (slots_[i] && slots_[i] != removed()) {
      i = (i + 1) & mask_;
      ++probes;
    }
    if (slots_[i]) --removed_;
    slots_[i] = object;
    ++size_;
    if (probes > kCrowded && !mixed_) {
      mixed_ = true;
      rebuild(size_);
    }
  }

  bool erase(uint64_t id) {
    if (slots_.empty() || id == 0) return false;
    for (size_t i = home(id);; i = (i + 1) & mask_) {
      T* s = slots_[i];
      if (!s) return false;
      if (s != removed() && s->id == id) {
        slots_[i] = removed();
        --size_;
        ++removed_;
        return true;
      }
    }
  }

  template <class F>
  void forEach(F&& visit) const {
    for (T* s : slots_)
      if (s && s != removed()) visit(s);
  }

 private:
  static constexpr size_t kCrowded = 64;
  static T* removed() { return reinterpret_cast<T*>(alignof(T)); }
  size_t home(uint64_t id) const {
    return mixed_ ? static_cast<size_t>((id * 0x9E3779B97F4A7C15ull) >> shift_) : id & mask_;
  }
  // A fresh table at most half full with `count` entries.
  void rebuild(size_t count) {
    size_t n = 64;
    while (n < 2 * count) n *= 2;
    NullTable<T> old(n);
    old.swap(slots_);
    mask_ = n - 1;
    shift_ = 64 - std::countr_zero(n);
    removed_ = 0;
    for (T* s : old)
      if (s && s != removed()) {
        size_t i = home(s->id);
        while (slots_[i]) i = (i + 1) & mask_;
        slots_[i] = s;
      }
  }

  NullTable<T> slots_;
  size_t size_ = 0;
  size_t removed_ = 0;
  size_t mask_ = 0;
  int shift_ = 64;
  bool mixed_ = false;
};

// Records of one kind from blocks that double up to a huge block; a freed
// record's place is taken first by the next one made. The pool does not
// know which records are live: its owner destroys those before the pool
// goes.
template <class T>
class Pool {
 public:
  Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  ~Pool() {
    for (Block& b : blocks_) {
      if (b.count == kLargeBlock)
        giveHugePages(b.slots, kHugeBlockBytes);
      else
        ::operator delete (b.slots, std::align_val_t{alignof(Slot)});
    }
  }

  template <class... Args>
  T* make(Args&&... args) {
    void* place = take();
    try {
      return new (place) T(std::forward<Args>(args)...);
    } catch (...) {
      give(place);
      throw;
    }
  }
  void destroy(T* object) {
    object->~T();
    give(object);
  }

 private:
  union Slot {
    Slot* nextFree;
    alignas(T) unsigned char bytes[sizeof(T)];
  };
  struct Block {
    Slot* slots;
    size_t count;
  };
  static constexpr size_t kFirstBlock = 16;
  static constexpr size_t kLargeBlock = kHugeBlockBytes / sizeof(Slot);

  void* take() {
    if (free_) {
      Slot* s = free_;
      free_ = s->nextFree;
      return s;
    }
    if (blocks_.empty() || used_ == blocks_.back().count) {
      size_t n = blocks_.empty() ? kFirstBlock : std::min(blocks_.back().count * 2, kLargeBlock);
      blocks_.reserve(blocks_.size() + 1);
      auto* slots = static_cast<Slot*>(
          n == kLargeBlock ? takeHugePages(kHugeBlockBytes)
                           : ::operator new (n * sizeof(Slot), std::align_val_t{alignof(Slot)}));
      blocks_.push_back({slots, n});
      used_ = 0;
    }
    return &blocks_.back().slots[used_++];
  }
  void give(void* place) {
    auto* s = static_cast<Slot*>(place);
    s->nextFree = free_;
    free_ = s;
  }

  std::vector<Block> blocks_;
  size_t used_ = 0;
  Slot* free_ = nullptr;
};

}  // namespace host::doc
