#define ZX_USE_UTF8 1
#include "Decode.h"

#include <ZXing/ReadBarcode.h>
#include <cairo.h>

#include <algorithm>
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

std::vector<TFourStateBar> renderedBars(const std::filesystem::path& png, double dpi, double left,
                                        double right, double top, double bottom) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create_from_png(png.c_str()), cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot read " + png.string());
  cairo_surface_flush(surface.get());
  const int w = cairo_image_surface_get_width(surface.get());
  const int h = cairo_image_surface_get_height(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const double px = dpi / 72.0;
  const double pageTop = h / px;  // y of the page's top edge, points
  auto clampX = [&](double x) { return std::clamp(static_cast<int>(x * px), 0, w - 1); };
  auto clampY = [&](double y) {
    return std::clamp(static_cast<int>((pageTop - y) * px), 0, h - 1);
  };
  const int x0 = clampX(left), x1 = clampX(right), y0 = clampY(top), y1 = clampY(bottom);
  // Green as the lightness: B, G, R, A words in memory.
  auto dark = [&](int x, int y) { return data[static_cast<size_t>(y) * stride + 4 * x + 1] < 128; };

  std::vector<TFourStateBar> bars;
  int from = -1, rowMin = 0, rowMax = 0;
  for (int x = x0; x <= x1 + 1; ++x) {
    int first = -1, last = -1;
    for (int y = y0; x <= x1 && y <= y1; ++y) {
      if (!dark(x, y)) continue;
      if (first < 0) first = y;
      last = y;
    }
    if (first >= 0) {
      if (from < 0) {
        from = x;
        rowMin = first;
        rowMax = last;
      }
      rowMin = std::min(rowMin, first);
      rowMax = std::max(rowMax, last);
    } else if (from >= 0) {
      bars.push_back({from / px, x / px, pageTop - rowMin / px, pageTop - (rowMax + 1) / px});
      from = -1;
    }
  }
  return bars;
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
