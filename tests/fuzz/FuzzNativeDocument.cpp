// Any bytes given to the document reader either make a document that writes
// and reads back to the same bytes, or a HostError; nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Guard.h"
#include "NativeFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    auto doc = host::doc::readDocument(bytes);
    std::string once = host::doc::writeNative(*doc);
    std::string twice = host::doc::writeNative(*host::doc::readDocument(once));
    if (once != twice) std::abort();
  } catch (const host::HostError&) {
  }
  return 0;
}
