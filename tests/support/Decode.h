// Decoding rendered barcodes with real readers: ZXing in-process and zbarimg
// as a separate program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct Decoded {
  std::string format;  // reader's name of the symbology ("EAN-13", "UPC-A", ...)
  std::string text;
};

// Every symbol ZXing finds in a PNG file (opaque background expected).
std::vector<Decoded> zxingDecode(const std::filesystem::path& png);

// Every symbol zbarimg finds; UPC-A/UPC-E are reported as such.
std::vector<Decoded> zbarDecode(const std::filesystem::path& png);

}  // namespace testsupport
