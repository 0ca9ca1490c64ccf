#include "Memory.h"

#include <cstdlib>
#include <cstring>

#include "Guard.h"

namespace host {

Memory::~Memory() {
  for (void* b : blocks_) std::free(b);
  for (auto& [h, p] : handles_) std::free(p->data);
}

void* Memory::allocateBlock(std::size_t size) {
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

AIMdMemoryHandle Memory::newHandle(std::size_t size) {
  if (nullNext_) {
    nullNext_ = false;
    return nullptr;
  }
  auto h = std::make_unique<Handle>();
  h->data = std::calloc(1, size ? size : 1);
  if (!h->data) throw HostError(kOutOfMemoryErr, "out of memory");
  h->size = size;
  AIMdMemoryHandle key = &h->data;
  handles_.emplace(key, std::move(h));
  return key;
}

ASErr Memory::disposeHandle(AIMdMemoryHandle handle) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return kHostBadParameterErr;
  std::free(it->second->data);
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
  void* p = std::realloc(h.data, size ? size : 1);
  if (!p) return kOutOfMemoryErr;
  if (size > h.size) std::memset(static_cast<char*>(p) + h.size, 0, size - h.size);
  h.data = p;
  h.size = size;
  return kNoErr;
}

}  // namespace host
