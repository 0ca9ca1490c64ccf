/* "AI MdMemory Suite" v1001: host memory handles (parameter blocks, art lists). */
#ifndef QUENNET_AIMDMEMORY_H
#define QUENNET_AIMDMEMORY_H

#include "ASTypes.h"
#include "SPMessages.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIMdMemorySuite "AI MdMemory Suite"
#define kAIMdMemorySuiteVersion 1001

typedef struct AIMdMemorySuite {
  /* A zero-filled block of size bytes; *handle points at the pointer to it.
   * The caller may dereference it directly; it never moves. */
  ASErr (*MdMemoryNewHandle)(size_t size, AIMdMemoryHandle* handle);
  /* Frees a handle made by MdMemoryNewHandle or handed out by another suite. */
  ASErr (*MdMemoryDisposeHandle)(AIMdMemoryHandle handle);
  ASErr (*MdMemoryGetSize)(AIMdMemoryHandle handle, size_t* size);
  /* Grows or shrinks the block; *handle stays the same handle. */
  ASErr (*MdMemoryResize)(AIMdMemoryHandle handle, size_t newSize);
} AIMdMemorySuite;

#ifdef __cplusplus
}
#endif

#endif
