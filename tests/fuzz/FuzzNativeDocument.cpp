// Any bytes given to the document reader either are refused with a HostError,
// or make a document that the writer writes and the reader takes back as the
// same model, to the same bytes. A refusal of the written document is a fault
// of the writer, not of the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "Guard.h"
#include "NativeFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<host::doc::Document> doc;
  try {
    doc = host::doc::readDocument(bytes);
  } catch (const host::HostError&) {
    return 0;
  }
  try {
    std::string once = host::doc::writeNative(*doc);
    std::string twice = host::doc::writeNative(*host::doc::readDocument(once));
    if (once != twice) {
      std::fprintf(stderr, "the written document does not rewrite to the same bytes\n");
      std::abort();
    }
  } catch (const host::HostError& e) {
    std::fprintf(stderr, "a document that was read cannot be written and read back: %s\n",
                 e.what());
    std::abort();
  }
  return 0;
}
