/*
 * Holds the out-of-line parts of the compact art record: huge-page mappings, Segments' move from
 * anchors-only storage to whole segments, TagValue's in-place-or-heap encoding, TagList's in-place
 * tag or heap block, and the process-wide style interning behind PathStyleRef. Segments keep
 * anchors only until a segment arrives whose handles differ in bits from its anchor, or whose
 * corner flag does not fit. toSegments then converts the storage, and from then on grow keeps
 * whole segments.
 */
#include "ArtParts.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "ArtStore.h"

namespace host::doc {

AIPathStyle defaultPathStyle();

void* takeHugePages(size_t bytes) {
  // The size is rounded up to whole huge pages, and giveHugePages rounds the same way, so both
  // calls must pass the same byte count to unmap the same range.
  bytes = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
  // Map one huge page more than asked, then give back the ends that do not
  // fall on the alignment.
  size_t mapped = bytes + kHugePageBytes;
  void* got = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (got == MAP_FAILED) throw std::bad_alloc();
  auto start = reinterpret_cast<uintptr_t>(got);
  // Rounds start up to the next huge-page boundary; the mask assumes kHugePageBytes is a power of
  // two.
  uintptr_t aligned = (start + kHugePageBytes - 1) & ~(uintptr_t{kHugePageBytes} - 1);
  if (aligned > start) munmap(got, aligned - start);
  uintptr_t end = start + mapped;
  if (end > aligned + bytes)
    munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
  void* memory = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
  // The result is not checked, so the mapping is used whether or not the advice is taken.
  madvise(memory, bytes, MADV_HUGEPAGE);
#endif
  return memory;
}

void giveHugePages(void* memory, size_t bytes) {
  bytes = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
  munmap(memory, bytes);
}

// --- Segments -------------------------------------------------------------------

namespace {

// Bit patterns are compared, not float values, so 0.0 and -0.0 differ and a NaN matches itself;
// this lets reads give back exactly the bytes that were set.
bool sameBits(AIRealPoint a, AIRealPoint b) {
  return std::bit_cast<uint32_t>(a.h) == std::bit_cast<uint32_t>(b.h) &&
         std::bit_cast<uint32_t>(a.v) == std::bit_cast<uint32_t>(b.v);
}

}  // namespace

bool Segments::fitsPoints(const AIPathSegment& s, bool alone) const {
  return sameBits(s.in, s.p) && sameBits(s.out, s.p) &&
         (alone ? s.corner <= 1 : s.corner == corner_);
}

void Segments::release() {
  if (onHeap()) ::operator delete(heap());
}

// Whole segments from now on, room for at least n of them.
void Segments::toSegments(size_t n) {
  // Example: with size_ 0 and n 0, n becomes 1, and that one segment fits in one_ inside the
  // record with no heap block.
  n = std::min(std::max<size_t>({n, size_, 1}), kMaxSize);
  AIPathSegment* to =
      n > 1 ? static_cast<AIPathSegment*>(::operator new(n * sizeof(AIPathSegment))) : nullptr;
  AIPathSegment one{};
  AIPathSegment* dst = to ? to : &one;
  // Every element is read through operator[] from the old storage before release frees it.
  for (uint32_t i = 0; i < size_; ++i) dst[i] = (*this)[i];
  release();
  full_ = true;
  // full_ and cap_ are set before data is placed, because onHeap tests them to tell where the data
  // lives.
  cap_ = static_cast<uint16_t>(n);
  if (to)
    setHeap(to);
  else
    one_ = one;
}

void Segments::grow(size_t n) {
  if (n <= cap_) return;
  if (n > kMaxSize) throw std::length_error("too many segments for one path");
  if (full_) {
    // Only whole segments reach here; toSegments keeps them.
    toSegments(std::max<size_t>(n, 2 * size_t{cap_}));
    return;
  }
  // Anchors double, with a floor of 8: a fifth anchor after the four in place gets room for 8.
  size_t cap = std::min(std::max<size_t>({n, 2 * size_t{cap_}, 8}), kMaxSize);
  auto* to = static_cast<AIRealPoint*>(::operator new(cap * sizeof(AIRealPoint)));
  std::copy_n(pointData(), size_, to);
  release();
  setHeap(to);
  cap_ = static_cast<uint16_t>(cap);
}

void Segments::reserve(size_t n) { grow(n); }

void Segments::set(size_t i, const AIPathSegment& s) {
  if (!full_) {
    if (fitsPoints(s, size_ == 1)) {
      pointData()[i] = s.p;
      corner_ = s.corner & 1;  // 0 or 1 (fitsPoints)
      return;
    }
    // Converting keeps the present capacity, so index i stays in range for the write below.
    toSegments(cap_);
  }
  segmentData()[i] = s;
}

void Segments::push_back(const AIPathSegment& s) {
  // A bar's corners one by one: another anchor where there is room.
  if (!full_ && size_ < cap_ && fitsPoints(s, size_ == 0)) {
    pointData()[size_++] = s.p;
    corner_ = s.corner;
    return;
  }
  // A segment that cannot stand as an anchor converts the whole path first, with room for it.
  if (!full_ && !fitsPoints(s, size_ == 0)) toSegments(size_ + 1);
  if (size_ == cap_) grow(size_ + 1);
  ++size_;
  set(size_ - 1, s);
}

void Segments::resize(size_t n) {
  if (n > size_) {
    AIPathSegment zero{};
    // An all-zero segment fits as an anchor only if the shared corner flag is 0 or the path is
    // empty; otherwise the path converts first.
    if (!full_ && !fitsPoints(zero, size_ == 0)) toSegments(n);
    grow(n);
    while (size_ < n) {
      ++size_;
      set(size_ - 1, zero);
    }
  }
  // Shrinking only lowers the count, and the storage stays as it is.
  size_ = static_cast<uint16_t>(n);
}

// --- Tags -------------------------------------------------------------------------

void TagValue::assign(std::string_view bytes) {
  uintptr_t word;
  if (bytes.size() <= kInPlace) {
    // A low bit of 1 marks the value as in place. Example: "JAN" gives a low byte of 3*2+1 = 7,
    // with its three bytes following.
    word = (uintptr_t{bytes.size()} << 1) | 1;
    std::memcpy(reinterpret_cast<char*>(&word) + 1, bytes.data(), bytes.size());
  } else {
    size_t n = bytes.size();
    // The block holds a size_t length and then the bytes. Its address from operator new is even,
    // which leaves the low bit 0.
    auto* block = static_cast<char*>(::operator new(sizeof n + n));
    std::memcpy(block, &n, sizeof n);
    std::memcpy(block + sizeof n, bytes.data(), n);
    word = reinterpret_cast<uintptr_t>(block);
  }
  // Only now: bytes may be this value's own.
  release();
  word_ = word;
}

std::ostream& operator<<(std::ostream& out, const TagValue& v) { return out << v.view(); }

TagList::~TagList() {
  if (!onHeap()) {
    one()->~Tag();
    return;
  }
  Block* b = block();
  for (uint32_t i = 0; i < b->size; ++i) b->tags()[i].~Tag();
  ::operator delete(b);
}

void TagList::setBlock(Block* b) {
  // The zero lies where an in-place tag's value would be. A live TagValue is never zero, so onHeap
  // reads this zero as the heap marker.
  const uintptr_t words[2] = {reinterpret_cast<uintptr_t>(b), 0};
  static_assert(sizeof words == sizeof raw_ && offsetof(Tag, value) == sizeof(uintptr_t));
  std::memcpy(raw_, words, sizeof words);
}

void TagList::push_back(Tag tag) {
  const bool heap = onHeap();
  // An empty in-place slot, marked by a null name, takes the first tag without a block.
  if (!heap && !one()->name) {
    *one() = std::move(tag);
    return;
  }
  const size_t size = this->size();
  if (size == (heap ? block()->cap : 1)) {
    // A barcode group carries some twenty tags; grow by half so such a
    // list does not end up twice its size.
    size_t more = size < 4 ? 4 : size + size / 2;
    if (more > UINT32_MAX) throw std::length_error("too many tags for one object");
    auto* to = static_cast<Block*>(::operator new(sizeof(Block) + more * sizeof(Tag)));
    to->size = static_cast<uint32_t>(size);
    to->cap = static_cast<uint32_t>(more);
    Tag* from = data();
    for (size_t i = 0; i < size; ++i) {
      // The tags are moved into the block before setBlock, because setBlock overwrites the
      // in-place bytes.
      new (to->tags() + i) Tag(std::move(from[i]));
      from[i].~Tag();
    }
    if (heap) ::operator delete(block());
    setBlock(to);
  }
  Block* b = block();
  new (b->tags() + b->size) Tag(std::move(tag));
  ++b->size;
}

void TagList::erase(const Tag* at) {
  if (!onHeap()) {
    *one() = Tag{};
    return;
  }
  Block* b = block();
  Tag* d = b->tags();
  // Later tags shift down one place each, so insertion order is kept.
  for (size_t i = at - d; i + 1 < b->size; ++i) d[i] = std::move(d[i + 1]);
  d[b->size - 1].~Tag();
  --b->size;
}

// --- Path styles ------------------------------------------------------------------

// Interned for the life of the process: paths of any document point at them,
// and the styles in use are few (the plug-ins paint with a handful).
const AIPathStyle* internStyle(const AIPathStyle& style) {
  // A deque does not move its elements on emplace_back, so the pointers handed out and the key
  // views into the kept styles stay valid.
  static std::deque<AIPathStyle> styles;
  static std::unordered_map<std::string_view, const AIPathStyle*> index;
  static const AIPathStyle* last = nullptr;
  // Paths come in runs of one style.
  if (last && std::memcmp(last, &style, sizeof style) == 0) return last;
  std::string_view key(reinterpret_cast<const char*>(&style), sizeof style);
  auto it = index.find(key);
  if (it == index.end()) {
    const AIPathStyle& kept = styles.emplace_back(style);
    // The key must view the kept copy, not the argument, which may not outlive this call.
    it = index.emplace(std::string_view(reinterpret_cast<const char*>(&kept), sizeof kept), &kept)
             .first;
  }
  return last = it->second;
}

const AIPathStyle& defaultPathStyleRef() {
  // The default style is interned once, on first use, and shares its copy with any equal style.
  static const AIPathStyle* const kDefault = internStyle(defaultPathStyle());
  return *kDefault;
}

}  // namespace host::doc
