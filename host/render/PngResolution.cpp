/*
 * Holds back cairo's PNG bytes until the signature and the IHDR chunk (kHeader bytes) are
 * complete, writes them, adds a pHYs chunk giving pixelsPerMetre_ both across and down, then
 * passes every later byte straight to the file. write is the cairo callback and routes each block
 * to take. finish must be called once cairo is done, so that a stream shorter than the header
 * still reaches the file.
 */
#include "PngResolution.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host::render {

namespace {

void bigEndian(unsigned char* at, uint32_t v) {
  at[0] = static_cast<unsigned char>(v >> 24);
  at[1] = static_cast<unsigned char>(v >> 16);
  at[2] = static_cast<unsigned char>(v >> 8);
  at[3] = static_cast<unsigned char>(v);
}

}  // namespace

// An inch is 0.0254 m, so 600 dpi gives lround(23622.05) = 23622 pixels per metre.
PngWithResolution::PngWithResolution(std::FILE* file, double dpi)
    : file_(file), pixelsPerMetre_(static_cast<uint32_t>(std::lround(dpi / 0.0254))) {}

cairo_status_t PngWithResolution::write(void* closure, const unsigned char* data,
                                        unsigned int length) {
  return static_cast<PngWithResolution*>(closure)->take(data, length);
}

cairo_status_t PngWithResolution::put(const unsigned char* data, size_t length) {
  return std::fwrite(data, 1, length, file_) == length ? CAIRO_STATUS_SUCCESS
                                                       : CAIRO_STATUS_WRITE_ERROR;
}

cairo_status_t PngWithResolution::take(const unsigned char* data, size_t length) {
  if (passed_) return put(data, length);
  // Only enough bytes to complete the header are held; the rest of this block follows once the
  // header and pHYs are out.
  size_t n = std::min(length, kHeader - held_);
  std::memcpy(header_ + held_, data, n);
  held_ += n;
  if (held_ < kHeader) return CAIRO_STATUS_SUCCESS;
  if (cairo_status_t s = finish(); s != CAIRO_STATUS_SUCCESS) return s;
  return put(data + n, length - n);
}

cairo_status_t PngWithResolution::finish() {
  if (passed_) return CAIRO_STATUS_SUCCESS;
  passed_ = true;
  if (cairo_status_t s = put(header_, held_); s != CAIRO_STATUS_SUCCESS) return s;
  // Only after a whole image header: anything else is passed on as it came.
  if (held_ < kHeader || std::memcmp(header_ + 8, "\0\0\0\15IHDR", 8) != 0)
    return CAIRO_STATUS_SUCCESS;
  // Length, type, pixels per unit across and down, the unit (the metre), CRC.
  unsigned char chunk[4 + 4 + 9 + 4];
  // The length field counts only the 9 data bytes, not the type or the CRC.
  bigEndian(chunk, 9);
  std::memcpy(chunk + 4, "pHYs", 4);
  bigEndian(chunk + 8, pixelsPerMetre_);
  bigEndian(chunk + 12, pixelsPerMetre_);
  chunk[16] = 1;
  // The CRC covers the type and the data (13 bytes from chunk + 4), not the length; crc32(0,
  // nullptr, 0) gives zlib's starting value.
  bigEndian(chunk + 17, static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), chunk + 4, 4 + 9)));
  return put(chunk, sizeof chunk);
}

}  // namespace host::render
