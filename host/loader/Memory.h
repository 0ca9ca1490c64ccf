// Host memory: SP Basic / SP Blocks blocks and MdMemory handles, tracked so
// tests can check that every path frees what it took.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
  // The same for bytes the host fills at once: not zero-filled.
  AIMdMemoryHandle newHandleToFill(std::size_t size);
  // A handle onto bytes the host keeps elsewhere (a list of art lent by the
  // document), held alive by owner until the handle is disposed: handing out
  // a long list costs no copy. Resizing gives the handle bytes of its own.
  AIMdMemoryHandle lendHandle(const void* data, std::size_t size,
                              std::shared_ptr<const void> owner);
  ASErr disposeHandle(AIMdMemoryHandle handle);
  ASErr handleSize(AIMdMemoryHandle handle, std::size_t* size) const;
  ASErr resizeHandle(AIMdMemoryHandle handle, std::size_t size);
  bool isHandle(AIMdMemoryHandle handle) const { return handles_.count(handle) != 0; }
  std::size_t liveHandles() const { return handles_.size(); }

 private:
  struct Handle {
    void* data = nullptr;  // the master pointer: the handle is &data
    std::size_t size = 0;
    std::size_t capacity = 0;            // bytes of data
    std::shared_ptr<const void> lender;  // set: data belongs to it, not to the handle
  };
  AIMdMemoryHandle makeHandle(std::size_t size, bool zeroed);
  std::unordered_set<void*> blocks_;
  std::unordered_map<AIMdMemoryHandle, std::unique_ptr<Handle>> handles_;
  // The blocks of the last big handles disposed, kept for the next big ones:
  // lists of art picked by their attributes (a selection) grow by a few
  // bytes from one call to the next, and fresh pages for each would cost
  // more than filling them.
  struct Spare {
    void* data;
    std::size_t capacity;
  };
  std::vector<Spare> spares_;  // oldest first
};

}  // namespace host
