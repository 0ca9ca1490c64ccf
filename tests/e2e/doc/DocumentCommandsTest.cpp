// `quennet new` and `quennet export` run as a user runs them.
#include <gtest/gtest.h>

#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Document.h"
#include "NativeFormat.h"

namespace {

namespace fs = std::filesystem;

// Exit status of one run of the program, and everything it wrote to standard error.
struct Result {
  int status;
  std::string err;
};

// Each test gets a fresh folder that SetUp creates and TearDown removes with all it holds, so
// files from one test never reach another.
class DocumentCommands : public ::testing::Test {
 protected:
  // Named by process id and test name, so concurrent test processes and different tests of one
  // process never share a folder.
  fs::path dir =
      fs::temp_directory_path() / ("quennet-e2e-doc-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  // Wraps a word in single quotes for the shell; a quote inside becomes '\'' (close, escaped
  // quote, reopen), so it's turns into 'it'\''s' and reaches the program unchanged.
  static std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
  }
  // Runs the program through the shell as a user would, with every argument quoted; standard
  // output is thrown away and standard error goes to a file that is read back.
  Result quennet(const std::vector<std::string>& args) {
    // The test's own preferences, never the user's.
    std::string cmd = quote(QUENNET_BINARY);
    // A caller that passes its own --prefs keeps it; otherwise the preferences file in the test's
    // folder is added before the other arguments.
    if (std::find(args.begin(), args.end(), "--prefs") == args.end())
      cmd += " --prefs " + quote((dir / "prefs").string());
    for (const auto& a : args) cmd += " " + quote(a);
    fs::path err = dir / "stderr.txt";
    // The redirect truncates stderr.txt on every run, so err holds only this run's messages.
    cmd += " 2>" + quote(err.string()) + " >/dev/null";
    int raw = std::system(cmd.c_str());
    std::ifstream in(err);
    // A run that did not exit normally, such as one ended by a signal, reports -1 so it never
    // passes as status 0.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
            std::string((std::istreambuf_iterator<char>(in)), {})};
  }
  // The whole file as raw bytes; a missing file gives an empty string.
  static std::string slurp(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
};

// Each --text is x,y, an optional justification, a colon, then the content; the newline splits the
// second text into two paragraphs.
TEST_F(DocumentCommands, NewMakesPointTextsAndExportToSvgRewritesThemByteForByte) {
  auto doc = dir / "doc.svg";
  Result r = quennet({"new", doc.string(), "--text", "100,700:4901234567894", "--text",
                      "300.5,600,center:ABC\nDEF", "--text", "500,500,right:右"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto model = host::doc::readDocumentFile(doc);
  std::vector<host::doc::Art*> texts;
  model->forEachArt([&](host::doc::Art& a) { texts.push_back(&a); });
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]->text->anchor.h, 100);
  EXPECT_EQ(texts[0]->text->anchor.v, 700);
  EXPECT_EQ(texts[1]->text->anchor.h, 300.5f);
  // The newline is stored as \r, the paragraph break, and the second paragraph, DEF, carries the
  // centre justification.
  EXPECT_EQ(texts[1]->text->story->text(), u"ABC\rDEF");
  EXPECT_EQ(texts[1]->text->story->paragraphs()[1].justification,
            host::text::Justification::Center);
  EXPECT_EQ(texts[2]->text->story->paragraphs()[0].justification, host::text::Justification::Right);
  // A text of a single non-Latin character gets this font at 12 points.
  EXPECT_EQ(texts[2]->text->story->featuresAt(0).font, "Osaka");
  EXPECT_EQ(texts[2]->text->story->featuresAt(0).size, 12.0);

  auto again = dir / "again.svg";
  r = quennet({"export", doc.string(), again.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  // Exporting to SVG must give exactly the bytes that new wrote, so reading and writing the native
  // format lose nothing.
  EXPECT_EQ(slurp(again), slurp(doc));
}

// A 100 by 50 point page holding one filled rectangle from (10,20) to (30,40); the test expects
// its pixels to come out black.
TEST_F(DocumentCommands, ExportDrawsARectangleIntoAnOpaquePng) {
  host::doc::Document model(100, 50);
  auto& p = model.newArt(host::doc::ArtKind::Path, kPlaceAboveAll, nullptr);
  // Each segment's point and both its handles are the same, so every corner is sharp and every
  // side straight.
  AIPathSegment s[4] = {{{10, 40}, {10, 40}, {10, 40}, 0},
                        {{10, 20}, {10, 20}, {10, 20}, 0},
                        {{30, 20}, {30, 20}, {30, 20}, 0},
                        {{30, 40}, {30, 40}, {30, 40}, 0}};
  model.setSegments(p, 0, s, 4);
  model.setClosed(p, true);
  AIPathStyle st = p.style;
  st.fillPaint = 1;
  st.fill.color.kind = kGrayColor;
  st.fill.color.c.g.gray = 1;
  // No stroke, so only the fill marks pixels and the edges fall exactly on pixel boundaries.
  st.strokePaint = 0;
  model.setStyle(p, st);
  auto doc = dir / "rect.svg";
  std::ofstream(doc) << host::doc::writeNative(model);

  auto png = dir / "rect.png";
  // At 72 dpi one point is one pixel, so the image is 100 by 50 pixels.
  Result r = quennet({"export", doc.string(), png.string(), "--dpi", "72"});
  ASSERT_EQ(r.status, 0) << r.err;
  cairo_surface_t* img = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(img), 100);
  EXPECT_EQ(cairo_image_surface_get_height(img), 50);
  EXPECT_EQ(cairo_image_surface_get_format(img), CAIRO_FORMAT_RGB24);  // no alpha channel
  // Reads the pixel at column x of row y through the surface's stride, and masks off the top byte,
  // which RGB24 leaves unused.
  auto px = [&](int x, int y) {
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(img) +
                                            y * cairo_image_surface_get_stride(img));
    return row[x] & 0xffffff;
  };
  // x 10..30, y 20..40 up = rows 10..29.
  EXPECT_EQ(px(10, 10), 0u);
  EXPECT_EQ(px(29, 29), 0u);
  // Columns 9 and 30 and rows 9 and 30 are the first pixels outside each edge, and all must stay
  // white.
  EXPECT_EQ(px(9, 15), 0xffffffu);
  EXPECT_EQ(px(30, 15), 0xffffffu);
  EXPECT_EQ(px(15, 9), 0xffffffu);
  EXPECT_EQ(px(15, 30), 0xffffffu);
  cairo_surface_destroy(img);

  // For PDF and EPS the test checks only that the export succeeds and writes more than 100 bytes.
  for (const char* ext : {"pdf", "eps"}) {
    auto out = dir / (std::string("rect.") + ext);
    EXPECT_EQ(quennet({"export", doc.string(), out.string()}).status, 0) << ext;
    EXPECT_GT(fs::file_size(out), 100u) << ext;
  }
}

// The chunks of a PNG file in order, each with whether its CRC is right;
// empty when the file does not start as a PNG.
struct PngChunk {
  std::string type, data;
  bool crcRight;
};
// Each chunk is a 4-byte big-endian length, a 4-byte type, the data, then a CRC of type and data;
// the loop stops when fewer than 12 bytes remain or a length runs past the end, dropping that last
// chunk.
std::vector<PngChunk> pngChunks(const std::string& png) {
  // Bytes pass through uint8_t first, so a byte above 0x7f does not sign-extend into the upper
  // bits.
  auto word = [&](size_t at) {
    return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
           uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
  };
  std::vector<PngChunk> chunks;
  if (png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return chunks;
  for (size_t at = 8; at + 12 <= png.size();) {
    uint32_t length = word(at);
    // Written as a subtraction so a length near 2^32 cannot wrap the sum; the loop condition keeps
    // the subtraction from going below zero.
    if (length > png.size() - at - 12) break;
    PngChunk c{png.substr(at + 4, 4), png.substr(at + 8, length), false};
    // zlib crc32 seeded with 0, over the type and data (length + 4 bytes).
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), length + 4);
    c.crcRight = crc == word(at + 8 + length);
    chunks.push_back(std::move(c));
    at += 12 + length;
  }
  return chunks;
}

