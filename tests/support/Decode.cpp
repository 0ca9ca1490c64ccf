#define ZX_USE_UTF8 1
#include "Decode.h"

#include <ZXing/ReadBarcode.h>
#include <cairo.h>

#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <sys/wait.h>

namespace testsupport {

std::vector<Decoded> zxingDecode(const std::filesystem::path& png) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create_from_png(png.c_str()), cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot read " + png.string());
  cairo_surface_flush(surface.get());
  int w = cairo_image_surface_get_width(surface.get());
  int h = cairo_image_surface_get_height(surface.get());
  int stride = cairo_image_surface_get_stride(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  // Cairo's ARGB32/RGB24 pixels are native-endian words: B, G, R, A in memory.
  ZXing::ImageView image(data, w, h, ZXing::ImageFormat::BGRX, stride);
  ZXing::DecodeHints hints;
  hints.setTryHarder(true);
  hints.setTryDownscale(false);  // ZXing 1.4 can abort on down-scaled Code 128
  std::vector<Decoded> out;
  for (const auto& r : ZXing::ReadBarcodes(image, hints))
    if (r.isValid()) out.push_back({ZXing::ToString(r.format()), r.text()});
  return out;
}

std::vector<Decoded> zbarDecode(const std::filesystem::path& png) {
  std::string cmd = "zbarimg --nodbus -q -Supca.enable -Supce.enable '" + png.string() + "' 2>&1";
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(cmd.c_str(), "r"), pclose);
  if (!pipe) throw std::runtime_error("cannot run zbarimg");
  std::string output;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe.get())) output.append(buf.data(), n);
  std::vector<Decoded> out;
  size_t pos = 0;
  while (pos < output.size()) {
    size_t end = output.find('\n', pos);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(pos, end - pos);
    pos = end + 1;
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    out.push_back({line.substr(0, colon), line.substr(colon + 1)});
  }
  return out;
}

}  // namespace testsupport
