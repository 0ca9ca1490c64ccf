// A PNG stream that says its resolution. cairo writes none, and a layout
// program or word processor places an image without one at 72 dpi: a
// 600-dpi barcode would come in more than eight times too large.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace host::render {

class PngWithResolution {
 public:
  PngWithResolution(std::FILE* file, double dpi);

  // A cairo_write_func_t, for cairo_surface_write_to_png_stream with this
  // object as its closure: the bytes go to the file with a pHYs chunk after
  // the image header.
  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length);
  // Writes what is still held back; call once cairo has written the image.
  cairo_status_t finish();

 private:
  cairo_status_t put(const unsigned char* data, size_t length);
  cairo_status_t take(const unsigned char* data, size_t length);

  // The signature and the IHDR chunk, which must come before pHYs.
  static constexpr size_t kHeader = 8 + 4 + 4 + 13 + 4;
  std::FILE* file_;
  uint32_t pixelsPerMetre_;
  unsigned char header_[kHeader];
  size_t held_ = 0;
  bool passed_ = false;  // the header and the pHYs chunk are written
};

}  // namespace host::render
