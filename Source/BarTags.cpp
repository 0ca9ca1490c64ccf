// Barcode tag values and the memo.
#include "BarTags.h"

#include <cstdio>
#include <cstring>

const char* const kBlockTagNames[kBlockTagCount] = {
    "TB_X",      "TB_Y",         "TB_HOSEI",   "TB_KAKUDAI",  "TB_TAKASA", "TB_BEARA_FLG",
    "TB_BEARA",  "TB_TONBO_FLG", "TB_OCR_FLG", "TB_INFO_FLG", "TB_NARROW", "TB_BOLD",
    "TB_RF_FLG", "TB_MODULE",    "TB_CD",      "TB_CODE",
};

void FormatTagValue(const TTagColumn* column, const void* block, char* value) {
  const char* field = static_cast<const char*>(block) + column->offset;
  switch (column->format) {
    case kTagReal: {
      AIReal real;
      std::memcpy(&real, field, sizeof real);
      std::snprintf(value, kTagBufferSize, "%.4f", static_cast<double>(real));
      break;
    }
    case kTagFlag:
      std::snprintf(value, kTagBufferSize, "%d",
                    static_cast<int>(static_cast<unsigned char>(*field)));
      break;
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
