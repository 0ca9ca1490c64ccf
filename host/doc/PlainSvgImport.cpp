// What only a plain SVG (one without our namespace) needs of the reader:
// where its page lies, and its <text> elements, each a point text where a
// viewer shows it.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Encoding.h"
#include "Limits.h"
#include "NativeFormat.h"
#include "NativeInternal.h"
#include "NativeReader.h"
#include "XmlStream.h"

namespace host::doc::native {
namespace {

using host::text::CharFeatures;
using host::text::Justification;
using host::text::Story;

const char* attr(XmlNode n, const char* name) {
  const char* v = n.attribute(name);
  return v ? v : "";
}

// A length as a number and its unit; nullopt when absent or not a number.
std::optional<std::pair<double, std::string_view>> dimension(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  size_t sep = s.find_first_of(" ,");
  if (sep != std::string_view::npos) s = s.substr(0, sep);  // first of a list
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
  return std::pair{v, std::string_view(r.ptr, s.data() + s.size() - r.ptr)};
}

// The page's width or height in points: a number without a unit is CSS
// pixels, as browsers and Inkscape take it.
std::optional<double> pagePoints(std::string_view s) {
  auto d = dimension(s);
  if (!d) return std::nullopt;
  auto k = svg::perInch(d->second);
  if (!k) return std::nullopt;
  return d->first * (svg::kPointsPerInch / *k);
}

// A length in the drawing's user units, which are CSS pixels.
std::optional<double> length(std::string_view s) {
  auto d = dimension(s);
  if (!d) return std::nullopt;
  auto k = svg::perInch(d->second);
  if (!k) return std::nullopt;
  return d->first * (svg::kPixelsPerInch / *k);
}

// The character data inside an element, depth first (its tspans included).
std::string allText(XmlNode n) {
  std::string out;
  std::vector<std::pair<XmlNode, int>> stack{{n, 0}};
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (node.isText()) {
      out += node.text();
      continue;
    }
    if (depth > limits::kMaxPlainNesting) bad("the SVG is nested too deeply");
    // Pushed in reverse, so that they come off in order.
    size_t first = stack.size();
    for (XmlNode c = node.firstItem(); c; c = c.nextItem()) stack.push_back({c, depth + 1});
    std::reverse(stack.begin() + static_cast<ptrdiff_t>(first), stack.end());
  }
  return out;
}

std::string collapse(std::string_view s) {
  std::string out;
  bool space = false;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      space = true;
      continue;
    }
    if (space && !out.empty()) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

// The numbers of a viewBox, separated by spaces or commas; at most five are
// read, enough to tell four from more.
std::vector<double> viewBoxNumbers(std::string_view s) {
  std::vector<double> v;
  std::string cleaned(s);
  for (char& c : cleaned)
    if (c == ',') c = ' ';
  size_t i = 0;
  while (i < cleaned.size() && v.size() < 5) {
    while (i < cleaned.size() && cleaned[i] == ' ') ++i;
    if (i >= cleaned.size()) break;
    double d = 0;
    auto r = std::from_chars(cleaned.data() + i, cleaned.data() + cleaned.size(), d);
    if (r.ec != std::errc()) break;
    v.push_back(d);
    i = r.ptr - cleaned.data();
  }
  return v;
}

}  // namespace

// Page: width/height in real units, viewBox giving the user space.
PlainPage plainPage(XmlNode root) {
  PlainPage page;
  auto w = pagePoints(attr(root, "width"));
  auto h = pagePoints(attr(root, "height"));
  page.sized = w || h || root.attribute("viewBox");
  page.width = w.value_or(Document::kA4Width);
  page.height = h.value_or(Document::kA4Height);
  // A user unit is a CSS pixel wherever no viewBox says otherwise.
  constexpr double kPixel = 72.0 / 96;
  page.sx = page.sy = kPixel;
  if (const char* vb = root.attribute("viewBox")) {
    std::vector<double> v = viewBoxNumbers(vb);
    bool ok = v.size() == 4 && std::isfinite(v[0]) && std::isfinite(v[1]) && v[2] > 0 && v[3] > 0 &&
              v[2] <= 1e6 && v[3] <= 1e6;
    if (!ok) bad("the SVG's viewBox is not four numbers with a positive size");
    page.minX = v[0];
    page.minY = v[1];
    if (w) page.sx = page.width / v[2];
    if (h) page.sy = page.height / v[3];
    if (!w) page.width = v[2] * kPixel;
    if (!h) page.height = v[3] * kPixel;
  }
  if (!limits::pageSizeOk(page.width) || !limits::pageSizeOk(page.height))
    bad("the SVG's page size is out of range");
  return page;
}

