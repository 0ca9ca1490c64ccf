#include "InfoFile.h"

#include <cstdio>
#include <cstring>

#include "ErrorCodes.h"

namespace {

constexpr char kTab = '\t';
constexpr char kCR = '\r';
constexpr char kLF = '\n';

void clearFields(TInfoReader* r) {
  std::memset(r->fields, 0, kInfoFieldCount * kInfoFieldSize);
  r->field = 0;
  r->position = 0;
}

ASErr endLine(TInfoReader* r) {
  r->fields[r->field][r->position] = '\0';
  // A short line keeps its count of fields for the error's message.
  if (r->field != kInfoFieldCount - 1) return kColumnErr;
  ASErr error = r->proc(r->context, r->fields);
  clearFields(r);
  if (!error) ++r->line;
  return error;
}

}  // namespace

void InfoReaderStart(TInfoReader* reader, TInfoFields fields, TInfoLineProc proc, void* context) {
  reader->fields = fields;
  reader->proc = proc;
  reader->context = context;
  reader->afterCR = false;
  reader->line = 0;
  clearFields(reader);
}

ASErr InfoReaderFeed(TInfoReader* r, const char* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const char c = bytes[i];
    const bool afterCR = r->afterCR;
    r->afterCR = c == kCR;
    if (c == kLF && afterCR) continue;
    if (c == kCR || c == kLF) {
      if (ASErr error = endLine(r)) return error;
    } else if (c == kTab) {
      r->fields[r->field][r->position] = '\0';
      if (++r->field == kInfoFieldCount) return kColumnErr;
      r->position = 0;
    } else {
      r->fields[r->field][r->position] = c;
      if (++r->position > kInfoFieldSize - 1) return kStringLengthErr;
    }
  }
  return kNoErr;
}

ASErr InfoReaderFinish(TInfoReader* r) {
  if (r->field == 0 && r->position == 0) return kNoErr;
  return endLine(r);
}

float InfoNumber(const char* field) {
  float value = 0.0f;
  return std::sscanf(field, "%f", &value) == 1 ? value : 0.0f;
}

bool InfoFlag(const char* field) { return std::strcmp(field, kInfoOn) == 0; }

int InfoUnwritableField(TInfoFields fields) {
  for (int i = 0; i < kInfoFieldCount; ++i)
    if (std::strpbrk(fields[i], "\t\r\n")) return i;
  return -1;
}

size_t InfoFormatLine(TInfoFields fields, char* out) {
  size_t n = 0;
  for (int i = 0; i < kInfoFieldCount; ++i) {
    size_t length = strnlen(fields[i], kInfoFieldSize - 1);
    std::memcpy(out + n, fields[i], length);
    n += length;
    out[n++] = i == kInfoFieldCount - 1 ? kCR : kTab;
  }
  return n;
}