// A layout program or word processor places a PNG at the size its resolution
// says: the export says the resolution it was made at, in a chunk every
// reader takes (before the image data, its CRC right), and a program that
// places images (MuPDF making a page of it) sets it at the document's size.
TEST_F(DocumentCommands, PngSaysTheResolutionItWasMadeAt) {
  auto doc = dir / "small.svg";
  std::ofstream(doc) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100pt" height="50pt">)"
                        R"(<text x="10" y="30">4901234</text></svg>)";
  for (double dpi : {72.0, 300.0, 600.0, 1200.0}) {
    SCOPED_TRACE(dpi);
    auto png = dir / "small.png";
    // std::to_string gives 72.000000 and the like, so --dpi must accept a decimal string.
    Result r = quennet({"export", doc.string(), png.string(), "--dpi", std::to_string(dpi)});
    ASSERT_EQ(r.status, 0) << r.err;
    auto chunks = pngChunks(slurp(png));
    ASSERT_GE(chunks.size(), 3u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    size_t resolutions = 0;
    bool imageSeen = false;
    for (const auto& c : chunks) {
      EXPECT_TRUE(c.crcRight) << c.type;
      imageSeen |= c.type == "IDAT";
      if (c.type != "pHYs") continue;
      ++resolutions;
      EXPECT_FALSE(imageSeen) << "pHYs after the image data is not read";
      // pHYs data is pixels per unit in x, pixels per unit in y, and one unit byte.
      ASSERT_EQ(c.data.size(), 9u);
      auto word = [&](size_t at) {
        return uint32_t(uint8_t(c.data[at])) << 24 | uint32_t(uint8_t(c.data[at + 1])) << 16 |
               uint32_t(uint8_t(c.data[at + 2])) << 8 | uint32_t(uint8_t(c.data[at + 3]));
      };
      EXPECT_EQ(c.data[8], 1) << "pixels per metre";
      EXPECT_EQ(word(0), word(4)) << "square pixels";
      // Inches to metres: 300 dpi is 11811.02 per metre, rounded to 11811; 72 dpi gives 2835.
      EXPECT_EQ(word(0), std::lround(dpi / 0.0254));
    }
    EXPECT_EQ(resolutions, 1u);

    auto placed = dir / "placed.pdf";
    // mutool makes a PDF page from the PNG and pdfinfo reports its size; with && pdfinfo runs only
    // if the conversion succeeded, and 2>&1 keeps any warnings in the captured text.
    std::string cmd = "mutool convert -o " + quote(placed.string()) + " " + quote(png.string()) +
                      " 2>&1 && pdfinfo " + quote(placed.string()) + " 2>&1";
    std::string said;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[4096];
      while (size_t n = fread(buf, 1, sizeof buf, p)) said.append(buf, n);
      EXPECT_EQ(pclose(p), 0) << said;
    }
    double w = 0, h = 0;
    size_t at = said.find("Page size:");
    ASSERT_NE(at, std::string::npos) << said;
    ASSERT_EQ(std::sscanf(said.c_str() + at, "Page size: %lf x %lf pts", &w, &h), 2) << said;
    // Whole pixels: the image is up to one pixel larger than the page.
    EXPECT_NEAR(w, 100, 72 / dpi) << said;
    EXPECT_NEAR(h, 50, 72 / dpi) << said;
    EXPECT_EQ(said.find("warning"), std::string::npos) << said;
    EXPECT_EQ(said.find("error"), std::string::npos) << said;
  }
}

