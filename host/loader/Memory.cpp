/*
 * Keeps blocks and MdMemory handles in tables, so that a freed or disposed pointer must be one
 * that was handed out. A handle is the address of the data field of a heap-held Handle, and that
 * address stays put while the data moves. Disposed handles of at least 64 KiB keep their bytes as
 * spares for the next big handle. Lent handles point at bytes that belong to a shared owner until
 * a resize copies them.
 */
#include "Memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Guard.h"

namespace host {

Memory::~Memory() {
  // Frees what is still live at destruction; lent bytes stay with their owners, whose shared
  // pointers are released with the map.
  for (void* b : blocks_) std::free(b);
  for (auto& [h, p] : handles_)
    if (!p->lender) std::free(p->data);
  for (const Spare& s : spares_) std::free(s.data);
}

void* Memory::allocateBlock(std::size_t size) {
  // A size of zero still allocates one byte, so every block is a distinct non-null pointer the
  // table can track.
  void* p = std::calloc(1, size ? size : 1);
  if (!p) throw HostError(kOutOfMemoryErr, "out of memory");
  blocks_.insert(p);
  return p;
}

ASErr Memory::freeBlock(void* block) {
  if (!block) return kNoErr;
  auto it = blocks_.find(block);
  if (it == blocks_.end()) return kHostBadParameterErr;
  std::free(block);
  blocks_.erase(it);
  return kNoErr;
}

namespace {
// Handles from this size on are kept when disposed and get room to grow.
constexpr std::size_t kBigHandle = std::size_t{1} << 16;
constexpr std::size_t kMaxSpares = 4;
}  // namespace

AIMdMemoryHandle Memory::newHandle(std::size_t size) { return makeHandle(size, true); }

AIMdMemoryHandle Memory::newHandleToFill(std::size_t size) { return makeHandle(size, false); }

AIMdMemoryHandle Memory::makeHandle(std::size_t size, bool zeroed) {
  auto h = std::make_unique<Handle>();
  // The smallest spare that holds the size without wasting half of itself.
  auto best = spares_.end();
  // Only big requests reuse a spare; for 70000 bytes a spare of 100000 fits (at least half used)
  // but one of 150000 does not.
  if (size >= kBigHandle)
    for (auto it = spares_.begin(); it != spares_.end(); ++it)
      if (size <= it->capacity && size >= it->capacity / 2 &&
          (best == spares_.end() || it->capacity < best->capacity))
        best = it;
  if (best != spares_.end()) {
    h->data = best->data;
    h->capacity = best->capacity;
    spares_.erase(best);
    // Only the requested size is zeroed, not the whole of the reused capacity.
    if (zeroed) std::memset(h->data, 0, size);
  } else {
    // A big handle gets a quarter more room to grow: 65536 bytes asks for 81920.
    h->capacity = size >= kBigHandle ? size + size / 4 : size ? size : 1;
    h->data = zeroed ? std::calloc(1, h->capacity) : std::malloc(h->capacity);
    if (!h->data) throw HostError(kOutOfMemoryErr, "out of memory");
  }
  h->size = size;
  // The key stays valid because the Handle lives on the heap behind a unique_ptr, and resizing
  // changes data, not its address.
  AIMdMemoryHandle key = &h->data;
  handles_.emplace(key, std::move(h));
  return key;
}

AIMdMemoryHandle Memory::lendHandle(const void* data, std::size_t size,
                                    std::shared_ptr<const void> owner) {
  auto h = std::make_unique<Handle>();
  h->data = const_cast<void*>(data);
  h->size = h->capacity = size;
  h->lender = std::move(owner);
  AIMdMemoryHandle key = &h->data;
  handles_.emplace(key, std::move(h));
  return key;
}

ASErr Memory::disposeHandle(AIMdMemoryHandle handle) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return kHostBadParameterErr;
  Handle& h = *it->second;
  if (h.lender) {
    // Nothing to keep: the bytes go back to their owner with the last holder.
  } else if (h.capacity >= kBigHandle) {
    // With four spares kept, the oldest is freed to make room.
    if (spares_.size() == kMaxSpares) {
      std::free(spares_.front().data);
      spares_.erase(spares_.begin());
    }
    spares_.push_back({h.data, h.capacity});
  } else {
    std::free(h.data);
  }
  handles_.erase(it);
  return kNoErr;
}

ASErr Memory::handleSize(AIMdMemoryHandle handle, std::size_t* size) const {
  auto it = handles_.find(handle);
  if (it == handles_.end() || !size) return kHostBadParameterErr;
  *size = it->second->size;
  return kNoErr;
}

ASErr Memory::resizeHandle(AIMdMemoryHandle handle, std::size_t size) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return kHostBadParameterErr;
  Handle& h = *it->second;
  void* p = nullptr;
  // A lent handle is copied into memory of its own before it can be resized, and the owner is let
  // go.
  if (h.lender) {
    p = std::malloc(size ? size : 1);
    if (!p) return kOutOfMemoryErr;
    std::memcpy(p, h.data, std::min(size, h.size));
    h.lender.reset();
  } else {
    p = std::realloc(h.data, size ? size : 1);
    if (!p) return kOutOfMemoryErr;
  }
  // Bytes added by growing are zero-filled.
  if (size > h.size) std::memset(static_cast<char*>(p) + h.size, 0, size - h.size);
  h.data = p;
  h.size = size;
  // Capacity shrinks to the size, so a resized handle is kept as a spare only if its new size is
  // at least 64 KiB.
  h.capacity = size ? size : 1;
  return kNoErr;
}

}  // namespace host