// A <text> as a point text of the document: its tspans are its lines.
void Reader::readPlainText(XmlNode n, Art& parent) {
  std::vector<std::string> lines;
  XmlNode firstSpan;
  for (XmlNode c : n.children()) {
    if (std::string_view(c.name()) == "tspan") {
      if (!firstSpan) firstSpan = c;
      lines.push_back(collapse(allText(c)));
    }
  }
  if (!firstSpan) {
    lines.push_back(collapse(allText(n)));
  }
  const Scope& outer = scope();
  Scope inText;
  inText.m = matrixOf(n, outer.m);
  inText.style = styleOf(n, outer);
  checkTextPaint(n, *inText.style);
  // The first line's style: the text's, and what its tspan says.
  std::shared_ptr<const svg::Style> st = inText.style;
  if (firstSpan) {
    st = styleOf(firstSpan, inText);
    checkTextPaint(firstSpan, *st);
  }
  auto attrOr = [&](const char* a) {
    std::string v = attr(n, a);
    if (v.empty() && firstSpan) v = attr(firstSpan, a);
    return v;
  };
  double x = length(attrOr("x")).value_or(0), y = length(attrOr("y")).value_or(0);
  auto refuse = [&](const std::string& what) {
    bad("a <text> " + what + " (element <" + std::string(n.name()) + "> at " + n.where() + ")");
  };
  // The size as the page shows it; what a transform does beyond the page's
  // own scale stays in the text's matrix.
  double size = st->fontSize * page_.sy;
  if (!limits::fontSizeOk(size)) refuse("has a font size out of range");
  const svg::Matrix& m = inText.m;
  svg::Point at = m.apply({x, y});
  if (!limits::coordinateOk(at.x) || !limits::coordinateOk(at.y)) refuse("lies out of range");
  AIRealPoint anchor{static_cast<AIReal>(at.x), static_cast<AIReal>(at.y)};
  std::string anchorName = st->textAnchor;
  Justification j = anchorName == "middle" ? Justification::Center
                    : anchorName == "end"  ? Justification::Right
                                           : Justification::Left;
  CharFeatures f;
  f.size = size;
  std::string family = st->fontFamily;
  if (!family.empty()) {
    // The first family of the list, without quotes.
    family = family.substr(0, family.find(','));
    std::erase(family, '\'');
    std::erase(family, '"');
    family = collapse(family);
    std::string font = fontOfFamily(family);
    if (!font.empty())
      f.font = font;
    else if (notes_)
      notes_->push_back("font family \"" + family + "\" is not known; the text uses " + f.font);
  }
  if (auto ls = length(st->letterSpacing)) {
    double tracking = std::round(*ls * page_.sx / size * 1000);
    if (!limits::trackingOk(tracking))
      refuse("has a letter-spacing too wide for its font size (" + st->letterSpacing + ")");
    f.tracking = static_cast<int>(tracking);
  }
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) joined += '\r';
    joined += lines[i];
  }
  // Such a character would reach the document as U+FFFD, a character the
  // text never held.
  std::string badCharacter;
  if (size_t at = host::text::invalidUtf8At(joined, &badCharacter); at != std::string::npos)
    refuse("holds " + badCharacter + " at byte " + std::to_string(at) +
           " of its text, which has no Windows-31J form");
  if (size_t at = joined.find('\0'); at != std::string::npos)
    refuse("holds U+0000 (a control character) at byte " + std::to_string(at) +
           " of its text, which the plug-ins would take as its end");
  Art& frame = doc_->appendArt(ArtKind::TextFrame, parent);
  frame.attributes = shownAttributes(n, *inText.style, false);
  TextFrame& t = *frame.text;
  t.anchor = anchor;
  // Glyphs are set upright with y up; SVG sets them upright with y down.
  auto unit = [&](double v) {
    v /= page_.sy;
    if (std::fabs(v) < 1e-12) return 0.0;
    if (std::fabs(v - 1) < 1e-12) return 1.0;
    if (std::fabs(v + 1) < 1e-12) return -1.0;
    return v;
  };
  t.matrix = {unit(m.a), unit(m.b), unit(-m.c), unit(-m.d)};
  t.story = std::make_shared<Story>(host::text::utf8ToUtf16(joined), f, j);
}

}  // namespace host::doc::native