// The first file is XML cut off inside a tag; the error must name the file and the XML problem,
// and no PDF may appear.
TEST_F(DocumentCommands, BadInputFailsWithAMessageAndWritesNothing) {
  auto garbage = dir / "garbage.svg";
  std::ofstream(garbage) << "<svg xmlns:q=\"urn:quennet:document:1\" q:version=\"1\"><g";
  auto out = dir / "out.pdf";
  Result r = quennet({"export", garbage.string(), out.string()});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("garbage.svg"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("XML"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(out));

  // In order: no y, x and y not numbers, an unknown justification, and no colon before the
  // content.
  const char* badTexts[] = {"100:no y", "a,b:letters", "1,2,diagonal:x", "1,2"};
  for (const char* t : badTexts) {
    r = quennet({"new", (dir / "n.svg").string(), "--text", t});
    EXPECT_NE(r.status, 0) << t;
    EXPECT_NE(r.err.find("--text"), std::string::npos) << r.err;
  }
  // None of the failed new runs left a file behind.
  EXPECT_FALSE(fs::exists(dir / "n.svg"));

  std::ofstream(dir / "ok.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
  // An output extension with no export format fails and names the extension.
  r = quennet({"export", (dir / "ok.svg").string(), (dir / "out.tiff").string()});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find(".tiff"), std::string::npos) << r.err;
}

// Art beyond the page stays in the document, but the page's PDF, EPS and PNG
// cut it: export says how many objects that is, and still writes the file.
TEST_F(DocumentCommands, ExportCountsTheObjectsOutsideThePage) {
  struct Case {
    std::vector<std::string> texts;
    const char* said;  // nullptr: no warning
  };
  const Case cases[] = {
      {{"100,700:inside", "300,400:inside too"}, nullptr},
      {{"100,700:inside", "590,400:across the right edge", "100,-50:below the page"},
       "warning: 2 objects lie wholly or partly outside the page"},
      {{"-3,400:across the left edge"}, "warning: 1 object lies wholly or partly outside"},
  };
  // Each case rebuilds doc.svg with new, then exports it to every format and expects the same
  // stderr for all four.
  for (const Case& c : cases) {
    std::vector<std::string> args = {"new", (dir / "doc.svg").string()};
    for (const auto& t : c.texts) args.insert(args.end(), {"--text", t});
    ASSERT_EQ(quennet(args).status, 0);
    for (const char* ext : {".pdf", ".eps", ".png", ".svg"}) {
      fs::path out = dir / (std::string("out") + ext);
      Result r = quennet({"export", (dir / "doc.svg").string(), out.string()});
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_TRUE(fs::exists(out));
      if (c.said)
        EXPECT_NE(r.err.find(c.said), std::string::npos) << ext << ": " << r.err;
      else
        EXPECT_EQ(r.err.find("warning"), std::string::npos) << ext << ": " << r.err;
    }
  }
}

// Runs that would leave a document the host could not read back fail, say
// which value is at fault, and leave the file as it was.
TEST_F(DocumentCommands, ValuesNoDocumentCanHoldFailTheRunAndLeaveTheFile) {
  // Passed before the subcommand; quennet() finds it there and adds no second --prefs.
  const std::string prefs = (dir / "prefs").string();
  struct Case {
    const char* name;
    const char* svg;
    std::vector<std::string> options;
    const char* message;
  } cases[] = {
      {"offset X of 1e7 points",
       R"(<svg xmlns="http://www.w3.org/2000/svg">)"
       R"(<text x="100" y="100">490123456789</text></svg>)",
       {"--dialog", "7=1e7;ok"},
       "cannot be drawn"},
      {"bar height of 1e30 mm",
       R"(<svg xmlns="http://www.w3.org/2000/svg">)"
       R"(<text x="100" y="100">490123456789</text></svg>)",
       {"--dialog", "15=1e30;ok"},
       "cannot be drawn"},
      {"text anchored near the coordinate limit",
       R"(<svg xmlns="http://www.w3.org/2000/svg">)"
       R"(<text x="13333200" y="100">490123456789</text></svg>)",
       {},
       "beyond what a document can hold"},
      {"letter-spacing beyond tracking",
       R"(<svg xmlns="http://www.w3.org/2000/svg"><text x="5" y="5">490123456789</text>)"
       R"(<text x="9" y="9" style="letter-spacing:2000px">1</text></svg>)",
       {"--select", "1"},
       "letter-spacing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = dir / "doc.svg";
    std::ofstream(doc) << c.svg;
    // The filter runs on the SVG with the given dialog or selection options; each case must fail
    // with its message.
    std::vector<std::string> args = {"--prefs", prefs, "filter", doc.string(), "Quennet_JAN_CS3"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    Result r = quennet(args);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Byte for byte, so a partly written file also fails.
    EXPECT_EQ(slurp(doc), c.svg) << "the file is left as it was";
  }
}

// The viewBox gives 300 by 200 units on a 300 by 200 point page, so a unit is one point.
TEST_F(DocumentCommands, PlainSvgIsReadForItsDrawingAndItsTexts) {
  auto plain = dir / "plain.svg";
  std::ofstream(plain)
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="300pt" height="200pt" viewBox="0 0 300 200">
  <circle cx="5" cy="5" r="4"/><text x="150" y="100" text-anchor="middle">12345670</text></svg>)";
  auto native = dir / "native.svg";
  Result r = quennet({"export", plain.string(), native.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  // A plain SVG is read without any warning.
  EXPECT_EQ(r.err, "");
  auto model = host::doc::readDocumentFile(native);
  EXPECT_EQ(model->pageWidth(), 300);
  // The circle comes first in the first layer's root, and the text is its next sibling.
  const host::doc::Art* circle = model->layers()[0]->root->first;
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->kind, host::doc::ArtKind::Path);
  EXPECT_TRUE(circle->closed);
  ASSERT_NE(circle->next, nullptr);
  // y=100 is the page's middle, so the anchor is 100 whether or not the axis is flipped.
  EXPECT_EQ(circle->next->text->anchor.v, 100);
}

}  // namespace
