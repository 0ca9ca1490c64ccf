// Host memory: SP Basic / SP Blocks blocks and MdMemory handles, tracked so
// tests can check that every path frees what it took.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "ASTypes.h"
#include "SPMessages.h"

namespace host {

class Memory {
 public:
  ~Memory();

  void* allocateBlock(std::size_t size);  // zero-filled; throws HostError
  ASErr freeBlock(void* block);
  std::size_t liveBlocks() const { return blocks_.size(); }

  AIMdMemoryHandle newHandle(std::size_t size);  // zero-filled; throws HostError
  ASErr disposeHandle(AIMdMemoryHandle handle);
  ASErr handleSize(AIMdMemoryHandle handle, std::size_t* size) const;
  ASErr resizeHandle(AIMdMemoryHandle handle, std::size_t size);
  bool isHandle(AIMdMemoryHandle handle) const { return handles_.count(handle) != 0; }
  std::size_t liveHandles() const { return handles_.size(); }

  // Test hook: the next newHandle returns null with no error (the host's way of
  // saying it has no memory, which callers must turn into '!MEM').
  void nullNextHandle() { nullNext_ = true; }

 private:
  struct Handle {
    void* data = nullptr;  // the master pointer: the handle is &data
    std::size_t size = 0;
  };
  std::unordered_set<void*> blocks_;
  std::unordered_map<AIMdMemoryHandle, std::unique_ptr<Handle>> handles_;
  bool nullNext_ = false;
};

}  // namespace host
