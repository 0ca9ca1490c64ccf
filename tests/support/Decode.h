// Decoding rendered barcodes with real readers: ZXing in-process and zbarimg
// as a separate program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "FourState.h"

namespace testsupport {

struct Decoded {
  std::string format;  // reader's name of the symbology ("EAN-13", "UPC-A", ...)
  std::string text;
};

// Every symbol ZXing finds in a PNG file (opaque background expected).
std::vector<Decoded> zxingDecode(const std::filesystem::path& png);

// Every symbol zbarimg finds; UPC-A/UPC-E are reported as such.
std::vector<Decoded> zbarDecode(const std::filesystem::path& png);

// The dark runs of columns of a rendered page (a PNG made at dpi) inside a
// region given in document points, each as a bar in document points; for the
// symbologies no reader reads.
std::vector<TFourStateBar> renderedBars(const std::filesystem::path& png, double dpi, double left,
                                        double right, double top, double bottom);

}  // namespace testsupport
