// The barcode tags: names, value formats and the memo every drawn part carries.
// Pure string work; SetBarInfo and the drawing functions write the results.
#pragma once

#include <stddef.h>

#include <type_traits>

#include "ASTypes.h"
#include "FieldOffset.h"

// Every tag buffer, the memo included, holds 255 bytes and a terminating zero.
#define kTagBufferSize 256

// Tags written on the barcode group, in their order.
#define kTagKind "TB_KIND"
#define kTagInput "TB_INPUT"
#define kTagAction "TB_ACTION"
// Tags on the parts of a barcode.
#define kTagMemo "TB_MEMO"
#define kTagObj "TB_OBJ"

// The tags between "TB_KIND" and "TB_INPUT", whose values come from the
// parameter block: TB_X, TB_Y, TB_HOSEI, TB_KAKUDAI, TB_TAKASA, TB_BEARA_FLG,
// TB_BEARA, TB_TONBO_FLG, TB_OCR_FLG, TB_INFO_FLG, TB_NARROW, TB_BOLD,
// TB_RF_FLG, TB_MODULE, TB_CD, TB_CODE.
#define kBlockTagCount 16
extern const char* const kBlockTagNames[kBlockTagCount];

// How one of those tags is written from a filter's block.
enum TTagFormat {
  kTagEmpty = 0,  // the symbology has no such value: the empty string
  kTagReal = 1,   // "%.4f" of a 32-bit float field
  kTagFlag = 2,   // "%d" of a one-byte flag field
};

struct TTagColumn {
  TTagFormat format;
  size_t offset;  // of the field in the parameter block (unused for kTagEmpty)
};

// False for every type: the assertion below fails only for a type it is
// reached with.
template <class>
inline constexpr bool kNoTagFormat = false;

// The tag column of a block's member, in the format its type gives:
// TagColumn(&TFilterParms::BX) is a kTagReal column at BX's offset.
template <class Block, class Member>
consteval TTagColumn TagColumn(Member Block::*member) {
  if constexpr (std::is_same_v<Member, AIReal>)
    return TTagColumn{kTagReal, FieldOffset(member)};
  else if constexpr (std::is_same_v<Member, unsigned char>)
    return TTagColumn{kTagFlag, FieldOffset(member)};
  else
    static_assert(kNoTagFormat<Member>, "no tag format holds a member of this type");
}

// Formats one block tag into value (kTagBufferSize bytes).
void FormatTagValue(const TTagColumn* column, const void* block, char* value);

// True for the first byte of a two-byte Shift-JIS character.
bool IsShiftJISLeadByte(unsigned char c);

// Copies a "TB_MEMO" value into the block's memo (kTagBufferSize bytes),
// keeping at most 255 bytes: a longer value is cut at the last character
// boundary within them, so no two-byte character is ever split; a lead byte
// left alone at the end is dropped.
void CopyMemo(char* memo, const char* value);
