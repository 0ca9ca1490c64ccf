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

// Opens a file as a user's reader does and rasterizes its first page into a
// PNG at dpi on white: a PDF with poppler (pdftoppm), an EPS with Ghostscript
// (cropped to its bounding box). Returns what the reader printed on standard
// error, with a line "exit status N" added when it failed: empty means the
// file read cleanly.
std::string rasterizePdf(const std::filesystem::path& pdf, const std::filesystem::path& png,
                         int dpi);
// The same through poppler's cairo output (pdftocairo), whose pixels can be
// held against the host's own PNG.
std::string rasterizePdfWithCairo(const std::filesystem::path& pdf,
                                  const std::filesystem::path& png, int dpi);
std::string rasterizeEps(const std::filesystem::path& eps, const std::filesystem::path& png,
                         int dpi);

// What the other readers say of a PDF, as rasterizePdf reports: MuPDF
// drawing every page, and qpdf's check of its structure and streams.
std::string mupdfErrors(const std::filesystem::path& pdf);
std::string qpdfErrors(const std::filesystem::path& pdf);

// The text a user copies from a PDF (poppler's pdftotext, UTF-8), with every
// run of white space made one space and none at either end.
std::string copiedText(const std::filesystem::path& pdf);

// How many pixels of two renderings of one page (PNGs of the same dpi,
// compared over the size they share) differ beyond edge anti-aliasing: a
// pixel counts when its gray lies clearly outside the grays of the other
// image within `radius` pixels of it (renderers place an edge's partial
// pixels differently, not its ink).
size_t pixelsApart(const std::filesystem::path& a, const std::filesystem::path& b, int radius = 1);

// Surrounds a PNG with a white margin of `pixels`: a file cropped to its
// art has no quiet zone of its own, as it would have once placed on a page.
void addWhiteMargin(const std::filesystem::path& png, int pixels);

// The dark runs of columns of a rendered page (a PNG made at dpi) inside a
// region given in document points, each as a bar in document points; for the
// symbologies no reader reads.
std::vector<TFourStateBar> renderedBars(const std::filesystem::path& png, double dpi, double left,
                                        double right, double top, double bottom);

}  // namespace testsupport
