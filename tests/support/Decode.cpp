// Reads rendered test output back: PNG files are loaded through cairo and handed to ZXing, scanned
// for dark column runs, compared pixel by pixel or padded with white, while PDF and EPS files go
// to command-line tools (pdftoppm, pdftocairo, Ghostscript, MuPDF, qpdf, pdftotext, zbarimg)
// through popen. The shell helpers share quoted, which makes each path one shell word, and
// errorsOf, which keeps only standard error and appends the exit status on failure, so an empty
// result means the tool ran cleanly. Each function opens and releases its own surfaces and pipes.
#define ZX_USE_UTF8 1
#include "Decode.h"

#include <ZXing/ReadBarcode.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/wait.h>

namespace testsupport {

std::vector<Decoded> zxingDecode(const std::filesystem::path& png) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create_from_png(png.c_str()), cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot read " + png.string());
  // Cairo requires a flush before its image data is read directly.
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
  // Only valid results are kept, each with ZXing's own name for its format.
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
  // Pixels per point: at 300 dpi px is about 4.167, so x = 72 points maps to column 300.
  const double px = dpi / 72.0;
  // PNG rows grow downwards and document y grows upwards, so rows are measured from the page's
  // top: with h = 3300 at 300 dpi, pageTop is 792 and y = 792 maps to row 0.
  const double pageTop = h / px;  // y of the page's top edge, points
  auto clampX = [&](double x) { return std::clamp(static_cast<int>(x * px), 0, w - 1); };
  auto clampY = [&](double y) {
    return std::clamp(static_cast<int>((pageTop - y) * px), 0, h - 1);
  };
  // Since top lies above bottom, y0 is the smaller row; clamping keeps every index inside the
  // image even for a region reaching past it.
  const int x0 = clampX(left), x1 = clampX(right), y0 = clampY(top), y1 = clampY(bottom);
  // Green as the lightness: B, G, R, A words in memory.
  auto dark = [&](int x, int y) { return data[static_cast<size_t>(y) * stride + 4 * x + 1] < 128; };

  // Each column's darkness is read from the green byte, offset 1 of the B, G, R, A word, below 128
  // counting as dark.
  std::vector<TFourStateBar> bars;
  int from = -1, rowMin = 0, rowMax = 0;
  // The loop runs one column past x1, where the inner loop's condition fails at once, so a run
  // still open at the region's right edge is closed and pushed.
  for (int x = x0; x <= x1 + 1; ++x) {
    int first = -1, last = -1;
    for (int y = y0; x <= x1 && y <= y1; ++y) {
      if (!dark(x, y)) continue;
      if (first < 0) first = y;
      last = y;
    }
    // A run's top and bottom rows are the extremes over all its columns, not those of its first
    // column.
    if (first >= 0) {
      if (from < 0) {
        from = x;
        rowMin = first;
        rowMax = last;
      }
      rowMin = std::min(rowMin, first);
      rowMax = std::max(rowMax, last);
    } else if (from >= 0) {
      // The right edge is the first light column and the bottom adds one row, so the bar covers
      // whole pixels: at px = 1 with pageTop 100, from 10, x 13, rows 5 to 9 give left 10, right
      // 13, top 95, bottom 90.
      bars.push_back({from / px, x / px, pageTop - rowMin / px, pageTop - (rowMax + 1) / px});
      from = -1;
    }
  }
  return bars;
}

namespace {

// An embedded quote closes the quoting, adds an escaped quote and reopens it: it's becomes
// 'it'\''s'.
std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs a shell command with its standard error caught; the standard output
// is dropped.
std::string errorsOf(const std::string& cmd) {
  // The order of redirections matters: 2>&1 first points standard error at the pipe, then
  // >/dev/null moves standard output alone.
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen((cmd + " 2>&1 >/dev/null").c_str(), "r"),
                                                pclose);
  if (!pipe) throw std::runtime_error("cannot run " + cmd);
  std::string output;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe.get())) output.append(buf.data(), n);
  // The pointer is released so pclose runs once and its status can be read; a command ended by a
  // signal reports -1.
  int status = pclose(pipe.release());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    output += "exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + "\n";
  return output;
}

}  // namespace

std::string rasterizePdf(const std::filesystem::path& pdf, const std::filesystem::path& png,
                         int dpi) {
  // pdftoppm adds the extension to the name it is given.
  std::filesystem::path stem = png;
  // With no argument the extension is removed, since pdftoppm appends .png itself: out.png is
  // passed as out.
  stem.replace_extension();
  return errorsOf("pdftoppm -r " + std::to_string(dpi) + " -png -singlefile " +
                  quoted(pdf.string()) + " " + quoted(stem.string()));
}

std::string rasterizePdfWithCairo(const std::filesystem::path& pdf,
                                  const std::filesystem::path& png, int dpi) {
  std::filesystem::path stem = png;
  stem.replace_extension();
  return errorsOf("pdftocairo -r " + std::to_string(dpi) + " -png -singlefile " +
                  quoted(pdf.string()) + " " + quoted(stem.string()));
}

