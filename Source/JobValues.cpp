// Typed reads of a filter's parameter block.
#include "JobValues.h"

#include <cstring>

// parameters is a handle, dereferenced afresh on every call so no pointer into the block is kept.
char* JobBlock(AIFilterMessage* message) { return static_cast<char*>(*message->parameters); }

AIReal JobReal(AIFilterMessage* message, size_t offset) {
  // An absent field reads as 0, so callers need no check of their own.
  if (offset == kNoField) return 0;
  AIReal value;
  // Copied byte by byte, because the offset need not be aligned for an AIReal.
  std::memcpy(&value, JobBlock(message) + offset, sizeof value);
  return value;
}

unsigned char JobFlag(AIFilterMessage* message, size_t offset) {
  if (offset == kNoField) return 0;
  return static_cast<unsigned char>(JobBlock(message)[offset]);
}

char* JobMemo(AIFilterMessage* message) { return JobBlock(message) + gJobValues.fields.memo; }
