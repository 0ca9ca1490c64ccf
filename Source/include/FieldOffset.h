// The offset of a block's member named by a pointer to member, as a constant:
// the front-end and job tables name their fields this way, so that a field's
// kind can follow from the member's type and the tables stay constant data.
#pragma once

#include <cstddef>

// offsetof takes a member's name, not a pointer to it, and a pointer to
// member cannot be cast to a number in a constant expression. A block laid
// over an array of its bytes can: the member's address equals the address of
// exactly one of those bytes. Blocks are at most a few kilobytes and the
// search runs only while compiling.
template <class Block, class Member>
consteval size_t FieldOffset(Member Block::*member) {
  union Overlay {
    unsigned char bytes[sizeof(Block)];
    Block block;
    constexpr Overlay() : bytes{} {}
  };
  Overlay overlay;
  const void* const at = &(overlay.block.*member);
  for (size_t i = 0; i < sizeof(Block); ++i)
    if (at == static_cast<const void*>(&overlay.bytes[i])) return i;
  // Not reached for a member of Block; fails to compile if it were.
  throw "the member is not inside the block";
}

// A member of a member, e.g. a file spec's name inside the block.
template <class Block, class Inner, class Member>
consteval size_t FieldOffset(Inner Block::*outer, Member Inner::*member) {
  return FieldOffset(outer) + FieldOffset(member);
}
