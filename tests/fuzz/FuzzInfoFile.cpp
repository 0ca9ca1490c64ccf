// Any bytes given to the information-file reader, in pieces of any size, end
// with 0 or one of its codes, every line it hands on has 19 zero-terminated
// fields, and a line that the writer accepts reads back to the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ErrorCodes.h"
#include "InfoFile.h"

namespace {

ASErr sameFields(void* expected, TInfoFields fields) {
  auto* want = static_cast<TInfoFields>(expected);
  for (int i = 0; i < kInfoFieldCount; ++i)
    if (std::strcmp(fields[i], want[i]) != 0) std::abort();
  return kNoErr;
}

ASErr checkLine(void*, TInfoFields fields) {
  for (int i = 0; i < kInfoFieldCount; ++i)
    if (!std::memchr(fields[i], '\0', kInfoFieldSize)) std::abort();
  if (InfoUnwritableField(fields) != -1) std::abort();  // separators never reach a field
  char out[kInfoLineMax];
  size_t n = InfoFormatLine(fields, out);
  char buffer[kInfoFieldCount][kInfoFieldSize];
  TInfoReader again;
  InfoReaderStart(&again, buffer, sameFields, fields);
  if (InfoReaderFeed(&again, out, n) != kNoErr || InfoReaderFinish(&again) != kNoErr) std::abort();
  return kNoErr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the size of the pieces, as reads of a file give them.
  size_t piece = data[0] % 64 + 1;
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  size_t count = size - 1;
  char fields[kInfoFieldCount][kInfoFieldSize];
  TInfoReader reader;
  InfoReaderStart(&reader, fields, checkLine, nullptr);
  ASErr error = kNoErr;
  for (size_t at = 0; at < count && !error; at += piece)
    error = InfoReaderFeed(&reader, bytes + at, count - at < piece ? count - at : piece);
  if (!error) error = InfoReaderFinish(&reader);
  if (error != kNoErr && error != kColumnErr && error != kStringLengthErr) std::abort();
  return 0;
}
