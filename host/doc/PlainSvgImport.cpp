// A plain SVG (one without our namespace) read for its texts: each <text>
// becomes a point text where a viewer shows it; the rest is passed over and
// said so in the notes.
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
#include "XmlStream.h"

namespace host::doc::native {
namespace {

using host::text::CharFeatures;
using host::text::Justification;
using host::text::Story;

// CSS declarations of a style attribute ("font-size:12px;text-anchor:middle").
const char* attr(XmlNode n, const char* name) {
  const char* v = n.attribute(name);
  return v ? v : "";
}

std::map<std::string, std::string> styleOf(XmlNode n) {
  std::map<std::string, std::string> out;
  std::string_view s = attr(n, "style");
  auto trim = [](std::string_view v) {
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
    return std::string(v);
  };
  size_t start = 0;
  while (start < s.size()) {
    size_t end = s.find(';', start);
    if (end == std::string_view::npos) end = s.size();
    auto decl = s.substr(start, end - start);
    size_t colon = decl.find(':');
    if (colon != std::string_view::npos)
      out[trim(decl.substr(0, colon))] = trim(decl.substr(colon + 1));
    start = end + 1;
  }
  return out;
}

// A presentation value: the style attribute wins over the attribute.
std::string property(XmlNode n, const char* name) {
  auto st = styleOf(n);
  if (auto it = st.find(name); it != st.end()) return it->second;
  return attr(n, name);
}

// A length in points (user units count as points); nullopt when absent or
// not understood.
std::optional<double> length(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  size_t sep = s.find_first_of(" ,");
  if (sep != std::string_view::npos) s = s.substr(0, sep);  // first of a list
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
  std::string_view unit(r.ptr, s.data() + s.size() - r.ptr);
  if (unit.empty() || unit == "px" || unit == "pt") return v;
  if (unit == "mm") return v * 72 / 25.4;
  if (unit == "cm") return v * 72 / 2.54;
  if (unit == "in") return v * 72;
  if (unit == "pc") return v * 12;
  return std::nullopt;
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

// Where the page's user space goes: the page size in points, and the scale
// and origin of the viewBox.
struct PlainPage {
  double width = Document::kA4Width, height = Document::kA4Height;
  double sx = 1, sy = 1, minX = 0, minY = 0;
};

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

// Page: width/height in real units, viewBox giving the user space.
PlainPage plainPage(XmlNode root) {
  PlainPage page;
  auto w = length(attr(root, "width"));
  auto h = length(attr(root, "height"));
  page.width = w.value_or(Document::kA4Width);
  page.height = h.value_or(Document::kA4Height);
  if (const char* vb = root.attribute("viewBox")) {
    std::vector<double> v = viewBoxNumbers(vb);
    bool ok = v.size() == 4 && std::isfinite(v[0]) && std::isfinite(v[1]) && v[2] > 0 && v[3] > 0 &&
              v[2] <= 1e6 && v[3] <= 1e6;
    if (!ok) bad("the SVG's viewBox is not four numbers with a positive size");
    page.minX = v[0];
    page.minY = v[1];
    page.sx = w ? page.width / v[2] : 1;
    page.sy = h ? page.height / v[3] : 1;
    if (!w) page.width = v[2];
    if (!h) page.height = v[3];
  }
  if (!limits::pageSizeOk(page.width) || !limits::pageSizeOk(page.height))
    bad("the SVG's page size is out of range");
  return page;
}

// A <text> as a point text of the document: its tspans are its lines.
void readPlainText(XmlNode n, const PlainPage& page, Document& doc,
                   std::vector<std::string>* notes) {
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
  auto attrOr = [&](const char* a) {
    std::string v = property(n, a);
    if (v.empty() && firstSpan) v = property(firstSpan, a);
    return v;
  };
  double x = length(attrOr("x")).value_or(0), y = length(attrOr("y")).value_or(0);
  auto refuse = [&](const std::string& what) {
    bad("a <text> " + what + " (element <" + std::string(n.name()) + "> at " + n.where() + ")");
  };
  double size = length(attrOr("font-size")).value_or(12 / page.sy) * page.sy;
  if (!limits::fontSizeOk(size)) refuse("has a font size out of range");
  double ax = (x - page.minX) * page.sx, ay = page.height - (y - page.minY) * page.sy;
  if (!limits::coordinateOk(ax) || !limits::coordinateOk(ay)) refuse("lies out of range");
  AIRealPoint anchor{static_cast<AIReal>(ax), static_cast<AIReal>(ay)};
  std::string anchorName = attrOr("text-anchor");
  Justification j = anchorName == "middle" ? Justification::Center
                    : anchorName == "end"  ? Justification::Right
                                           : Justification::Left;
  CharFeatures f;
  f.size = size;
  std::string family = attrOr("font-family");
  if (!family.empty()) {
    // The first family of the list, without quotes.
    family = family.substr(0, family.find(','));
    std::erase(family, '\'');
    std::erase(family, '"');
    family = collapse(family);
    std::string font = fontOfFamily(family);
    if (!font.empty())
      f.font = font;
    else if (notes)
      notes->push_back("font family \"" + family + "\" is not known; the text uses " + f.font);
  }
  if (auto ls = length(attrOr("letter-spacing"))) {
    double tracking = std::round(*ls * page.sx / size * 1000);
    if (!limits::trackingOk(tracking))
      refuse("has a letter-spacing too wide for its font size (" + attrOr("letter-spacing") + ")");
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
  Art& frame = doc.newPointText(kPlaceBelowAll, nullptr, kHorizontalTextOrientation, anchor);
  *frame.text->story = Story(host::text::utf8ToUtf16(joined), f, j);
}

// What a walk of a plain SVG passed over, for the notes.
struct Skipped {
  std::map<std::string, int> drawn;  // by element name
  bool transforms = false;

  void note(std::vector<std::string>& notes) const {
    for (const auto& [name, count] : drawn)
      notes.push_back(std::to_string(count) + " <" + name + "> element" + (count > 1 ? "s" : "") +
                      " not read: only texts are taken from a plain SVG");
    if (transforms) notes.push_back("transform attributes are not applied");
  }
};

}  // namespace

std::unique_ptr<Document> readPlain(XmlStream& stream, XmlNode root,
                                    std::vector<std::string>* notes) {
  const PlainPage page = plainPage(root);
  auto doc = std::make_unique<Document>(page.width, page.height);

  Skipped skipped;
  // The elements are streamed: only the one read and the <text> taken
  // whole are held.
  XmlTree tree;
  int depth = root.open() ? 1 : 0;
  while (depth > 0) {
    if (!stream.next(tree)) {
      --depth;
      continue;
    }
    XmlNode n = tree.root();
    if (depth > limits::kMaxPlainNesting) bad("the SVG is nested too deeply");
    std::string name = n.name();
    if (n.attribute("transform")) skipped.transforms = true;
    if (name == "text") {
      stream.rest(tree, true);
      readPlainText(n, page, *doc, notes);
      continue;  // its tspans are read
    }
    static const char* const kDrawn[] = {"path",     "rect",    "circle", "ellipse", "line",
                                         "polyline", "polygon", "image",  "use"};
    for (const char* d : kDrawn)
      if (name == d) ++skipped.drawn[name];
    if (n.open()) ++depth;
  }
  stream.finish();
  if (notes) skipped.note(*notes);
  return doc;
}

}  // namespace host::doc::native