std::string rasterizeEps(const std::filesystem::path& eps, const std::filesystem::path& png,
                         int dpi) {
  // Ghostscript takes the output name as given, so the whole -sOutputFile= argument is quoted as
  // one word.
  return errorsOf("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -r" +
                  std::to_string(dpi) + " -dTextAlphaBits=4 -dGraphicsAlphaBits=4 " +
                  quoted("-sOutputFile=" + png.string()) + " " + quoted(eps.string()));
}

std::string mupdfErrors(const std::filesystem::path& pdf) {
  std::string said = errorsOf("mutool draw -q -F pam -o /dev/null " + quoted(pdf.string()));
  // Debian's MuPDF is built without colour management and says so each time.
  const std::string build = "warning: ICC support is not available\n";
  // Each search restarts from the beginning after an erase, so every copy of the line is removed.
  for (size_t at = said.find(build); at != std::string::npos; at = said.find(build))
    said.erase(at, build.size());
  return said;
}

std::string qpdfErrors(const std::filesystem::path& pdf) {
  return errorsOf("qpdf --check " + quoted(pdf.string()));
}

std::string copiedText(const std::filesystem::path& pdf) {
  // Standard error is merged into the same stream as the text.
  std::unique_ptr<FILE, decltype(&pclose)> pipe(
      popen(("pdftotext -enc UTF-8 " + quoted(pdf.string()) + " - 2>&1").c_str(), "r"), pclose);
  if (!pipe) throw std::runtime_error("cannot run pdftotext");
  std::string text;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe.get())) text.append(buf.data(), n);
  std::string out;
  // Runs of white space become one space and leading space is never added, trailing space being
  // dropped after the loop: a newline, a space, A, two newlines, B, a space and a newline give "A
  // B".
  for (char c : text) {
    const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f';
    if (!space)
      out += c;
    else if (!out.empty() && out.back() != ' ')
      out += ' ';
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

size_t pixelsApart(const std::filesystem::path& a, const std::filesystem::path& b, int radius) {
  auto load = [](const std::filesystem::path& png) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      throw std::runtime_error("cannot read " + png.string());
    }
    return std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>(
        s, cairo_surface_destroy);
  };
  auto sa = load(a), sb = load(b);
  // Only the width and height both images share are compared.
  const int w =
      std::min(cairo_image_surface_get_width(sa.get()), cairo_image_surface_get_width(sb.get()));
  const int h =
      std::min(cairo_image_surface_get_height(sa.get()), cairo_image_surface_get_height(sb.get()));
  // Gray is the mean of the red, green and blue bytes, alpha ignored: red 128, green 64, blue 192
  // give 128.
  auto gray = [](cairo_surface_t* s, int x, int y) {
    auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                  y * cairo_image_surface_get_stride(s));
    uint32_t p = row[x];
    return static_cast<int>(((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3);
  };
  auto alone = [&](cairo_surface_t* from, cairo_surface_t* in, int x, int y) {
    int g = gray(from, x, y);
    int lo = 255, hi = 0;
    for (int v = std::max(0, y - radius); v <= std::min(h - 1, y + radius); ++v)
      for (int u = std::max(0, x - radius); u <= std::min(w - 1, x + radius); ++u) {
        int o = gray(in, u, v);
        lo = std::min(lo, o);
        hi = std::max(hi, o);
      }
    // A pixel stands alone only when its gray lies more than 48 outside the other image's range
    // around it: 200 against neighbours from 0 to 140 counts, since 200 > 188.
    return g < lo - 48 || g > hi + 48;
  };
  cairo_surface_flush(sa.get());
  cairo_surface_flush(sb.get());
  size_t apart = 0;
  // A differing pixel counts when either image's pixel stands alone in the other, so each
  // direction is checked.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (gray(sa.get(), x, y) != gray(sb.get(), x, y) &&
          (alone(sa.get(), sb.get(), x, y) || alone(sb.get(), sa.get(), x, y)))
        ++apart;
  return apart;
}

void addWhiteMargin(const std::filesystem::path& png, int pixels) {
  cairo_surface_t* in = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(in) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(in);
    throw std::runtime_error("cannot read " + png.string());
  }
  // The new surface has no alpha; painting it white first and then the input at an offset of
  // pixels composites any transparency onto white.
  cairo_surface_t* out =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(in) + 2 * pixels,
                                 cairo_image_surface_get_height(in) + 2 * pixels);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_surface(cr, in, pixels, pixels);
  cairo_paint(cr);
  cairo_destroy(cr);
  // The result overwrites the input path, and both surfaces are destroyed before the write status
  // is checked.
  cairo_status_t written = cairo_surface_write_to_png(out, png.c_str());
  cairo_surface_destroy(out);
  cairo_surface_destroy(in);
  if (written != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + png.string());
}

std::vector<Decoded> zbarDecode(const std::filesystem::path& png) {
  // The two -S options make zbarimg report UPC-A and UPC-E symbols under those names.
  std::string cmd = "zbarimg --nodbus -q -Supca.enable -Supce.enable '" + png.string() + "' 2>&1";
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(cmd.c_str(), "r"), pclose);
  if (!pipe) throw std::runtime_error("cannot run zbarimg");
  std::string output;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe.get())) output.append(buf.data(), n);
  std::vector<Decoded> out;
  size_t pos = 0;
  // Each line is split at its first colon, so the decoded text may hold colons; lines without one,
  // such as merged error messages, are skipped, and a last line without a newline is still read.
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
