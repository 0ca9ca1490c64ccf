// Whether every barcode of a document that automatic generation piled up
// scans as the number its line asked for, with ZXing and with zbarimg.
//
//   check_auto_decode PILE.svg EXPECTED.tsv WORKDIR
//
// EXPECTED.tsv holds one line per information file line: the line's data, a
// tab, and what the readers must find for it ("FORMAT:TEXT", several
// separated by spaces). The pile reaches far below the page, so the document
// is moved up a page at a time under the page and each page rendered to a
// PNG with only the barcodes that lie wholly on it. Prints what does not match and
// a summary; exits 0 only when all barcodes scanned right with both readers.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Decode.h"
#include "Guard.h"
#include "NativeFormat.h"
#include "Render.h"

namespace {

namespace fs = std::filesystem;
using host::doc::Art;
using host::doc::ArtKind;
using host::doc::Document;

struct Barcode {
  Art* group;
  std::string data;
  AIRealRect bounds;
};

std::vector<std::string> split(const std::string& s, char by) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string item; std::getline(in, item, by);)
    if (!item.empty()) out.push_back(item);
  return out;
}

// Moves every path and text of the document by (dx, dy).
void moveAll(Document& doc, float dx, float dy) {
  auto movePath = [&](Art& path) {
    std::vector<AIPathSegment> s(path.segments.begin(), path.segments.end());
    for (auto& seg : s)
      for (AIRealPoint* p : {&seg.p, &seg.in, &seg.out}) {
        p->h += dx;
        p->v += dy;
      }
    if (!s.empty()) doc.setSegments(path, 0, s.data(), static_cast<int>(s.size()));
  };
  doc.forEachArt([&](Art& a) {
    if (a.kind == ArtKind::Path) movePath(a);
    if (a.kind != ArtKind::TextFrame) return;
    if (a.text->pathObject)
      movePath(*a.text->pathObject);
    else
      a.text->anchor = {a.text->anchor.h + dx, a.text->anchor.v + dy};
  });
}

std::vector<std::string> decodedAs(const std::vector<testsupport::Decoded>& found) {
  std::vector<std::string> out;
  for (const auto& d : found) out.push_back(d.format + ":" + d.text);
  std::sort(out.begin(), out.end());
  return out;
}

std::string joined(const std::vector<std::string>& v) {
  std::string out;
  for (const auto& s : v) out += (out.empty() ? "" : " ") + s;
  return out;
}

int check(const fs::path& pile, const fs::path& expectedFile, const fs::path& work) {
  std::map<std::string, std::vector<std::string>> expected;
  std::vector<std::string> lines;
  {
    std::ifstream in(expectedFile);
    for (std::string line; std::getline(in, line);) {
      auto tab = line.find('\t');
      if (tab == std::string::npos) continue;
      lines.push_back(line.substr(0, tab));
      auto want = split(line.substr(tab + 1), ' ');
      std::sort(want.begin(), want.end());
      expected[lines.back()] = want;
    }
  }
  auto doc = host::doc::readDocumentFile(pile);
  std::vector<Barcode> barcodes;
  for (const auto& layer : doc->layers())
    for (Art* a = layer->root->first; a; a = a->next)
      if (a->kind == ArtKind::Group && a->findTag("TB_KIND")) {
        const auto* input = a->findTag("TB_INPUT");
        barcodes.push_back({a, input ? input->value : "", doc->bounds(*a)});
      }
  int faults = 0;
  {
    std::vector<std::string> made, asked = lines;
    for (const auto& b : barcodes) made.push_back(b.data);
    std::sort(made.begin(), made.end());
    std::sort(asked.begin(), asked.end());
    if (made != asked) {
      std::cout << "the document holds " << made.size() << " barcodes for " << asked.size()
                << " lines, or not the lines' data\n";
      ++faults;
    }
  }

  // Pages from the top of the pile down, each holding whole barcodes.
  std::sort(barcodes.begin(), barcodes.end(),
            [](const Barcode& a, const Barcode& b) { return a.bounds.top > b.bounds.top; });
  const float margin = 18;
  const float room = static_cast<float>(doc->pageHeight()) - 2 * margin;
  float left = barcodes.empty() ? 0 : barcodes.front().bounds.left;
  for (const auto& b : barcodes) left = std::min(left, b.bounds.left);
  float movedX = 0, movedY = 0;
  size_t pages = 0, scanned = 0;
  for (size_t first = 0; first < barcodes.size();) {
    const float top = barcodes[first].bounds.top;
    size_t end = first + 1;
    while (end < barcodes.size() && top - barcodes[end].bounds.bottom <= room) ++end;
    if (top - barcodes[first].bounds.bottom > room) {
      std::cout << "a barcode taller than the page: " << barcodes[first].data << "\n";
      ++faults;
    }
    // The window's top edge to the page's top margin, its left to the margin.
    const float dx = margin - left - movedX;
    const float dy = static_cast<float>(doc->pageHeight()) - margin - top - movedY;
    moveAll(*doc, dx, dy);
    movedX += dx;
    movedY += dy;
    // Only this page's barcodes are drawn: the readers would find the parts
    // of its neighbours that reach onto the page too.
    for (size_t i = 0; i < barcodes.size(); ++i) {
      const int32_t hidden = i >= first && i < end ? 0 : kArtHidden;
      doc->setUserAttr(*barcodes[i].group, kArtHidden, hidden);
    }
    const fs::path png = work / ("page-" + std::to_string(pages++) + ".png");
    host::render::renderDocument(*doc, png, host::render::OutputFormat::Png, 300);
    std::vector<std::string> want;
    std::string what;
    for (size_t i = first; i < end; ++i) {
      const auto& w = expected[barcodes[i].data];
      want.insert(want.end(), w.begin(), w.end());
      what += (what.empty() ? "" : ", ") + barcodes[i].data;
    }
    std::sort(want.begin(), want.end());
    const auto zxing = decodedAs(testsupport::zxingDecode(png));
    const auto zbar = decodedAs(testsupport::zbarDecode(png));
    if (zxing != want || zbar != want) {
      std::cout << png.filename().string() << " (" << what << "):\n  wanted " << joined(want)
                << "\n  ZXing  " << joined(zxing) << "\n  zbar   " << joined(zbar) << "\n";
      ++faults;
    } else {
      scanned += end - first;
      fs::remove(png);
    }
    first = end;
  }
  std::cout << barcodes.size() << " barcodes for " << lines.size() << " lines on " << pages
            << " pages: " << scanned << " scanned right with ZXing and zbarimg, " << faults
            << " faults\n";
  return faults == 0 && scanned == lines.size() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: check_auto_decode PILE.svg EXPECTED.tsv WORKDIR\n";
    return 2;
  }
  try {
    return check(argv[1], argv[2], argv[3]);
  } catch (const std::exception& e) {
    std::cerr << "check_auto_decode: " << e.what() << "\n";
    return 2;
  }
}
