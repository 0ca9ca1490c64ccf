// Barcode tag values and the memo.
#include "BarTags.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

const char* const kBlockTagNames[kBlockTagCount] = {
    "TB_X",      "TB_Y",         "TB_HOSEI",   "TB_KAKUDAI",  "TB_TAKASA", "TB_BEARA_FLG",
    "TB_BEARA",  "TB_TONBO_FLG", "TB_OCR_FLG", "TB_INFO_FLG", "TB_NARROW", "TB_BOLD",
    "TB_RF_FLG", "TB_MODULE",    "TB_CD",      "TB_CODE",
};

namespace {

// Every barcode of a run carries the same dialog values, so the text of a
// real is remembered by its bits: a filter run over thousands of texts would
// otherwise spend a good part of its tagging in formatting the same numbers.
struct TRealText {
  bool used;
  uint32_t bits;
  char text[kTagBufferSize];
};
TRealText gRealTexts[16];

void RealTagText(AIReal real, char* value) {
  uint32_t bits;
  std::memcpy(&bits, &real, sizeof bits);
  TRealText& slot = gRealTexts[(bits * 2654435761u) >> 28];
  if (!slot.used || slot.bits != bits) {
    std::snprintf(slot.text, kTagBufferSize, "%.4f", static_cast<double>(real));
    slot.bits = bits;
    slot.used = true;
  }
  std::memcpy(value, slot.text, std::strlen(slot.text) + 1);
}

}  // namespace

void FormatTagValue(const TTagColumn* column, const void* block, char* value) {
  const char* field = static_cast<const char*>(block) + column->offset;
  switch (column->format) {
    case kTagReal: {
      AIReal real;
      std::memcpy(&real, field, sizeof real);
      RealTagText(real, value);
      break;
    }
    case kTagFlag: {
      const auto flag = static_cast<unsigned char>(*field);
      char* at = value;
      if (flag >= 100) *at++ = static_cast<char>('0' + flag / 100);
      if (flag >= 10) *at++ = static_cast<char>('0' + flag / 10 % 10);
      *at++ = static_cast<char>('0' + flag % 10);
      *at = '\0';
      break;
    }
    default:
      value[0] = '\0';
      break;
  }
}

bool IsShiftJISLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

void CopyMemo(char* memo, const char* value) {
  const size_t limit = kTagBufferSize - 1;
  const size_t length = std::strlen(value);
  size_t keep = 0;
  while (keep < length) {
    const size_t step = IsShiftJISLeadByte(static_cast<unsigned char>(value[keep])) ? 2 : 1;
    // A lead byte whose second byte is missing (a value the host cut) goes too.
    if (keep + step > limit || keep + step > length) break;
    keep += step;
  }
  std::memcpy(memo, value, keep);
  std::memset(memo + keep, 0, kTagBufferSize - keep);
}
